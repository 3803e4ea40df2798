/*
 * Passes the button presses to CheatsManager, then reads the level back from it, so the label
 * shows the manager's number and not a count of its own.
 */
#include "game/devtools/level_cheat_handler.h"

#include <fmt/format.h>

#include "game/devtools/cheats_manager.h"

namespace game {

void LevelCheatHandler::OnNextClicked() {
  if (CheatsManager* cheats = CheatsManager::Instance()) cheats->AddLevel(1);
  Refresh();
}

void LevelCheatHandler::OnPreviousClicked() {
  if (CheatsManager* cheats = CheatsManager::Instance()) cheats->AddLevel(-1);
  Refresh();
}

void LevelCheatHandler::Refresh() {
  const CheatsManager* cheats = CheatsManager::Instance();
  engine::UiText* label = LevelText.Get();
  // With no manager or no label the text stays as it was.
  if (cheats && label) label->Text = fmt::format("Level {}", cheats->GetCurrentLevel());
}

}  // namespace game
