/*
 * Starts the loaded level; a missing manager or banner skips only the banner, and GameStarted is
 * still raised.
 */
#include "game/hud/level_start.h"

#include "game/gameflow/g_mgr.h"
#include "game/levels/bonus_level_ui.h"

namespace game {

void LevelStart::StartGame() {
  if (GMgr::IsBonusLevel()) {
    GMgr* manager = GMgr::Instance();
    if (BonusLevelUI* banner = manager ? manager->BonusLevelUI.Get() : nullptr) banner->StartAnimation();
  }
  GMgr::GameStarted.Invoke();
}

}  // namespace game
