#include "game/scenes/main_scene.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/layer_mask.h"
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
#include "game/camera/camera_rig.h"
#include "game/camera/theme_changer.h"
#include "game/dialogs/dialog_background.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/new_feature_preview_render.h"
#include "game/economy/money_counter_ui.h"
#include "game/enemies/enemy_cube_mgr.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/combo_text_ui.h"
#include "game/hud/destroy_the_cubes_text.h"
#include "game/hud/enemy_counter_ui.h"
#include "game/hud/korvex_button.h"
#include "game/hud/menu_view.h"
#include "game/hud/screen_text_animation.h"
#include "game/hud/ui_mgr.h"
#include "game/hud/ui_mouse_controller.h"
#include "game/hud/unit_counter_ui.h"
#include "game/levels/bonus_level_ui.h"
#include "game/levels/level_loader.h"
#include "game/persistence/time_manager.h"
#include "game/pools/game_pool.h"
#include "game/pools/menu_pool.h"
#include "game/scenes/board_templates.h"
#include "game/scenes/enemy_templates.h"
#include "game/scenes/incremental_templates.h"
#include "game/scenes/scene_build.h"
#include "game/scenes/scenery_templates.h"
#include "game/scenes/start_look.h"
#include "game/scenes/tutorial_templates.h"
#include "game/scenes/ui_blocks.h"
#include "game/scenes/ui_icons.h"
#include "game/scenes/unit_templates.h"
#include "game/startup/app_mgr.h"
#include "game/startup/loading.h"
#include "game/tutorial/custom_tutorial_hand.h"
#include "game/tutorial/tutorial.h"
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
constexpr float kComboTextSize = 130.0f;
constexpr float kDestroyTheCubesTextSize = 100.0f;
// The HUD's two rows of controls along the top edge, their centres this far below it
// (reference units), and the strip they take, which the board keeps out of.
constexpr float kRowA = -80.0f;
constexpr float kRowB = -205.0f;
constexpr float kTopBarHeight = 280.0f;
constexpr engine::CardRect kTopBar{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, kTopBarHeight}};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopCentre{0.5f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
// The start menu's control, where the offer will stand; the menu's camera keeps the board
// out from under it. Held a fixed height above the bottom edge rather than a fraction of the
// screen, so that on a short landscape window it stays clear of the advert banner (150 tall).
constexpr glm::vec2 kPlayAnchor{0.5f, 0.0f};
constexpr glm::vec2 kPlayPosition{0.0f, 330.0f};
constexpr glm::vec2 kPlaySize{480.0f, 170.0f};
// The pointer of demonstrations is drawn over everything, the loading curtain included.
constexpr int kPointerSortingOrder = StartLook::CurtainSortingOrder + 1;
constexpr int kPointerImageSize = 64;
constexpr float kPointerSize = 84.0f;
// The upgrade buttons stand in a strip just above the start control.
constexpr float kUpgradesGap = 16.0f;
constexpr glm::vec2 kUpgradesSize{2.0f * IncrementalTemplates::kButtonSize.x + IncrementalTemplates::kButtonGap,
                                  IncrementalTemplates::kButtonSize.y};
constexpr glm::vec2 kUpgradesPosition{0.0f,
                                      kPlayPosition.y + kPlaySize.y * 0.5f + kUpgradesGap + kUpgradesSize.y * 0.5f};

// The unit counter stands in the bottom-right corner, the mirror image of the publisher's
// cross-promotion tile in the bottom-left one, and the offer keeps out of both.
engine::CardRect UnitCounterArea() {
  const engine::CardRect tile = engine::LocalPublisherSdk::CrossPromotionArea();
  return {{1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {-tile.Position.x, tile.Position.y}, tile.Size};
}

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

// A label drawn over the board, with a dark rim so that it reads on any square.
engine::UiText& HudLabel(std::string name, engine::GameObject& parent, const UiPlacement& place, std::string text,
                         float size, engine::Color color = engine::Color::White) {
  engine::UiText& label = UiBlocks::AddLabel(std::move(name), parent, place, std::move(text), size, color);
  label.OutlineColor = StartLook::TextRim;
  label.OutlineWidth = StartLook::TextRimWidth;
  return label;
}

// A round control over the game with its picture.
KorvexButton& RoundControl(std::string name, engine::GameObject& hud, const UiPlacement& place,
                           std::shared_ptr<const engine::Texture> icon) {
  KorvexButton& control = UiBlocks::AddButton(std::move(name), hud, place, StartLook::Control, place.Size.x * 0.5f);
  UiBlocks::AddIcon("Icon", control.GetGameObject(), UiPlacement::At(kCentre, place.Size * 0.62f), std::move(icon));
  return control;
}

// Its wording is the scene's: the banner only animates whatever label it is given.
BonusLevelUI& BuildBonusBanner(engine::GameObject& hud) {
  engine::UiText& text = HudLabel("BonusLevelBanner", hud, UiPlacement::At({0.5f, 0.7f}, {900.0f, 200.0f}),
                                  "BONUS LEVEL!", kBonusBannerTextSize, StartLook::Title);
  auto& banner = text.GetGameObject().AddComponent<BonusLevelUI>();
  banner.Text = &text;
  return banner;
}

// Several rows merged by one drop, or a full rage meter: the banner pops up over the board.
ComboTextUI& BuildBanner(engine::GameObject& hud, std::string name, float height, std::string text) {
  engine::UiText& label = HudLabel(std::move(name), hud, UiPlacement::At({0.5f, height}, {900.0f, 200.0f}),
                                   std::move(text), kComboTextSize, StartLook::Title);
  return label.GetGameObject().AddComponent<ComboTextUI>();
}

// The start menu over the loaded board: the game's name and the start control where the
// offer will stand. Drawn under the HUD's bars, so that they stay usable on the menu.
MenuView& BuildMenu(engine::GameObject& hud, KorvexButton*& play) {
  auto& menu = hud.AddComponent<MenuView>();
  engine::UiImage& panel = UiBlocks::AddPanel("MenuPanel", hud, UiPlacement::Fill(), StartLook::MenuVeil);
  panel.RaycastTarget = false;
  engine::GameObject& view = panel.GetGameObject();
  HudLabel("MenuTitle", view, UiPlacement::At({0.5f, 0.62f}, {900.0f, 240.0f}), "KORVEX", StartLook::TitleSize,
           StartLook::Title);
  play = &UiBlocks::AddButton("PlayButton", view, UiPlacement::At(kPlayAnchor, kPlaySize, kPlayPosition), StartLook::Positive, 60.0f);
  UiBlocks::AddLabel("Caption", play->GetGameObject(), UiPlacement::Fill(), "PLAY", 84.0f);
  IncrementalTemplates::BuildPanel(view, kPlayAnchor, kUpgradesPosition.y);
  menu.menuPanel = &view;
  return menu;
}

// The coin balance in its plate at the top right, the coin it is counted into beside it.
void BuildCoins(engine::GameObject& hud, UIMgr& manager) {
  engine::UiImage& plate = UiBlocks::AddPanel(
      "Coins", hud, UiPlacement::At(kTopRight, {280.0f, 110.0f}, {-160.0f, kRowA}), StartLook::Control, 55.0f);
  engine::UiImage& coin =
      UiBlocks::AddIcon("CoinIcon", plate.GetGameObject(), UiPlacement::At({0.0f, 0.5f}, {84.0f, 84.0f}, {55.0f, 0.0f}),
                        UiIcons::Coin(), StartLook::Coin);
  engine::UiText& count = UiBlocks::AddLabel("CoinsText", plate.GetGameObject(),
                                             {{0.0f, 0.0f}, {1.0f, 1.0f}, {-110.0f, 0.0f}, {45.0f, 0.0f}}, "0",
                                             StartLook::HudTextSize);
  count.GetGameObject().AddComponent<MoneyCounterUI>();
  manager.coinsText = &count;
  manager.coinsAnimationTarget = coin.GetGameObject().GetComponent<engine::UiRect>();
}

void BuildRageMeter(engine::GameObject& hud, UIMgr& manager) {
  engine::UiImage& trough = UiBlocks::AddPanel(
      "RageMeter", hud, UiPlacement::At(kTopCentre, {380.0f, 56.0f}, {0.0f, kRowB}), StartLook::BarTrough, 28.0f);
  engine::UiImage& bar = UiBlocks::AddPanel("RageMeterSlider", trough.GetGameObject(), UiPlacement::Fill(),
                                            StartLook::Rage, 28.0f);
  bar.SetFill(engine::FillMethod::Horizontal, 0.0f, engine::FillOrigin::Left);
  manager.RageMeterSlider = &bar;
  manager.RageMeterText = &HudLabel("RageMeterText", trough.GetGameObject(), UiPlacement::Fill(), "Rage 0%", 40.0f);
}

struct Hud {
  UIMgr& Manager;
  engine::UiText& LevelText;
  BonusLevelUI& BonusBanner;
  ComboTextUI& ComboText;
  MenuView& Menu;
  DestroyTheCubesText& DestroyTheCubes;
  CustomTutorialHand& TutorialHand;
  KorvexButton& Play;
  KorvexButton& Settings;
  KorvexButton& Restart;
  KorvexButton& Exit;
};

// Bottom to top: the menu, the bars along the top, the counters, the banners, and the
// floating message over everything.
Hud BuildHud() {
  engine::GameObject& hud = UiBlocks::AddCanvas("HudCanvas", 0);
  auto& manager = hud.AddComponent<UIMgr>();
  manager.mainCanvas = hud.GetComponent<engine::Canvas>();
  KorvexButton* play = nullptr;
  MenuView& menu = BuildMenu(hud, play);

  KorvexButton& settings = RoundControl(
      "SettingsButton", hud, UiPlacement::At(kTopLeft, {120.0f, 120.0f}, {90.0f, kRowA}), UiIcons::Gear());
  engine::UiText& title = HudLabel("LevelText", hud, UiPlacement::At(kTopCentre, {340.0f, 110.0f}, {0.0f, kRowA}), "",
                                   StartLook::TextSize);
  BuildCoins(hud, manager);
  KorvexButton& restart = RoundControl("RestartButton", hud,
                                       UiPlacement::At(kTopLeft, {110.0f, 110.0f}, {90.0f, kRowB}), UiIcons::Restart());
  KorvexButton& exit =
      RoundControl("ExitButton", hud, UiPlacement::At(kTopLeft, {110.0f, 110.0f}, {220.0f, kRowB}), UiIcons::Home());
  manager.buttonRestart = &restart.GetGameObject();
  manager.buttonExit = &exit.GetGameObject();
  BuildRageMeter(hud, manager);
  HudLabel("EnemyCounter", hud, UiPlacement::At(kTopRight, {240.0f, 80.0f}, {-150.0f, kRowB}), "Left: 0",
           StartLook::HudTextSize)
      .GetGameObject()
      .AddComponent<EnemyCounterUI>();
  // The area's pivot is its bottom-right corner; the label's is its middle.
  const engine::CardRect corner = UnitCounterArea();
  const glm::vec2 middle = corner.Position + corner.Size * glm::vec2(-0.5f, 0.5f);
  HudLabel("UnitCounter", hud, UiPlacement::At({1.0f, 0.0f}, corner.Size, middle), "Units:\n0", StartLook::HudTextSize)
      .GetGameObject()
      .AddComponent<UnitCounterUI>();

  BonusLevelUI& banner = BuildBonusBanner(hud);
  ComboTextUI& combo = BuildBanner(hud, "ComboText", 0.78f, "COMBO!");
  manager.RageMeterUI = &BuildBanner(hud, "RageMeterBanner", 0.66f, "RAGE!");
  auto& destroyTheCubes =
      HudLabel("DestroyTheCubesText", hud, UiPlacement::At({0.5f, 0.62f}, {940.0f, 200.0f}), "DESTROY THE CUBES!",
               kDestroyTheCubesTextSize, StartLook::Title)
          .GetGameObject()
          .AddComponent<DestroyTheCubesText>();
  CustomTutorialHand& hand = TutorialTemplates::BuildHand(hud);

  engine::UiText& message = HudLabel("FloatingMessage", hud, UiPlacement::At(kCentre, {940.0f, 140.0f}), "",
                                     StartLook::CardTextSize);
  message.GetGameObject().AddComponent<ScreenTextAnimation>().messageText = &message;
  return {manager, title, banner, combo, menu, destroyTheCubes, hand, *play, settings, restart, exit};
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

// [SECTION] the new-feature card's preview rig

// Far off the board, beyond any board camera's far plane.
constexpr glm::vec3 kPreviewRigPosition{5000.0f, 0.0f, 0.0f};

struct FeaturePreview {
  GameFeatureType Feature;
  const char* Template;
  // Lifts and sizes each model to fill the same picture: the flat cell is shown larger.
  float Height;
  float Scale;
};

// In GameFeatureType order: the rig's models are indexed by the value.
constexpr FeaturePreview kFeaturePreviews[] = {
    {GameFeatureType::PLUS_CUBE, BoardTemplates::kObstacleMerge, 0.15f, 1.7f},
    {GameFeatureType::WOODEN_BOX, BoardTemplates::kObstacleBox, 0.0f, 1.35f},
    {GameFeatureType::STONE, BoardTemplates::kObstacleStone, 0.0f, 1.3f},
    {GameFeatureType::MULTIPLIER_SLOT, BoardTemplates::kObstacleMultiplier, 0.6f, 1.45f},
    {GameFeatureType::PRESENT_BOX, EnemyTemplates::kGift, 0.0f, 1.35f},
    {GameFeatureType::ENEMY_UNIT_CUBE, EnemyTemplates::kUnitGenerator, 0.0f, 1.35f},
    {GameFeatureType::BOOSTER_ROCKET, EnemyTemplates::kHorizontalBomb, 0.0f, 1.15f},
    {GameFeatureType::BOOSTER_BOMB, EnemyTemplates::kBomb, 0.0f, 1.35f},
    {GameFeatureType::ARMOR_CUBE, EnemyTemplates::kArmor, 0.0f, 1.35f},
    {GameFeatureType::GOLDEN_CUBE, EnemyTemplates::kGolden, 0.0f, 1.35f},
};

// A camera a little above the models, looking down at them as the board's camera looks at
// the board, drawing only the rig's layer into the card's picture over a clear background.
void BuildFeaturePreviewRig(engine::Camera& boardCamera) {
  engine::GameObject& rigObject = engine::NewObject("NewFeaturePreviewRender");
  rigObject.GetTransform().SetPosition(kPreviewRigPosition);
  engine::GameObject& cameraObject = engine::NewObject("PreviewCamera", &rigObject.GetTransform());
  cameraObject.GetTransform().SetLocalPosition({0.0f, 3.6f, -6.2f});
  cameraObject.GetTransform().SetLocalEulerAngles({26.0f, 0.0f, 0.0f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.FieldOfView = 30.0f;
  camera.NearClipPlane = 0.5f;
  camera.FarClipPlane = 40.0f;
  camera.ClearColor = StartLook::Card.WithAlpha(0.0f);
  camera.CullingMask = engine::LayerMask::GetMask({NewFeaturePreviewRender::kLayerName});
  // The board's camera leaves the rig's models to the rig's own.
  boardCamera.CullingMask &= ~camera.CullingMask;
  auto& rig = rigObject.AddComponent<NewFeaturePreviewRender>();
  rig.previewCamera = &camera;
  for (const FeaturePreview& preview : kFeaturePreviews)
    rig.AddPreview(preview.Template, {0.0f, preview.Height, 0.0f}, preview.Scale);
}

// Dialogs over everything but the curtain: the dimming layer first, each dialog drawn above
// it. The canvas catches no taps until a dialog is shown.
void BuildDialogCanvas() {
  engine::GameObject& dialogs = UiBlocks::AddCanvas("DialogCanvas", StartLook::DialogSortingOrder);
  auto& taps = dialogs.AddComponent<engine::UiGroup>();
  taps.BlocksRaycasts = false;
  engine::UiImage& dim = UiBlocks::AddPanel("DialogBackground", dialogs, UiPlacement::Fill(), engine::Color::Clear);
  auto& background = dim.GetGameObject().AddComponent<DialogBackground>();
  background.background = &dim;
  KorvexButton& tap = KorvexButton::AddTo(dim.GetGameObject());
  tap.DontScaleOnClick = true;
  tap.OnClick(&background, &DialogBackground::OnBackgroundClicked);
  auto& manager = dialogs.AddComponent<DialogMgr>();
  manager.currentCanvas = dialogs.GetComponent<engine::Canvas>();
  manager.currentHitTester = &taps;
  manager.dialogBackground = &background;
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

// The first level's three forced steps: the easiest shape each time, onto columns 0, 2 and 4
// of the first player row.
void BuildTutorial(const Hud& hud, CubeSpawner& offer, const CubeShapes& shapes) {
  auto& tutorial = engine::NewObject("Tutorial").AddComponent<Tutorial>();
  for (size_t step = 0; step < Tutorial::kSteps; ++step) {
    engine::GameObject* ghost = engine::Instantiate(TutorialTemplates::kGhostCube);
    if (ghost) ghost->SetActive(false);
    tutorial.TransparentCubes[step] = ghost;
    tutorial.CubeTemplates[step] = shapes.Small.empty() ? std::string() : shapes.Small.front().TemplateName();
  }
  tutorial._menuView = &hud.Menu;
  tutorial.CubeSpawner = &offer;
  tutorial.Hand = &hud.TutorialHand;
  tutorial.DestroyTheCubesText = &hud.DestroyTheCubes;
}

// Made with the board, long before the first GameStarted: on every turn end the enemies move
// before the cube offer (which subscribes again on every GameStarted) offers the next group.
void BuildEnemyWaves(const std::vector<EnemyCubeData>& enemyKinds, const LevelsData* levels) {
  auto& waves = engine::NewObject("EnemyCubeMgr").AddComponent<EnemyCubeMgr>();
  waves.EnemyCubeTemplate = EnemyTemplates::kEnemyCube;
  waves.EnemyCubesData = enemyKinds;
  if (levels) {
    waves.FirstGeneratedLevel = static_cast<int32_t>(levels->Levels.size());
    waves.GeneratedLifeTenthsPerLevel = levels->LevelGenerator.LifeTenthsPerDifficultyPerLevel;
  }
}

// The HUD's top bar and unit counter and the publisher's banner and cross-promotion tile
// are drawn over the game: the board and the offer keep out of them, and on the start menu
// the board keeps out from under its start control and the upgrades above it too.
CameraRig BuildCameras(const CameraContent& content) {
  CameraRig::KeepClear keepClear;
  keepClear.Game = {kTopBar, engine::LocalPublisherSdk::BannerArea(), engine::LocalPublisherSdk::CrossPromotionArea(),
                    UnitCounterArea()};
  keepClear.Menu = keepClear.Game;
  keepClear.Menu.push_back({kPlayAnchor, kPlayAnchor, {0.5f, 0.5f}, kPlayPosition, kPlaySize});
  keepClear.Menu.push_back({kPlayAnchor, kPlayAnchor, {0.5f, 0.5f}, kUpgradesPosition, kUpgradesSize});
  return CameraRig::Build(content, keepClear);
}

// The background of the level, placed by the theme changer on every level load. The audio
// manager asks the theme changer which theme's music to play.
void BuildScenery() { engine::Instantiate(SceneryTemplates::kThemeChanger); }

}  // namespace

void BuildMainScene(std::shared_ptr<Const> constants, std::shared_ptr<LevelsData> levels,
                    std::shared_ptr<const CubeShapes> shapes,
                    std::shared_ptr<const std::vector<EnemyCubeData>> enemyKinds,
                    std::shared_ptr<const CameraContent> cameraContent) {
  SceneBuild build;
  UnitTemplates::SetUpLayerCollisions();

  AddShaderReferences(*constants);
  engine::NewObject("ScriptableReferences").AddComponent<ScriptableReferences>(std::move(constants));
  auto& settings = engine::NewObject("GameSettings").AddComponent<GameSettings>();
  engine::NewObject("TimeManager").AddComponent<TimeManager>();
  // First of everything that reads the touch flags, so that they are this frame's.
  engine::NewObject("Controls").AddComponent<Controls>();
  const CameraRig cameras = BuildCameras(*cameraContent);
  // After the camera it measures.
  engine::NewObject("ScreenUtils").AddComponent<ScreenUtils>();

  const Hud hud = BuildHud();
  auto& units = engine::NewObject("UnitsMgr").AddComponent<UnitsMgr>();
  engine::NewObject("InputMgr").AddComponent<InputMgr>();
  const LevelsData* levelsRead = levels.get();  // kept alive by the board's level loader
  SlotMgr& board = BuildBoard(std::move(levels));
  BuildEnemyWaves(*enemyKinds, levelsRead);
  CubeSpawner& offer = BuildOffer(*shapes);
  cameras.FrameOffer(*offer.RestPoint.Get(), shapes->Span());
  hud.Menu.GameCamera = cameras.Game;
  hud.Menu.MenuCamera = cameras.Menu;
  board.CubeSpawner = &offer;
  board.ComboTextUI = &hud.ComboText;
  BuildTutorial(hud, offer, *shapes);
  BuildDragAndDrop();
  engine::NewObject("GamePool").AddComponent<GamePool>();
  engine::NewObject("MenuPool").AddComponent<MenuPool>();
  engine::NewObject("AudioManager").AddComponent<AudioManager>();
  engine::NewObject("AppMgr").AddComponent<AppMgr>();
  BuildDialogCanvas();
  BuildFeaturePreviewRig(*cameras.Main.Get());
  BuildLoadingCurtain();
  BuildPointer();
  BuildScenery();

  auto& manager = engine::NewObject("GameManager").AddComponent<GMgr>();
  manager.UnitsMgr = &units;
  manager.LevelText = &hud.LevelText;
  manager.BonusLevelUI = &hud.BonusBanner;
  hud.Play.OnClick(&hud.Menu, &MenuView::StartGame);
  hud.Settings.OnClick(&settings, &GameSettings::OpenSettingsDialog);
  hud.Restart.OnClick(&manager, &GMgr::RestartGameClicked);
  hud.Exit.OnClick(&manager, &GMgr::ExitClicked);
}

}  // namespace game
