// The real game scene on real screens (offscreen GLES): at every screen size a phone, a tablet
// or a desktop window gives, and on every size of board the levels have, the board, the
// offered group of every shape, every control of the HUD, the publisher's cross-promotion
// tile and its advert banner are all on screen and none covers another, measured from their
// projected bounds, on the start menu and in play. And the numbers of a resting offer are
// drawn large enough to read, measured in pixels.

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "render/screen_rects.h"
#include "engine/core/transform.h"
#include "engine/render/camera_brain.h"
#include "engine/services/local_publisher_sdk.h"
#include "engine/services/services.h"
#include "engine/services/services_driver.h"
#include "engine/runtime/tweens.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/world_text.h"
#include "game/board/cube_spawner.h"
#include "game/board/cube_wrapper.h"
#include "game/board/player_cube.h"
#include "game/board/shapes_file.h"
#include "game/board/slot.h"
#include "game/board/slot_mgr.h"
#include "game/enemies/enemy_cube.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/menu_view.h"
#include "game/levels/level_loader.h"
#include "game/levels/levels_data.h"
#include "game/levels/levels_file.h"
#include "game/persistence/storage.h"
#include "game/scenes/game_scenes.h"
#include "render/offscreen_fixture.h"
#include "tests/game/hud_fixture.h"

namespace {

using engine::LocalPublisherSdk;
using engine::Rect;
using test::Inside;
using test::Overlap;
using engine::Services;
using game::LevelLoader;
using game::Storage;

struct ScreenCase {
  const char* Name;
  int Width;
  int Height;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.Name; }

const ScreenCase kScreens[] = {
    {"SmallPhone360x640", 360, 640},     {"Phone540x960", 540, 960},           {"Tablet768x1024", 768, 1024},
    {"Tablet1536x2048", 1536, 2048},     {"TallPhone1080x2340", 1080, 2340},   {"TallPhone1440x3200", 1440, 3200},
    {"Landscape1920x1080", 1920, 1080},
};

// What the HUD shows over the game, by the names of their objects: on the start menu (its
// big title may stand over the board) and in play.
const std::vector<const char*> kMenuControls{"SettingsButton", "LevelText",   "Coins",     "RageMeter",
                                             "EnemyCounter",   "UnitCounter", "PlayButton"};
const std::vector<const char*> kPlayControls{"SettingsButton", "LevelText", "Coins",        "RestartButton",
                                             "ExitButton",     "RageMeter", "EnemyCounter", "UnitCounter"};


std::string Text(const Rect& r) {
  return "[" + std::to_string(static_cast<int>(r.X)) + ", " + std::to_string(static_cast<int>(r.Y)) + " .. " +
         std::to_string(static_cast<int>(r.X + r.Width)) + ", " + std::to_string(static_cast<int>(r.Y + r.Height)) + "]";
}

// Screen bounds (pixels, origin bottom-left) of what a player sees of objects in the world.
class Projector {
 public:
  explicit Projector(const engine::Camera& camera) : camera_(camera) {}

  void AddBox(glm::vec3 min, glm::vec3 max) {
    for (const float x : {min.x, max.x})
      for (const float y : {min.y, max.y})
        for (const float z : {min.z, max.z}) AddPoint({x, y, z});
  }
  void AddRenderer(const engine::MeshRenderer& renderer) {
    const engine::Bounds local = renderer.GetMesh()->LocalBounds();
    const glm::mat4 toWorld = renderer.GetTransform().LocalToWorldMatrix();
    for (const float x : {-1.0f, 1.0f})
      for (const float y : {-1.0f, 1.0f})
        for (const float z : {-1.0f, 1.0f})
          AddPoint(glm::vec3(toWorld * glm::vec4(local.Center + local.Extents * glm::vec3(x, y, z), 1.0f)));
  }
  // A label faces the camera: its em square around its position, as wide as its characters.
  void AddLabel(const engine::WorldText& label) {
    if (label.Text.empty()) return;
    const engine::Transform& transform = label.GetTransform();
    const float em = label.Size * transform.LossyScale().y;
    const glm::vec3 right = camera_.GetTransform().Right() * em * (0.1f + 0.3f * static_cast<float>(label.Text.size()));
    const glm::vec3 up = camera_.GetTransform().Up() * em * 0.5f;
    for (const glm::vec3 corner : {right + up, right - up, -right + up, -right - up})
      AddPoint(transform.Position() + corner);
  }
  void AddCube(const game::PlayerCube& cube) {
    if (const engine::MeshRenderer* body = cube.Renderer.Get()) AddRenderer(*body);
    if (const engine::WorldText* label = cube.ValueText.Get()) AddLabel(*label);
  }

  Rect Bounds() const { return Rect::FromMinMax(lo_, hi_); }
  bool Empty() const { return lo_.x > hi_.x; }

