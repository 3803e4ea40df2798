// Fitting to the screen: the screen classes, the cameras placed from their tables by class and
// board width on every level load, the per-class scale, and the background pieces stretched
// to the board's corners.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/virtual_camera.h"
#include "game/camera/aspect_ratio_camera_mover.h"
#include "game/camera/aspect_ratio_scaler.h"
#include "game/camera/board_space.h"
#include "game/camera/camera_offset.h"
#include "game/camera/resizable_bg.h"
#include "game/camera/screen_class.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/level_loader.h"
#include "game/util/korvex_platform_utils.h"
#include "game/util/screen.h"
#include "tests/game/main_scene_fixture.h"

namespace {

using game::AspectRatio;
using game::BoardSpace;
using game::ScreenClass;

// Compares component by component with an absolute tolerance of 1e-4. All three checks run even
// when one fails, and the label tells which piece or case was off.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// [SECTION] screen classes

struct ClassCase {
  // Becomes the last part of the test's name, so it may hold only letters and digits and no two
  // cases may share it.
  const char* Name;
  int Width;
  int Height;
  // RATIO_2_2 is also the answer for the sizes below that match no listed ratio, such as 1000 x
  // 1000, and it sorts into Tall.
  AspectRatio Ratio;
  ScreenClass Class;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ClassCase. Without it a failure would print the case as raw bytes.
void PrintTo(const ClassCase& c, std::ostream* out) { *out << c.Name; }

class ScreenClassTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ScreenClassTest, TheScreenSortsIntoItsClass) {
  const ClassCase& c = GetParam();
  // The ratio is checked apart from the class because several ratios share one class: a 3:5 screen
  // taken for 5:8 would still come out as Normal.
  EXPECT_EQ(game::KorvexPlatformUtils::GetAspectRatio(c.Width, c.Height), c.Ratio);
  EXPECT_EQ(game::ClassOf(game::KorvexPlatformUtils::GetAspectRatio(c.Width, c.Height)), c.Class);
}

// 9:16 is 1.777: within 0.03 of 1.77 up to 1.799, outside from 1.801 on.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenClassTest,
    ::testing::Values(ClassCase{"Phone9x16", 540, 960, AspectRatio::RATIO_9_16, ScreenClass::Normal},
                      ClassCase{"Phone3x5", 600, 1000, AspectRatio::RATIO_3_5, ScreenClass::Normal},
                      ClassCase{"Phone5x8", 1000, 1600, AspectRatio::RATIO_5_8, ScreenClass::Normal},
                      ClassCase{"JustInside9x16", 1000, 1799, AspectRatio::RATIO_9_16, ScreenClass::Normal},
                      ClassCase{"JustOutside9x16", 1000, 1801, AspectRatio::RATIO_2_2, ScreenClass::Tall},
                      ClassCase{"Tablet3x4", 1536, 2048, AspectRatio::RATIO_3_4, ScreenClass::Tablet},
                      ClassCase{"Tablet2x3", 1000, 1500, AspectRatio::RATIO_2_3, ScreenClass::Tablet},
                      ClassCase{"IpadPro11", 1668, 2388, AspectRatio::RATIO_IPADPRO11, ScreenClass::Tablet},
                      ClassCase{"TallPhone19x5x9", 1080, 2340, AspectRatio::RATIO_19x5_9, ScreenClass::Tall},
                      ClassCase{"TallPhone20x9", 1440, 3200, AspectRatio::RATIO_20_9, ScreenClass::Tall},
                      ClassCase{"UnknownSquare", 1000, 1000, AspectRatio::RATIO_2_2, ScreenClass::Tall},
                      ClassCase{"UnknownLandscape", 1920, 1080, AspectRatio::RATIO_2_2, ScreenClass::Tall}),
    [](const ::testing::TestParamInfo<ClassCase>& param) { return std::string(param.param.Name); });

// [SECTION] cameras, scale and background on a board

class ScreenFittingTest : public test::GameServicesTest {
 protected:
  // The screen size is static and outlives the test. Resetting it matters to the tests that set no
  // size of their own and expect the Normal table, such as the one with the 8-wide board.
  ~ScreenFittingTest() override { game::Screen::SetSize(game::Screen::kDefaultWidth, game::Screen::kDefaultHeight); }

