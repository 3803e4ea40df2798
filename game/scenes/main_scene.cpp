#include "game/scenes/main_scene.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/runtime/scene_api.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/runtime/scene_api.h"
#include "engine/services/local_publisher_sdk.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/audio/audio_manager.h"
#include "game/board/big_cubes_unlocker.h"
#include "game/board/controls.h"
#include "game/board/cube_drag_drop.h"
#include "game/board/cube_spawner.h"
#include "game/board/drag_surface.h"
#include "game/board/slot_mgr.h"
#include "game/camera/board_camera.h"
#include "game/camera/theme_changer.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/enemies/enemy_cube_mgr.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/combo_text_ui.h"
#include "game/hud/ui_mgr.h"
#include "game/hud/ui_mouse_controller.h"
#include "game/levels/bonus_level_ui.h"
#include "game/levels/level_loader.h"
#include "game/persistence/time_manager.h"
#include "game/pools/game_pool.h"
#include "game/pools/menu_pool.h"
#include "game/scenes/board_templates.h"
#include "game/scenes/enemy_templates.h"
#include "game/scenes/scene_build.h"
#include "game/scenes/scenery_templates.h"
#include "game/scenes/start_look.h"
#include "game/scenes/ui_blocks.h"
#include "game/scenes/unit_templates.h"
#include "game/startup/app_mgr.h"
#include "game/startup/loading.h"
#include "game/units/input_mgr.h"
#include "game/units/units_mgr.h"
#include "game/util/const.h"
#include "game/util/game_settings.h"
#include "game/util/screen_utils.h"
#include "game/util/scriptable_references.h"
#include "game/util/shader_references.h"

