#include "game/scenes/main_scene.h"

#include "engine/core/scene_api.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/audio/audio_manager.h"
#include "game/board/slot_mgr.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/ui_mgr.h"
#include "game/levels/level_loader.h"
#include "game/pools/game_pool.h"
#include "game/scenes/scene_build.h"
#include "game/scenes/start_look.h"
#include "game/scenes/ui_blocks.h"
#include "game/startup/app_mgr.h"
#include "game/startup/loading.h"
#include "game/units/units_mgr.h"
#include "game/util/const.h"
#include "game/util/game_settings.h"
#include "game/util/scriptable_references.h"

namespace game {
namespace {

// Made shown: the game scene opens behind it, straight from the loading screen, and the
// first level load lifts it.
void BuildLoadingCurtain() {
  engine::GameObject& curtain = UiBlocks::AddCanvas("LoadingCurtain", StartLook::CurtainSortingOrder);
  auto& group = curtain.AddComponent<engine::UiGroup>(1.0f);
  UiBlocks::AddPanel("Backdrop", curtain, UiPlacement::Fill(), StartLook::Backdrop);
  UiBlocks::AddLabel("Title", curtain, UiPlacement::At({0.5f, 0.62f}, {900.0f, 240.0f}), "KORVEX",
                     StartLook::TitleSize, StartLook::Title);
  curtain.AddComponent<Loading>().canvasGroup = &group;
}

engine::UiText& BuildHud() {
  engine::GameObject& hud = UiBlocks::AddCanvas("HudCanvas", 0);
  hud.AddComponent<UIMgr>();
  return UiBlocks::AddLabel("LevelText", hud, {{0.1f, 0.9f}, {0.9f, 0.96f}, {0.0f, 0.0f}, {0.0f, 0.0f}}, "",
                            StartLook::TextSize);
}

void BuildDialogCanvas() {
  engine::GameObject& dialogs = UiBlocks::AddCanvas("DialogCanvas", StartLook::DialogSortingOrder);
  dialogs.AddComponent<DialogMgr>().currentCanvas = dialogs.GetComponent<engine::Canvas>();
}

}  // namespace

void BuildMainScene(std::shared_ptr<Const> constants) {
  SceneBuild build;

  engine::NewObject("ScriptableReferences").AddComponent<ScriptableReferences>(std::move(constants));
  engine::NewObject("GameSettings").AddComponent<GameSettings>();
  engine::NewObject("Main Camera").AddComponent<engine::Camera>();

  engine::UiText& levelText = BuildHud();
  auto& units = engine::NewObject("UnitsMgr").AddComponent<UnitsMgr>();
  engine::NewObject("SlotMgr").AddComponent<SlotMgr>();
  engine::NewObject("LevelLoader").AddComponent<LevelLoader>();
  engine::NewObject("GamePool").AddComponent<GamePool>();
  engine::NewObject("AudioManager").AddComponent<AudioManager>();
  engine::NewObject("AppMgr").AddComponent<AppMgr>();
  BuildDialogCanvas();
  BuildLoadingCurtain();

  auto& manager = engine::NewObject("GameManager").AddComponent<GMgr>();
  manager.UnitsMgr = &units;
  manager.LevelText = &levelText;
}

}  // namespace game