  // A level of this size is current, as a level load leaves it.
  static void UseBoard(int width, int height, int playerRows) {
    game::Level level;
    level.Initialize(width, height, playerRows);
    // Only the static current level is set; no event is sent. A test must still invoke
    // OnLevelLoaded, or call Move() or ResizeBG(), for anything to be placed.
    game::LevelLoader::CurrentLevel = level;
  }

  // Distinct entries, so that a wrong class or a wrong width shows: class digit in y, width in z.
  static std::vector<glm::vec3> Table(float classDigit) {
    std::vector<glm::vec3> table;
    // One entry for each width from 4 to 7, so width w is at index w - 4: Table(2) holds (99, 20,
    // -7) for a 7-wide board. The x of 99 appears in no expected position, so a camera that took
    // its x from the table would fail.
    for (int w = 4; w <= 7; ++w) table.push_back({99.0f, 10.0f * classDigit, static_cast<float>(-w)});
    return table;
  }

  // The three tables differ only in y: 10, 20 or 30 tells which class was used. They are filled
  // after the component is added, so the camera can be checked only once a later level load or
  // Move() has read them.
  static game::CameraOffset& NewPlacedCamera() {
    engine::GameObject& object = engine::NewObject("GameCamera");
    object.AddComponent<engine::VirtualCamera>();
    auto& offset = object.AddComponent<game::CameraOffset>();
    offset.RatiosNormal = Table(1.0f);
    offset.RatiosTablet = Table(2.0f);
    offset.RatiosTall = Table(3.0f);
    return offset;
  }
};

struct OffsetCase {
  const char* Name;
  int ScreenWidth;
  int ScreenHeight;
  int BoardWidth;
  // The y names the class table and the z the width entry, while the x comes from the board
  // itself.
  glm::vec3 Expected;  // board space
};
void PrintTo(const OffsetCase& c, std::ostream* out) { *out << c.Name; }

class CameraOffsetTest : public ScreenFittingTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(CameraOffsetTest, ALevelLoadPlacesTheCameraOverTheBoardFromItsClassTable) {
  const OffsetCase& c = GetParam();
  game::CameraOffset& offset = NewPlacedCamera();
  // The screen and the board must both be set before the event, since the camera picks its table
  // by the one and its entry by the other when the event arrives.
  game::Screen::SetSize(c.ScreenWidth, c.ScreenHeight);
  UseBoard(c.BoardWidth, 10, 5);
  // The camera is reached only through the event here, so this also shows that it listens to level
  // loads without a call to Move().
  game::GMgr::OnLevelLoaded.Invoke();
  ExpectNear(BoardSpace::FromWorld(offset.GetTransform().Position()), c.Expected, c.Name);
}

// x is the middle of the board's corners (Width + 0.5 in board space); y, z the entry Width - 4.
INSTANTIATE_TEST_SUITE_P(Boards, CameraOffsetTest,
                         ::testing::Values(OffsetCase{"NormalFiveWide", 1080, 1920, 5, {5.5f, 10.0f, -5.0f}},
                                           OffsetCase{"NormalFourWide", 1080, 1920, 4, {4.5f, 10.0f, -4.0f}},
                                           OffsetCase{"TabletSevenWide", 1536, 2048, 7, {7.5f, 20.0f, -7.0f}},
                                           OffsetCase{"TallSixWide", 1080, 2340, 6, {6.5f, 30.0f, -6.0f}},
                                           OffsetCase{"UnknownRatioIsTall", 1000, 1000, 5, {5.5f, 30.0f, -5.0f}}),
                         [](const ::testing::TestParamInfo<OffsetCase>& param) { return std::string(param.param.Name); });