namespace game {
namespace {

constexpr float kBonusBannerTextSize = 110.0f;
// The strip at the top of the screen where the HUD shows the level's title (from 90 % of the
// height up, see BuildHud), kept free of the board.
constexpr engine::CardRect kTopBar{{0.0f, 0.9f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
constexpr float kComboTextSize = 130.0f;
// The pointer of demonstrations is drawn over everything, the loading curtain included.
constexpr int kPointerSortingOrder = StartLook::CurtainSortingOrder + 1;
constexpr int kPointerImageSize = 64;
constexpr float kPointerSize = 84.0f;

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

// Several rows merged by one drop: the banner pops up over the board and shrinks away.
ComboTextUI& BuildComboText(engine::GameObject& hud) {
  engine::UiText& text = UiBlocks::AddLabel("ComboText", hud, UiPlacement::At({0.5f, 0.78f}, {900.0f, 200.0f}),
                                            "COMBO!", kComboTextSize, StartLook::Title);
  return text.GetGameObject().AddComponent<ComboTextUI>();
}

struct Hud {
  engine::UiText& LevelText;
  BonusLevelUI& BonusBanner;
  ComboTextUI& ComboText;
};

Hud BuildHud() {
  engine::GameObject& hud = UiBlocks::AddCanvas("HudCanvas", 0);
  hud.AddComponent<UIMgr>();
  BonusLevelUI& banner = BuildBonusBanner(hud);
  ComboTextUI& combo = BuildComboText(hud);
  return {UiBlocks::AddLabel("LevelText", hud, {{0.1f, 0.9f}, {0.9f, 0.96f}, {0.0f, 0.0f}, {0.0f, 0.0f}}, "",
                             StartLook::TextSize),
          banner, combo};
}

// A round fingertip marker: a white ring with a dark rim, see-through inside; pressed, the
// inside fills, so a recording shows when the finger is down.
std::shared_ptr<const engine::Texture> MakePointerImage(bool pressed) {
  constexpr int n = kPointerImageSize;
  std::vector<uint8_t> rgba(static_cast<size_t>(n * n * 4), 0);
  const float centre = (static_cast<float>(n) - 1.0f) * 0.5f;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const float r = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre) / (n * 0.5f);
      const bool inside = r <= 0.78f;
      const bool ring = !inside && r <= 0.9f;
      const bool rim = !inside && !ring && r <= 0.98f;
      const float shade = rim ? 40.0f : 255.0f;
      const float alpha = inside ? (pressed ? 175.0f : 55.0f) : ring ? 235.0f : rim ? 200.0f : 0.0f;
      uint8_t* p = &rgba[static_cast<size_t>((y * n + x) * 4)];
      p[0] = p[1] = p[2] = static_cast<uint8_t>(shade);
      p[3] = static_cast<uint8_t>(alpha);
    }
  }
  return engine::Texture::FromPixels(n, n, std::move(rgba));
}

void BuildPointer() {
  engine::GameObject& canvas = UiBlocks::AddCanvas("PointerCanvas", kPointerSortingOrder);
  engine::UiImage& image = UiBlocks::AddPanel("Hand", canvas, UiPlacement::At({0.0f, 0.0f}, glm::vec2(kPointerSize)),
                                              engine::Color::White);
  image.RaycastTarget = false;
  auto& pointer = canvas.AddComponent<UIMouseController>();
  pointer.cursor = MakePointerImage(false);
  pointer.cursorClicked = MakePointerImage(true);
  pointer.Image = &image;
  pointer.Hand = image.GetGameObject().GetComponent<engine::UiRect>();
}

// The drag and drop after the camera it casts its rays from; the drag surface is fitted to
// every board as it loads.
void BuildDragAndDrop() {
  engine::GameObject& surface = engine::NewObject("TouchLayer");
  surface.SetLayer(CubeDragDrop::kTouchLayer);
  surface.AddComponent<DragSurface>().Surface = &surface.AddComponent<engine::BoxCollider>();
  engine::NewObject("CubeDragDrop").AddComponent<CubeDragDrop>();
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

SlotMgr& BuildBoard(std::shared_ptr<LevelsData> levels) {
  engine::GameObject& slots = engine::NewObject("Board");
  auto& board = engine::NewObject("SlotMgr").AddComponent<SlotMgr>();
  board.SlotParent = &slots.GetTransform();
  board.SlotTemplate = BoardTemplates::kSlot;
  board.ObstacleMultiplierTemplate = BoardTemplates::kObstacleMultiplier;
  board.ObstacleMergeTemplate = BoardTemplates::kObstacleMerge;
  board.ObstacleBoxTemplate = BoardTemplates::kObstacleBox;
  auto& loader = engine::NewObject("LevelLoader").AddComponent<LevelLoader>();
  loader.LevelsData = std::move(levels);
  loader.ObstacleTemplates = BoardTemplates::ObstacleNames();
  loader.MergeCubeTemplate = BoardTemplates::kMergeCube;
  return board;
}

// Everything the Const asset names for drawing stays loaded with the scene.
void AddShaderReferences(const Const& constants) {
  auto& references = engine::NewObject("ShaderReferences").AddComponent<ShaderReferences>();
  const constants::Materials& materials = constants.materials;
  references.materials = {materials.PlayerUnit, materials.GoldenMat, materials.BonusLevelMat, materials.NeutralUnit};
  references.materials.insert(references.materials.end(), materials.AddCubeMats.begin(), materials.AddCubeMats.end());
  references.materials.insert(references.materials.end(), materials.MultiplyCubeMats.begin(),
                              materials.MultiplyCubeMats.end());
  references.shaders = {constants.fixedValues.uiParticlesAdditive};
}

// Made with the board, long before the first GameStarted: on every turn end the enemies move
// before the cube offer (which subscribes again on every GameStarted) offers the next group.
void BuildEnemyWaves(const std::vector<EnemyCubeData>& enemyKinds) {
  auto& waves = engine::NewObject("EnemyCubeMgr").AddComponent<EnemyCubeMgr>();
  waves.EnemyCubeTemplate = EnemyTemplates::kEnemyCube;
  waves.EnemyCubesData = enemyKinds;
}

// The background of the level, placed by the theme changer on every level load. The audio
// manager asks the theme changer which theme's music to play.
ThemeChanger* BuildScenery() {
  engine::GameObject* object = engine::Instantiate(SceneryTemplates::kThemeChanger);
  return object ? object->GetComponent<ThemeChanger>() : nullptr;
}

}  // namespace

void BuildMainScene(std::shared_ptr<Const> constants, std::shared_ptr<LevelsData> levels,
                    std::shared_ptr<const CubeShapes> shapes,
                    std::shared_ptr<const std::vector<EnemyCubeData>> enemyKinds) {
  SceneBuild build;
  UnitTemplates::SetUpLayerCollisions();

  AddShaderReferences(*constants);
  engine::NewObject("ScriptableReferences").AddComponent<ScriptableReferences>(std::move(constants));
  engine::NewObject("GameSettings").AddComponent<GameSettings>();
  engine::NewObject("TimeManager").AddComponent<TimeManager>();
  // First of everything that reads the touch flags, so that they are this frame's.
  engine::NewObject("Controls").AddComponent<Controls>();
  engine::GameObject& mainCamera = engine::NewObject("Main Camera");
  auto& boardCamera = mainCamera.AddComponent<BoardCamera>();
  boardCamera.Camera = &mainCamera.AddComponent<engine::Camera>();
  // After the camera it measures.
  engine::NewObject("ScreenUtils").AddComponent<ScreenUtils>();

  const Hud hud = BuildHud();
  auto& units = engine::NewObject("UnitsMgr").AddComponent<UnitsMgr>();
  engine::NewObject("InputMgr").AddComponent<InputMgr>();
  SlotMgr& board = BuildBoard(std::move(levels));
  BuildEnemyWaves(*enemyKinds);
  CubeSpawner& offer = BuildOffer(*shapes);
  boardCamera.RestPoint = offer.RestPoint;
  boardCamera.OfferCells = shapes->Span();
  // The HUD's top bar and the publisher's banner and cross-promotion tile are drawn over the
  // game: the board and the offer keep out of them.
  boardCamera.KeepClear = {kTopBar, engine::LocalPublisherSdk::BannerArea(),
                           engine::LocalPublisherSdk::CrossPromotionArea()};
  board.CubeSpawner = &offer;
  board.ComboTextUI = &hud.ComboText;
  BuildDragAndDrop();
  engine::NewObject("GamePool").AddComponent<GamePool>();
  engine::NewObject("MenuPool").AddComponent<MenuPool>();
  engine::NewObject("AudioManager").AddComponent<AudioManager>();
  engine::NewObject("AppMgr").AddComponent<AppMgr>();
  BuildDialogCanvas();
  BuildLoadingCurtain();
  BuildPointer();
  BuildScenery();

  auto& manager = engine::NewObject("GameManager").AddComponent<GMgr>();
  manager.UnitsMgr = &units;
  manager.LevelText = &hud.LevelText;
  manager.BonusLevelUI = &hud.BonusBanner;
}

}  // namespace game
