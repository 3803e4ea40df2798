#include "game/scenes/main_scene.h"

#include "engine/core/scene_api.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/audio/audio_manager.h"
#include "game/board/big_cubes_unlocker.h"
#include "game/board/cube_spawner.h"
#include "game/board/slot_mgr.h"
#include "game/camera/board_camera.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/ui_mgr.h"
#include "game/levels/bonus_level_ui.h"
#include "game/levels/level_loader.h"
#include "game/pools/game_pool.h"
#include "game/pools/menu_pool.h"
#include "game/scenes/board_templates.h"
#include "game/scenes/scene_build.h"
#include "game/scenes/start_look.h"
#include "game/scenes/ui_blocks.h"
#include "game/scenes/unit_templates.h"
#include "game/startup/app_mgr.h"
#include "game/startup/loading.h"
#include "game/units/input_mgr.h"
#include "game/units/units_mgr.h"
#include "game/util/const.h"
#include "game/util/game_settings.h"
#include "game/util/scriptable_references.h"

namespace game {
namespace {

constexpr float kBonusBannerTextSize = 110.0f;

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

// Its wording is the scene's: the banner only animates whatever label it is given.
BonusLevelUI& BuildBonusBanner(engine::GameObject& hud) {
  engine::UiText& text = UiBlocks::AddLabel("BonusLevelBanner", hud, UiPlacement::At({0.5f, 0.7f}, {900.0f, 200.0f}),
                                            "BONUS LEVEL!", kBonusBannerTextSize, StartLook::Title);
  auto& banner = text.GetGameObject().AddComponent<BonusLevelUI>();
  banner.Text = &text;
  return banner;
}

struct Hud {
  engine::UiText& LevelText;
  BonusLevelUI& BonusBanner;
};

Hud BuildHud() {
  engine::GameObject& hud = UiBlocks::AddCanvas("HudCanvas", 0);
  hud.AddComponent<UIMgr>();
  BonusLevelUI& banner = BuildBonusBanner(hud);
  return {UiBlocks::AddLabel("LevelText", hud, {{0.1f, 0.9f}, {0.9f, 0.96f}, {0.0f, 0.0f}, {0.0f, 0.0f}}, "",
                             StartLook::TextSize),
          banner};
}

void BuildDialogCanvas() {
  engine::GameObject& dialogs = UiBlocks::AddCanvas("DialogCanvas", StartLook::DialogSortingOrder);
  dialogs.AddComponent<DialogMgr>().currentCanvas = dialogs.GetComponent<engine::Canvas>();
}

CubeSpawner& BuildOffer(const CubeShapes& shapes) {
  engine::GameObject& object = engine::NewObject("CubeSpawner");
  auto& spawner = object.AddComponent<CubeSpawner>();
  spawner.RestPoint = &engine::NewObject("RestPoint").GetTransform();
  spawner.SmallCubesTemplates = CubeShapes::TemplateNames(shapes.Small);
  spawner.LargeCubeTemplates = CubeShapes::TemplateNames(shapes.Large);
  spawner.LowChanceCubeTemplates = CubeShapes::TemplateNames(shapes.Rare);
  spawner.BonusCubeTemplate = shapes.Bonus.TemplateName();
  auto& unlocker = object.AddComponent<BigCubesUnlocker>();
  unlocker._cubeSpawner = &spawner;
  unlocker.UnlockCubes0 = CubeShapes::TemplateNames(shapes.Unlock0);
  unlocker.UnlockCubes1 = CubeShapes::TemplateNames(shapes.Unlock1);
  unlocker.UnlockCubes2 = CubeShapes::TemplateNames(shapes.Unlock2);
  return spawner;
}

void BuildBoard(std::shared_ptr<LevelsData> levels) {
  engine::GameObject& slots = engine::NewObject("Board");
  auto& board = engine::NewObject("SlotMgr").AddComponent<SlotMgr>();
  board.SlotParent = &slots.GetTransform();
  board.SlotTemplate = BoardTemplates::kSlot;
  auto& loader = engine::NewObject("LevelLoader").AddComponent<LevelLoader>();
  loader.LevelsData = std::move(levels);
  loader.ObstacleTemplates = BoardTemplates::ObstacleNames();
  loader.MergeCubeTemplate = BoardTemplates::kMergeCube;
}

}  // namespace

void BuildMainScene(std::shared_ptr<Const> constants, std::shared_ptr<LevelsData> levels,
                    std::shared_ptr<const CubeShapes> shapes) {
  SceneBuild build;
  UnitTemplates::SetUpLayerCollisions();

  engine::NewObject("ScriptableReferences").AddComponent<ScriptableReferences>(std::move(constants));
  engine::NewObject("GameSettings").AddComponent<GameSettings>();
  engine::GameObject& mainCamera = engine::NewObject("Main Camera");
  auto& boardCamera = mainCamera.AddComponent<BoardCamera>();
  boardCamera.Camera = &mainCamera.AddComponent<engine::Camera>();

  const Hud hud = BuildHud();
  auto& units = engine::NewObject("UnitsMgr").AddComponent<UnitsMgr>();
  engine::NewObject("InputMgr").AddComponent<InputMgr>();
  BuildBoard(std::move(levels));
  boardCamera.RestPoint = BuildOffer(*shapes).RestPoint;
  engine::NewObject("GamePool").AddComponent<GamePool>();
  engine::NewObject("MenuPool").AddComponent<MenuPool>();
  engine::NewObject("AudioManager").AddComponent<AudioManager>();
  engine::NewObject("AppMgr").AddComponent<AppMgr>();
  BuildDialogCanvas();
  BuildLoadingCurtain();

  auto& manager = engine::NewObject("GameManager").AddComponent<GMgr>();
  manager.UnitsMgr = &units;
  manager.LevelText = &hud.LevelText;
  manager.BonusLevelUI = &hud.BonusBanner;
}

}  // namespace game