TEST_F(ScreenFittingTest, ABoardWiderThanTheTableIsReportedAndGetsTheWidestEntry) {
  game::CameraOffset& offset = NewPlacedCamera();
  // Width 8 asks for index 4 in a table that ends at 3. The last entry gives y and z, but x still
  // follows the real width: 8 + 0.5. The y of 10 comes from the default screen being Normal.
  UseBoard(8, 10, 5);
  offset.Move();
  ExpectNear(BoardSpace::FromWorld(offset.GetTransform().Position()), {8.5f, 10.0f, -7.0f}, "an 8-wide board");
  EXPECT_TRUE(log.Contains("no entry for a board 8 wide"));
}

TEST_F(ScreenFittingTest, ABoardNarrowerThanFourTakesTheFirstEntryQuietly) {
  game::CameraOffset& offset = NewPlacedCamera();
  // Width 3 would give index -1, so the first entry is used, with x at 3 + 0.5. Unlike a board
  // that is too wide, this is not logged.
  UseBoard(3, 10, 5);
  offset.Move();
  ExpectNear(BoardSpace::FromWorld(offset.GetTransform().Position()), {3.5f, 10.0f, -4.0f}, "a 3-wide board");
  EXPECT_FALSE(log.Contains("CameraOffset"));
}

TEST_F(ScreenFittingTest, ADestroyedCameraNoLongerAnswersLevelLoads) {
  game::CameraOffset& offset = NewPlacedCamera();
  engine::Destroy(offset.GetGameObject());
  // The frame lets the destruction finish before the event is sent. The offset reference must not
  // be used from here on.
  runtime.RunFrames(1);
  UseBoard(5, 10, 5);
  // A camera still subscribed would be called here after its destruction, so it has to leave the
  // event when it goes.
  game::GMgr::OnLevelLoaded.Invoke();
  EXPECT_FALSE(log.Contains("CameraOffset"));
}

struct ClassValuesCase {
  const char* Name;
  int ScreenWidth;
  int ScreenHeight;
  // One factor for all three axes: the test compares the local scale with a vector of this value
  // repeated.
  float Scale;
  // In board space. The menu camera has no field of its own: its expected position is this one
  // with x negated.
  glm::vec3 GamePosition;
};
void PrintTo(const ClassValuesCase& c, std::ostream* out) { *out << c.Name; }

class ClassValuesTest : public ScreenFittingTest, public ::testing::WithParamInterface<ClassValuesCase> {};

TEST_P(ClassValuesTest, TheScalerAndTheMoverTakeTheValuesOfTheScreensClass) {
  const ClassValuesCase& c = GetParam();
  // Set before the components are added, so they meet the case's screen whenever they first read
  // it.
  game::Screen::SetSize(c.ScreenWidth, c.ScreenHeight);
  auto& scaler = engine::NewObject("Scaled").AddComponent<game::AspectRatioScaler>();
  scaler.RATIO_NORMAL = 1.1f;
  scaler.RATIO_TABLETS = 0.8f;
  scaler.RATIO_TALL = 1.3f;
  // The scaler gets no direct call. Its three values are set after it is added, and one frame is
  // enough for it to apply the right one.
  runtime.RunFrames(1);
  ExpectNear(scaler.GetTransform().LocalScale(), glm::vec3(c.Scale), "scale");

  auto& game = engine::NewObject("Game").AddComponent<engine::VirtualCamera>();
  auto& menu = engine::NewObject("Menu").AddComponent<engine::VirtualCamera>();
  auto& mover = engine::NewObject("Mover").AddComponent<game::AspectRatioCameraMover>();
  mover.GameCamera = &game;
  mover.MenuCamera = &menu;
  // The number tells the class and the sign of x tells the camera: on a tablet the game camera
  // goes to (2, 2, 2) and the menu camera to (-2, 2, 2). Swapped cameras or a wrong class
  // therefore fail.
  mover.RatioNormalGameCamPos = {1, 1, 1};
  mover.RatioTabletsGameCamPos = {2, 2, 2};
  mover.RatioTallGameCamPos = {3, 3, 3};
  mover.RatioNormalMenuCamPos = {-1, 1, 1};
  mover.RatioTabletsMenuCamPos = {-2, 2, 2};
  mover.RatioTallMenuCamPos = {-3, 3, 3};
  mover.Move();
  ExpectNear(BoardSpace::FromWorld(game.GetTransform().Position()), c.GamePosition, "game camera");
  const glm::vec3 menuPosition{-c.GamePosition.x, c.GamePosition.y, c.GamePosition.z};
  ExpectNear(BoardSpace::FromWorld(menu.GetTransform().Position()), menuPosition, "menu camera");
}

