#include "game/hud/quick_start.h"

#include "engine/runtime/scene_api.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/level_start.h"
#include "game/hud/menu_view.h"

namespace game {

void QuickStart::Awake() {
  GMgr::AfterLevelLoad.Remove(this, &QuickStart::OnAfterLevelLoad);
  GMgr::AfterLevelLoad.Add(this, &QuickStart::OnAfterLevelLoad);
}

void QuickStart::OnDestroy() { GMgr::AfterLevelLoad.Remove(this, &QuickStart::OnAfterLevelLoad); }

void QuickStart::OnAfterLevelLoad() {
  if (started_) return;
  started_ = true;
  StartRoutine(StartWhenLoaded());
}

engine::Routine QuickStart::StartWhenLoaded() {
  // AfterLevelLoad comes in the middle of the loading routine; the level is ready to play
  // once that routine has lifted the curtain, which it does before the next frame.
  co_await engine::NextFrame();
  // As a press of the start control: the menu goes with it. A scene without a menu just starts.
  if (MenuView* menu = engine::FindObjectOfType<MenuView>()) menu->StartGame();
  else LevelStart::StartGame();
  engine::Destroy(GetGameObject());
}

}  // namespace game