 private:
  void AddPoint(glm::vec3 world) {
    const glm::vec3 p = camera_.WorldToScreenPoint(world);
    lo_ = glm::min(lo_, glm::vec2(p));
    hi_ = glm::max(hi_, glm::vec2(p));
  }

  const engine::Camera& camera_;
  glm::vec2 lo_{1e9f};
  glm::vec2 hi_{-1e9f};
};

class BoardLayoutTest : public test::OffscreenTest {
 protected:
  BoardLayoutTest() {
    ResetStatics();
    Services::Reset();
    LocalPublisherSdk::Settings settings;
    settings.InitDelaySeconds = 0;
    Services::InstallLocal(std::move(settings));
    engine::ServicesDriver::Ensure(runtime.GetWorld());
  }

  ~BoardLayoutTest() override {
    runtime.GetWorld().DestroyAll();
    Services::Reset();
    ResetStatics();
  }

  static void ResetStatics() {
    using game::GMgr;
    for (auto* event : {&GMgr::PlayerDoneEvent, &GMgr::TurnStartedEvent, &GMgr::TurnFinishedEvent,
                        &GMgr::TurnEndedEvent, &GMgr::OnLevelLoaded, &GMgr::AfterLevelLoad, &GMgr::GameStarted,
                        &GMgr::OnLevelEnded, &GMgr::MoneyEarnedChangedEvent})
      event->Clear();
    game::EnemyCube::CubeDestroyedEvent.Clear();
    LevelLoader::CurrentLevel = game::Level();
  }

  // The game scene with its first level loaded and the publisher's overlays shown.
  void OpenGameScene() {
    game::RegisterGameScenes(runtime);
    ASSERT_TRUE(runtime.GetScenes().LoadSceneNow(game::kMainSceneName, runtime.GetWorld()));
    ASSERT_TRUE(runtime.RunUntil([] { return LevelLoader::Instance() && !LevelLoader::Instance()->MergeCubes.empty(); },
                                 2.0));
    Services::Publisher().ShowBanner();
    Services::Publisher().ShowCrossPromotion();
    spawner = game::CubeSpawner::Instance();
    ASSERT_NE(spawner, nullptr);
  }

  // The next frames render at this size; the camera and the canvases take it on this frame.
  void UseScreen(const ScreenCase& screen) {
    Sdl().SetTargetSize(screen.Width, screen.Height);
    RenderFrame();
  }

  static void LoadLevel(int levelNumber) {
    Storage::LevelTotal.Set(levelNumber);
    LevelLoader::Instance()->LoadLevel(levelNumber);
  }

  // Offers every shape at once, each through the tutorial's list (the one way to ask the offer
  // for a shape), and lets them settle at rest: the offer replaces the group it holds, so each
  // is taken from it before the next is offered.
  std::vector<std::pair<std::string, engine::Ref<game::CubeWrapper>>> OfferEveryShape(const game::CubeShapes& shapes) {
    Storage::TutorialEnabled.Set(true);
    std::vector<std::pair<std::string, engine::Ref<game::CubeWrapper>>> groups;
    for (const game::CubeShape* shape : shapes.All()) {
      spawner->TutorialCubes = {shape->TemplateName()};
      spawner->SpawnCube();
      game::CubeWrapper& group = *spawner->CurrentCube.Get();
      engine::Tweens::Kill(group.GetTransform(), true);
      groups.emplace_back(shape->Name, &group);
      spawner->CurrentCube.Reset();
    }
    // One frame: the bonus row trims itself to the board and the numbers take their size.
    RenderFrame();
    return groups;
  }

  static void TakeBack(const std::vector<std::pair<std::string, engine::Ref<game::CubeWrapper>>>& groups) {
    for (const auto& [name, group] : groups)
      if (group) engine::Destroy(group->GetGameObject());
  }

  static const engine::Camera& MainCamera() { return *engine::Camera::Main(); }

  static Rect ScreenRectOf(const char* name) {
    for (const engine::UiRect* rect : engine::FindObjectsOfType<engine::UiRect>())
      if (rect->GetGameObject().Name() == name) return rect->ScreenRect();
    ADD_FAILURE() << name << " is not on screen";
    return {};
  }