// Landscape repeats the Tall values on purpose: 1920 x 1080 matches no listed ratio, and such
// screens count as Tall.
INSTANTIATE_TEST_SUITE_P(Classes, ClassValuesTest,
                         ::testing::Values(ClassValuesCase{"Normal", 540, 960, 1.1f, {1, 1, 1}},
                                           ClassValuesCase{"Tablet", 1536, 2048, 0.8f, {2, 2, 2}},
                                           ClassValuesCase{"Tall", 1440, 3200, 1.3f, {3, 3, 3}},
                                           ClassValuesCase{"Landscape", 1920, 1080, 1.3f, {3, 3, 3}}),
                         [](const ::testing::TestParamInfo<ClassValuesCase>& param) {
                           return std::string(param.param.Name);
                         });

// [SECTION] the background

class ResizableBgTest : public ScreenFittingTest {
 protected:
  // Makes a child of the background, stores it in the given slot and returns it so the caller can
  // give it a starting position or scale. Needs bg to be set, because it becomes the parent.
  engine::Transform& Piece(const char* name, engine::Ref<engine::Transform>& slot) {
    engine::GameObject& object = engine::NewObject(name);
    object.GetTransform().SetParent(&bg->GetTransform());
    slot = &object.GetTransform();
    return object.GetTransform();
  }

  void SetUpPieces(bool withScenery) {
    bg = &engine::NewObject("Background").AddComponent<game::ResizableBG>();
    Piece("LeftBorder", bg->LeftBorder);
    Piece("RightBorder", bg->RightBorder);
    // Starts away from its place, so that the expected board position (0, 0, 0) can only come from
    // the resize.
    Piece("PlayerGround", bg->PlayerGround).SetLocalPosition({3.0f, 3.0f, 3.0f});
    Piece("EnemyGround", bg->EnemyGround);
    // An uneven scale that the resize must leave alone; with the default scale a pole wrongly set
    // to 1 would go unnoticed.
    Piece("FinishLeftPole", bg->FinishLeftPole).SetLocalScale({2.0f, 3.0f, 4.0f});
    Piece("FinishRightPole", bg->FinishRightPole);
    Piece("FinishPanel", bg->FinishPanel);
    Piece("TopBorder", bg->TopBorder);
    Piece("BottomBorder", bg->BottomBorder);
    // Without scenery TopBG, LeftBG and RightBG stay empty references, as on a background that has
    // none.
    if (!withScenery) return;
    Piece("TopBG", bg->TopBG);
    Piece("LeftBG", bg->LeftBG);
    Piece("RightBG", bg->RightBG);
  }

  // Reads the world position, so the result does not depend on the parent. The reference must not
  // be empty.
  static glm::vec3 Board(const engine::Ref<engine::Transform>& piece) {
    return BoardSpace::FromWorld(piece->Position());
  }

  // Null until SetUpPieces runs, which each test has to call first. It points at a component of a
  // scene object and is not owned here.
  game::ResizableBG* bg = nullptr;
};

