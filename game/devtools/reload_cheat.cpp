/*
 * Hands the button's press to CheatsManager, and does nothing while there is no manager.
 */
#include "game/devtools/reload_cheat.h"

#include "game/devtools/cheats_manager.h"

namespace game {

void ReloadCheat::Reload() {
  if (CheatsManager* cheats = CheatsManager::Instance()) cheats->Reload();
}

}  // namespace game