  // Every slot as a player sees it with a cube standing on it, as tall as the merge cubes.
  static std::vector<std::pair<std::string, Rect>> SlotBounds() {
    float cubeTop = 0.0f;
    for (const auto& merge : LevelLoader::Instance()->MergeCubes) {
      const game::PlayerCube& cube = *merge->PlayerCube.Get();
      const engine::WorldText& label = *cube.ValueText.Get();
      cubeTop = std::max(cubeTop, label.GetTransform().Position().y + label.Size * 0.5f);
    }
    std::vector<std::pair<std::string, Rect>> slots;
    for (const auto& ref : game::SlotMgr::Instance()->Slots) {
      const glm::vec3 p = ref->GetTransform().Position();
      Projector projector(MainCamera());
      projector.AddBox(p - glm::vec3(1.0f, 0.0f, 1.0f), p + glm::vec3(1.0f, cubeTop, 1.0f));
      slots.emplace_back("slot " + std::to_string(ref->X) + "," + std::to_string(ref->Y), projector.Bounds());
    }
    return slots;
  }

  static Rect OfferBounds(const game::CubeWrapper& group) {
    Projector projector(MainCamera());
    for (const game::PlayerCube* cube : group.LiveCubes())
      if (cube->GetGameObject().ActiveInHierarchy()) projector.AddCube(*cube);
    return projector.Bounds();
  }

  // Level numbers giving the shortest and the tallest board of every width the game has: the
  // authored ones and those the generator makes from level 30 on.
  static std::vector<int> ShortestAndTallestBoardOfEveryWidth() {
    game::LevelsData levels = game::LevelsFile::Load();
    std::map<int, std::map<int, int>> byWidthThenHeight;
    for (int n = 0; n < 400; ++n) {
      const std::shared_ptr<const game::Level> level = levels.GetLevel(n);
      byWidthThenHeight[level->Width].emplace(level->Height, n);
    }
    std::set<int> widths;
    std::set<int> numbers;
    for (const auto& [width, byHeight] : byWidthThenHeight) {
      widths.insert(width);
      numbers.insert(byHeight.begin()->second);
      numbers.insert(byHeight.rbegin()->second);
    }
    EXPECT_EQ(widths, (std::set<int>{4, 5, 6, 7})) << "every width a board has";
    return {numbers.begin(), numbers.end()};
  }

