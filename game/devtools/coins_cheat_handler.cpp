/*
 * Both presses go through CheatsManager and then read the balance back, so the label shows what
 * was stored, the floor at 0 included; with no manager the text stays as it was.
 */
#include "game/devtools/coins_cheat_handler.h"

#include <fmt/format.h>

#include "game/devtools/cheats_manager.h"

namespace game {

void CoinsCheatHandler::OnPlusClicked() {
  if (CheatsManager* cheats = CheatsManager::Instance()) cheats->AddCoins(kStep);
  Refresh();
}

void CoinsCheatHandler::OnLessClicked() {
  if (CheatsManager* cheats = CheatsManager::Instance()) cheats->AddCoins(-kStep);
  Refresh();
}

void CoinsCheatHandler::Refresh() {
  const CheatsManager* cheats = CheatsManager::Instance();
  engine::UiText* label = CoinText.Get();
  if (cheats && label) label->Text = fmt::format("Coins {}", cheats->GetCurrentCoins());
}

}  // namespace game