TEST_F(ResizableBgTest, ASixByNineBoardGetsItsGroundsBordersAndFinishLine) {
  SetUpPieces(true);
  UseBoard(6, 9, 5);
  bg->ResizeBG();
  // The corners: (0.5, 0, 0), (12.5, 0, 0), (0.5, 0, 18), (12.5, 0, 18).
  ExpectNear(Board(bg->EnemyGround), {0.5f, 0.0f, 18.0f}, "enemy ground");
  // Six columns by the rows left to the enemy: 9 rows less the player's 5 make 4. The player's
  // ground below gets the other 5.
  ExpectNear(bg->EnemyGround->LocalScale(), {6.0f, 1.0f, 4.0f}, "enemy ground scale");
  ExpectNear(Board(bg->PlayerGround), {0.0f, 0.0f, 0.0f}, "player ground");
  ExpectNear(bg->PlayerGround->LocalScale(), {6.0f, 1.0f, 5.0f}, "player ground scale");
  // The side borders stand halfway along the board, at 18 / 2 = 9, and stretch in z by its 9 rows.
  ExpectNear(Board(bg->LeftBorder), {0.5f, 0.0f, 9.0f}, "left border");
  ExpectNear(bg->LeftBorder->LocalScale(), {1.0f, 1.0f, 9.0f}, "left border scale");
  ExpectNear(Board(bg->RightBorder), {12.5f, 0.0f, 9.0f}, "right border");
  ExpectNear(bg->RightBorder->LocalScale(), {1.0f, 1.0f, 9.0f}, "right border scale");
  ExpectNear(Board(bg->TopBorder), {6.5f, 0.0f, 18.0f}, "far border");
  // The far border is centred between the corners, at (0.5 + 12.5) / 2 = 6.5. Its x scale is 6.5
  // too, half a unit more than the plain 6 of the finish panel.
  ExpectNear(bg->TopBorder->LocalScale(), {6.5f, 1.0f, 1.0f}, "far border scale");
  ExpectNear(Board(bg->BottomBorder), {6.5f, 0.0f, 0.0f}, "near border");
  ExpectNear(Board(bg->FinishLeftPole), {0.5f, 0.0f, 18.0f}, "left pole");
  ExpectNear(bg->FinishLeftPole->LocalScale(), {2.0f, 3.0f, 4.0f}, "left pole keeps its scale");
  ExpectNear(Board(bg->FinishRightPole), {12.5f, 0.0f, 18.0f}, "right pole");
  ExpectNear(Board(bg->FinishPanel), {6.5f, 0.0f, 18.0f}, "finish panel");
  ExpectNear(bg->FinishPanel->LocalScale(), {6.0f, 1.0f, 1.0f}, "finish panel scale");
  // All three scenery pieces go to the far edge, z = 18: one at its middle and one at each corner.
  ExpectNear(Board(bg->TopBG), {6.5f, 0.0f, 18.0f}, "scenery beyond");
  ExpectNear(Board(bg->LeftBG), {0.5f, 0.0f, 18.0f}, "scenery left");
  ExpectNear(Board(bg->RightBG), {12.5f, 0.0f, 18.0f}, "scenery right");
}

TEST_F(ResizableBgTest, EmptySceneryPiecesAreSkipped) {
  SetUpPieces(false);
  UseBoard(5, 10, 5);
  bg->ResizeBG();
  ExpectNear(Board(bg->EnemyGround), {0.5f, 0.0f, 20.0f}, "enemy ground");
  // Ten rows less the player's 5 leave 5 for the enemy, and the far edge is at 2 * 10 = 20.
  ExpectNear(bg->EnemyGround->LocalScale(), {5.0f, 1.0f, 5.0f}, "enemy ground scale");
  EXPECT_FALSE(bg->TopBG);
  // Any error logged during the test fails it, whatever its source, so an empty piece must be
  // passed over silently.
  for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.Level, engine::LogLevel::Error) << line.Text;
}

// The offer stands under the middle of the board of the level being played.
class BackgroundInGameTest : public test::MainSceneTest {};

TEST_F(BackgroundInGameTest, TheOfferIsCentredUnderTheBoard) {
  PlayBoard(std::vector<std::string>(8, "......"), 4);
  // This background has no pieces at all, so the resize has to cope with every slot empty and
  // still move the offer.
  auto& bg = engine::NewObject("Background").AddComponent<game::ResizableBG>();
  engine::Transform& rest = *Spawner().RestPoint.Get();
  // Pushed off to one side first, so that the check sees the resize move it. Only x is changed,
  // since y and z have to come through the resize untouched.
  rest.SetPosition({-7.0f, rest.Position().y, rest.Position().z});
  const glm::vec3 before = rest.Position();
  bg.ResizeBG();
  // Six columns at world x 0..10: the middle is 5.
  ExpectNear(rest.Position(), {5.0f, before.y, before.z}, "rest point");
}

}  // namespace