  // How many pixel rows the light ink of a label's digits covers in the last frame, searched
  // in a box around where the label stands on screen (the picture's rows run from the top).
  int DigitPixels(const engine::WorldText& label) const {
    const glm::vec3 centre = MainCamera().WorldToScreenPoint(label.GetTransform().Position());
    const glm::vec3 oneEmUp = MainCamera().WorldToScreenPoint(
        label.GetTransform().Position() + MainCamera().GetTransform().Up() * label.Size * label.GetTransform().LossyScale().y);
    const int reach = static_cast<int>(std::ceil(std::abs(oneEmUp.y - centre.y)));
    const int cx = static_cast<int>(centre.x);
    const int cy = Height() - 1 - static_cast<int>(centre.y);
    int top = Height();
    int bottom = -1;
    for (int y = std::max(0, cy - reach); y <= std::min(Height() - 1, cy + reach); ++y) {
      for (int x = std::max(0, cx - reach / 2); x <= std::min(Width() - 1, cx + reach / 2); ++x) {
        const test::Rgb c = At(x, y);
        if (c.R > 215 && c.G > 215 && c.B > 215) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
    }
    return bottom < 0 ? 0 : bottom - top + 1;
  }

  game::CubeSpawner* spawner = nullptr;
};

// One runtime per screen size: the scene is opened once and every board loaded in turn.
class ScreenLayoutTest : public BoardLayoutTest, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  // Every board the generator makes: 4 to 7 wide, 7 to 10 tall; level (w - 4) * 4 + (h - 7).
  static void UseEveryBoardSize() {
    std::vector<game::Level> levels;
    for (int w = 4; w <= 7; ++w) {
      for (int h = 7; h <= 10; ++h) {
        game::Level level;
        level.SetLayout(std::vector<std::string>(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.')));
        level.PlayerAllowedHeight = 4;
        levels.push_back(level);
      }
    }
    auto data = std::make_shared<game::LevelsData>();
    data->LoadLevels(levels);
    LevelLoader::Instance()->LevelsData = data;
  }

  // The cameras cut rather than glide, so that the frame after a switch is framed already.
  static void CutBetweenCameras() {
    for (engine::CameraBrain* brain : engine::FindObjectsOfType<engine::CameraBrain>()) brain->BlendTime = 0.0f;
  }

  // The start control pressed: play begins once the publisher allows it.
  void StartPlay() {
    engine::FindObjectOfType<game::MenuView>()->StartGame();
    ASSERT_TRUE(runtime.RunUntil([] { return !FindUiShown("PlayButton"); }, 2.0)) << "play did not start";
    Services::Publisher().ShowCrossPromotion();
    RenderFrame();
  }

  static bool FindUiShown(const char* name) {
    const engine::UiRect* rect = test::FindUi(name);
    return rect && rect->GetGameObject().ActiveInHierarchy();
  }

  // The named controls, the tile and the banner: each inside the picture, none on another.
  static std::vector<std::pair<std::string, Rect>> ExpectOverlaysLaidOut(const std::vector<const char*>& names,
                                                                         const Rect& whole) {
    std::vector<std::pair<std::string, Rect>> overlays;
    for (const char* name : names) overlays.emplace_back(name, ScreenRectOf(name));
    overlays.emplace_back("tile", ScreenRectOf(LocalPublisherSdk::kCrossPromotionTileName));
    overlays.emplace_back("banner", ScreenRectOf(LocalPublisherSdk::kBannerStripName));
    for (size_t i = 0; i < overlays.size(); ++i) {
      EXPECT_TRUE(Inside(overlays[i].second, whole, 0.0f)) << overlays[i].first << " " << Text(overlays[i].second);
      for (size_t j = i + 1; j < overlays.size(); ++j)
        EXPECT_FALSE(Overlap(overlays[i].second, overlays[j].second))
            << overlays[i].first << " " << Text(overlays[i].second) << " on " << overlays[j].first << " "
            << Text(overlays[j].second);
    }
    return overlays;
  }

  static void ExpectClearOf(const std::string& what, const Rect& rect,
                            const std::vector<std::pair<std::string, Rect>>& overlays, const Rect& whole) {
    EXPECT_TRUE(Inside(rect, whole, 0.0f)) << what << " " << Text(rect) << " reaches off the picture";
    for (const auto& [name, overlay] : overlays)
      EXPECT_FALSE(Overlap(rect, overlay)) << what << " " << Text(rect) << " under " << name << " " << Text(overlay);
  }
};

TEST_P(ScreenLayoutTest, TheBoardTheOfferAndTheHudNeverOverlap) {
  const ScreenCase& screen = GetParam();
  OpenGameScene();
  UseEveryBoardSize();
  CutBetweenCameras();
  UseScreen(screen);
  const game::CubeShapes shapes = game::ShapesFile::Load();
  const Rect whole{0.0f, 0.0f, static_cast<float>(screen.Width), static_cast<float>(screen.Height)};

  for (int n = 0; n < 16; ++n) {
    LoadLevel(n);
    RenderFrame();
    const game::Level& level = LevelLoader::CurrentLevel;
    SCOPED_TRACE(testing::Message() << screen.Name << ", board " << level.Width << " x " << level.Height);
    {
      SCOPED_TRACE("start menu");
      const auto overlays = ExpectOverlaysLaidOut(kMenuControls, whole);
      for (const auto& [name, rect] : SlotBounds()) ExpectClearOf(name, rect, overlays, whole);
    }
    StartPlay();
    SCOPED_TRACE("in play");
    const auto overlays = ExpectOverlaysLaidOut(kPlayControls, whole);
    const std::vector<std::pair<std::string, Rect>> slots = SlotBounds();
    for (const auto& [name, rect] : slots) ExpectClearOf(name, rect, overlays, whole);
    const auto groups = OfferEveryShape(shapes);
    for (const auto& [shape, group] : groups) {
      const Rect offer = OfferBounds(*group.Get());
      ExpectClearOf("offer " + shape, offer, overlays, whole);
      for (const auto& [name, rect] : slots)
        EXPECT_FALSE(Overlap(offer, rect)) << "offer " << shape << " " << Text(offer) << " on " << name << " "
                                           << Text(rect);
    }
    TakeBack(groups);
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& param) {
                           return std::string(param.param.Name);
                         });

TEST_F(BoardLayoutTest, TheNumbersOfARestingOfferAreReadableOnAPhone) {
  OpenGameScene();
  UseScreen(kScreens[1]);  // 540 x 960
  // The widest board makes the smallest cubes.
  game::LevelsData levels = game::LevelsFile::Load();
  int widest = 0;
  for (const int n : ShortestAndTallestBoardOfEveryWidth())
    if (levels.GetLevel(n)->Width == 7) widest = n;
  ASSERT_GT(widest, 0);
  LoadLevel(widest);
  // Offered once the level has started, as the start menu's control starts it: the menu,
  // and its control where the offer stands, are gone then.
  engine::FindObjectOfType<game::MenuView>()->StartGame();
  Storage::TutorialEnabled.Set(true);
  spawner->TutorialCubes = {game::CubeShape{"Single", {}}.TemplateName()};
  spawner->SpawnCube();
  // Long enough for the group to grow in and the loading curtain to lift.
  runtime.RunFor(1.0);
  RenderFrame();
  const game::PlayerCube& offered = *spawner->CurrentCube->LiveCubes().front();
  // Over the offer there is nothing light but the number itself.
  EXPECT_GE(DigitPixels(*offered.ValueText.Get()), 16) << "the offered cube's number, on a 7-wide board at 540 x 960";
}

}  // namespace
