// The themes in the real game scene: which background each level stands in (the themes in
// turn, the bonus background on bonus levels, the first theme for every level when
// LevelsPerTheme is 0), exactly one background however often a level loads, the developer's
// theme pick, the sky it gives the camera, the fit to the board's corners, the rainbow of the
// bonus borders, and what the scenery costs a frame.

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/camera/material_rainbow_shifter.h"
#include "game/camera/resizable_bg.h"
#include "game/camera/theme_changer.h"
#include "game/camera/themes_file.h"
#include "game/gameflow/g_mgr.h"
#include "game/scenes/scenery_templates.h"
#include "support/allocation_counter.h"
#include "tests/game/main_scene_fixture.h"

namespace {

using game::LevelLoader;
using game::ResizableBG;
using game::SceneryTemplates;
using game::Storage;
using game::ThemeChanger;

// Tests call OpenGame first, then Load for a level, and read the result from the changer's
// CurrentBG. The other helpers use Changer() without a null check, so they depend on that order.
class ThemeTest : public test::MainSceneTest {
 protected:
  void OpenGame() {
    ASSERT_TRUE(runtime.GetScenes().LoadSceneNow(game::kMainSceneName, runtime.GetWorld()));
    // Waits for the first background as well as the changer, so tests can dereference CurrentBG at
    // once.
    ASSERT_TRUE(runtime.RunUntil([] { return Changer() && Changer()->CurrentBG; }, 3.0));
  }
  // Searches the scene on each call and gives null while there is no changer, which is what
  // OpenGame's wait relies on.
  static ThemeChanger* Changer() { return engine::FindObjectOfType<ThemeChanger>(); }
  // A level load as the game makes one, straight through the loader.
  static void Load(int level) {
    // The stored number has to match the level being loaded, because GetBGIndex follows
    // LevelTotal: the wrap test below changes the index by setting it alone, without a load.
    Storage::LevelTotal.Set(level);
    LevelLoader::Instance()->LoadLevel(level);
  }
  // Gives an empty string when no background stands, so a comparison with a theme's name fails
  // instead of crashing.
  static std::string Shown() {
    const engine::GameObject* background = Changer()->CurrentBG.Get();
    return background ? background->Name() : "";
  }
  // With includeHidden a replaced background still counts until it is destroyed; without it, only
  // those showing do.
  static size_t Backgrounds(bool includeHidden) {
    return engine::FindObjectsOfType<ResizableBG>(includeHidden).size();
  }
  // Builds the expected name from the shipped file's entry. at() throws on an index outside the
  // list.
  static std::string Theme(int index) { return SceneryTemplates::BackgroundName(themes.Backgrounds.at(index)); }

  // Read once and shared by the tests, which take their expected names, skies and rainbow speed
  // from it.
  static inline const game::Themes themes = game::ThemesFile::Load();
};

// [SECTION] which background

struct LevelCase {
  const char* Name;
  // Counted from 0, so the last level of each five, such as 4, 9 or 19, is the bonus one.
  int Level;
  // Into the shipped themes (Lagoon, Meadow, Desert, Glacier); -1 for the bonus background.
  int Theme;
};

void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.Name; }

class ThemeByLevelTest : public ThemeTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(ThemeByLevelTest, TheLevelStandsInItsTheme) {
  OpenGame();
  Load(GetParam().Level);
  EXPECT_EQ(Shown(), GetParam().Theme < 0 ? SceneryTemplates::kBonusBackground : Theme(GetParam().Theme));
  // The index is not compared on a bonus level, since it still names an ordinary theme there:
  // level 4 gives 4 / 5 = 0, not -1.
  if (GetParam().Theme >= 0) {
    EXPECT_EQ(Changer()->GetBGIndex(), GetParam().Theme);
  }
}

// The theme is level / 5, wrapped at four themes: level 15 gives 3, while level 20 gives 4 and so
// wraps to 0. The rows sit on both sides of each kind of change.
const LevelCase kLevels[] = {
    {"FirstLevel", 0, 0},          {"LastNormalLevelOfTheFirstTheme", 3, 0}, {"FirstBonusLevel", 4, -1},
    {"BackToTheThemesAfterIt", 5, 1}, {"SecondBonusLevel", 9, -1},           {"ThirdTheme", 10, 2},
    {"FourthTheme", 15, 3},          {"LastBonusLevelOfTheRound", 19, -1},     {"TheFirstThemeAgain", 20, 0},
};

INSTANTIATE_TEST_SUITE_P(Levels, ThemeByLevelTest, testing::ValuesIn(kLevels),
                         [](const testing::TestParamInfo<LevelCase>& param) { return std::string(param.param.Name); });

TEST_F(ThemeTest, TheThemeIndexTurnsEveryLevelsPerThemeAndWrapsRound) {
  OpenGame();
  ThemeChanger& changer = *Changer();
  // The names can be made up, because this test only asks for the index and never loads a level.
  changer.BGs = {"A", "B", "C"};
  struct Case {
    int LevelsPerTheme;
    int Level;
    int Index;
  };
  // Three themes of five levels: 0-4, 5-9, 10-14, then the first again.
  const Case cases[] = {{5, 0, 0},  {5, 4, 0},  {5, 5, 1},  {5, 9, 1},  {5, 10, 2}, {5, 14, 2},
                        {5, 15, 0}, {5, 19, 0}, {1, 7, 1},  {0, 0, 0},  {0, 14, 0}, {0, 2147483647, 0},
                        {5, 2147483647, 1}};
  // The index is level / LevelsPerTheme modulo the number of themes: 7 / 1 = 7 gives 1 of three.
  // The largest int gives 429496729, which leaves 1. LevelsPerTheme 0 must give 0 without being
  // used as a divisor.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.LevelsPerTheme << " levels per theme, level " << c.Level);
    changer.LevelsPerTheme = c.LevelsPerTheme;
    Storage::LevelTotal.Set(c.Level);
    EXPECT_EQ(changer.GetBGIndex(), c.Index);
  }
  // An empty list would make the wrap a modulo by zero, so it needs an answer of its own.
  changer.BGs.clear();
  EXPECT_EQ(changer.GetBGIndex(), 0) << "no themes at all";
}

TEST_F(ThemeTest, WithLevelsPerThemeZeroEveryNormalLevelUsesTheFirstTheme) {
  OpenGame();
  Changer()->LevelsPerTheme = 0;
  // With five levels per theme, levels 5, 7 and 12 would stand in themes 1, 1 and 2, so they show
  // that the setting has taken effect. None of the five is a bonus level.
  for (const int level : {0, 5, 7, 12, 23}) {
    Load(level);
    EXPECT_EQ(Shown(), Theme(0)) << "level " << level;
  }
  Load(9);
  EXPECT_EQ(Shown(), SceneryTemplates::kBonusBackground) << "a bonus level keeps its own";
}

TEST_F(ThemeTest, LoadingALevelAgainLeavesExactlyOneBackground) {
  OpenGame();
  Load(2);
  Load(2);
  EXPECT_EQ(Backgrounds(false), 1u) << "the one replaced is hidden at once";
  // Destruction waits for the end of the frame, so one frame has to pass before hidden backgrounds
  // are counted too.
  runtime.RunFrames(1);
  EXPECT_EQ(Backgrounds(true), 1u) << "and gone at the end of the frame";
  // The game's own reload, behind the loading curtain.
  game::GMgr::Instance()->RestartLevel();
  runtime.RunFor(1.0);
  game::GMgr::Instance()->RestartLevel();
  runtime.RunFor(1.0);
  EXPECT_EQ(Backgrounds(true), 1u);
  // Level 2 belongs to the first theme, 2 / 5 = 0, and restarting must not move it to another.
  EXPECT_EQ(Shown(), Theme(0));
}

TEST_F(ThemeTest, WithoutThemesNoBackgroundIsPlaced) {
  OpenGame();
  Changer()->BGs.clear();
  Load(1);
  // Lets the background placed by OpenGame really go; until then it could still be counted as a
  // hidden one.
  runtime.RunFrames(1);
  EXPECT_EQ(Changer()->CurrentBG.Get(), nullptr);
  EXPECT_EQ(Backgrounds(true), 0u);
  Load(4);
  EXPECT_EQ(Backgrounds(true), 0u) << "not even on a bonus level";
}

TEST_F(ThemeTest, TheDeveloperPicksAnyThemeAndOnlyThemesThatExist) {
  OpenGame();
  // Level 0 by itself would show theme 0, so seeing theme 2 proves that the pick overrides the
  // level.
  Changer()->DebugLoadBG(2);
  EXPECT_EQ(Shown(), Theme(2)) << "on level 0";
  // The two indices just outside the four themes, 0 to 3. A refused pick must keep the background
  // that stands.
  for (const int missing : {-1, 4}) {
    // Cleared on each pass, so the message found below belongs to this index and not to the one
    // before.
    log.Clear();
    Changer()->DebugLoadBG(missing);
    EXPECT_EQ(Shown(), Theme(2)) << missing;
    EXPECT_TRUE(log.Contains("DebugLoadBG: there is no theme")) << missing;
  }
  runtime.RunFrames(1);
  EXPECT_EQ(Backgrounds(true), 1u);
}

TEST_F(ThemeTest, EachBackgroundGivesTheCameraItsSky) {
  OpenGame();
  // The same camera is kept across all three loads, so each load must overwrite the sky left by
  // the one before.
  const engine::Camera& camera = *engine::Camera::Main();
  for (const int level : {0, 4, 5}) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    Load(level);
    // Level 4 is the bonus level; 0 and 5 give themes 0 and 1.
    const game::ThemeLook& look = level == 4 ? themes.Bonus : themes.Backgrounds[static_cast<size_t>(level / 5)];
    EXPECT_TRUE(camera.UseBackgroundGradient);
    EXPECT_EQ(camera.ClearColor, look.SkyTop);
    EXPECT_EQ(camera.BackgroundBottomColor, look.SkyBottom);
  }
}

// [SECTION] the fit

// A 6 x 9 board with 5 player rows: the corners (0.5, 0, 0), (12.5, 0, 0), (0.5, 0, 18),
// (12.5, 0, 18), the middle 6.5.
TEST_F(ThemeTest, TheBackgroundFitsTheBoardsCornersAndSize) {
  // Nine rows of six free cells. A cell is two units wide, so the board spans 12 by 18 units, and
  // 9 - 5 leaves 4 enemy rows.
  PlayBoard(std::vector<std::string>(9, "......"), 5);
  const engine::GameObject& root = *Changer()->CurrentBG.Get();
  const ResizableBG& fit = *root.GetComponent<ResizableBG>();
  // BoardPoint is in the background root's own space, not the world's. Transform refers to the
  // component's own field, so the background must stay alive while the table is used.
  struct Piece {
    const char* Name;
    const engine::Ref<engine::Transform>& Transform;
    glm::vec3 BoardPoint;
    glm::vec3 Scale;
  };
  // Only a marker: the check further down replaces it with a scale of 1, the size a piece has when
  // the fit does not touch it.
  const glm::vec3 same{-1.0f};  // a scale the fit leaves alone
  // Side borders stretch along z by the 9 rows, and the grounds by columns and rows, 6 by 5 and 6
  // by 4. The top and bottom borders take 6.5, half a unit more than the columns.
  const Piece pieces[] = {
      {"LeftBorder", fit.LeftBorder, {0.5f, 0.0f, 9.0f}, {1.0f, 1.0f, 9.0f}},
      {"RightBorder", fit.RightBorder, {12.5f, 0.0f, 9.0f}, {1.0f, 1.0f, 9.0f}},
      {"TopBorder", fit.TopBorder, {6.5f, 0.0f, 18.0f}, {6.5f, 1.0f, 1.0f}},
      {"BottomBorder", fit.BottomBorder, {6.5f, 0.0f, 0.0f}, {6.5f, 1.0f, 1.0f}},
      {"PlayerGround", fit.PlayerGround, {0.5f, 0.0f, 0.0f}, {6.0f, 1.0f, 5.0f}},
      {"EnemyGround", fit.EnemyGround, {0.5f, 0.0f, 18.0f}, {6.0f, 1.0f, 4.0f}},
      {"FinishLeftPole", fit.FinishLeftPole, {0.5f, 0.0f, 18.0f}, same},
      {"FinishRightPole", fit.FinishRightPole, {12.5f, 0.0f, 18.0f}, same},
      {"FinishPanel", fit.FinishPanel, {6.5f, 0.0f, 18.0f}, {6.0f, 1.0f, 1.0f}},
      {"TopBG", fit.TopBG, {6.5f, 0.0f, 18.0f}, same},
      {"LeftBG", fit.LeftBG, {0.5f, 0.0f, 18.0f}, same},
      {"RightBG", fit.RightBG, {12.5f, 0.0f, 18.0f}, same},
  };
  for (const Piece& piece : pieces) {
    SCOPED_TRACE(piece.Name);
    ASSERT_TRUE(piece.Transform);
    // Brings the world position back into the root's space, so the expected points hold wherever
    // the root stands.
    const glm::vec3 at = root.GetTransform().InverseTransformPoint(piece.Transform->Position());
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(at[axis], piece.BoardPoint[axis], 1e-4f) << "axis " << axis;
    EXPECT_EQ(piece.Transform->LocalScale(), piece.Scale == same ? glm::vec3(1.0f) : piece.Scale);
  }
  // Its board point is (0.5, 0, 0) while its local position is zero, so the half unit comes from
  // its parent and not from the piece.
  EXPECT_EQ(fit.PlayerGround->LocalPosition(), glm::vec3(0.0f));
  // Board space meets the real board: the enemy ground's corner is the far-left slot's outer
  // corner, and the offer rests under the middle column.
  const glm::vec3 farLeftSlot = SlotAt(0, 8).GetTransform().Position();
  EXPECT_EQ(fit.EnemyGround->Position(), farLeftSlot + glm::vec3(-1.0f, 0.0f, 1.0f));
  // The middle is 6 units right of the board's left edge; with the first column at x 0 that edge
  // is at -1, which gives 5.
  EXPECT_FLOAT_EQ(Spawner().RestPoint->Position().x, 5.0f);
}

TEST_F(ThemeTest, PiecesLeftEmptyAreSkipped) {
  OpenGame();
  engine::GameObject& bare = engine::NewObject("BareBackground");
  auto& fit = bare.AddComponent<ResizableBG>();
  engine::GameObject& border = engine::NewObject("LeftBorder", &bare.GetTransform());
  // Just this one reference is set; the fit has to step over all the others.
  fit.LeftBorder = &border.GetTransform();
  log.Clear();
  fit.ResizeBG();
  EXPECT_EQ(border.GetTransform().LocalScale().z, static_cast<float>(LevelLoader::CurrentLevel.Height));
  // Leaves out the first letter to match both "Error" and "error".
  EXPECT_FALSE(log.Contains("rror"));
}

// [SECTION] the rainbow and the cost

TEST_F(ThemeTest, TheBonusBordersCycleTheirHueTogether) {
  OpenGame();
  Load(4);
  const ResizableBG& fit = *Changer()->CurrentBG->GetComponent<ResizableBG>();
  const auto* left = fit.LeftBorder->GetGameObject().GetComponent<engine::MeshRenderer>();
  const auto* right = fit.RightBorder->GetGameObject().GetComponent<engine::MeshRenderer>();
  // Sharing one material is what keeps the two borders in step, and it lets the left one stand for
  // both below.
  ASSERT_EQ(left->GetMaterial(), right->GetMaterial()) << "one material, one colour";
  const engine::Color before = left->GetMaterial()->BaseColor;
  runtime.RunFor(1.0);
  float h0 = 0, s0 = 0, v0 = 0, h1 = 0, s1 = 0, v1 = 0;
  engine::Color::RGBToHSV(before, h0, s0, v0);
  engine::Color::RGBToHSV(left->GetMaterial()->BaseColor, h1, s1, v1);
  // Hue runs from 0 to 1 and wraps, so taking off the floor gives the forward turn: from 0.9 to
  // 0.1 is -0.8 + 1 = 0.2. Whole turns would not show, so the speed has to stay below 1 for this
  // check.
  const float turned = h1 - h0 - std::floor(h1 - h0);
  EXPECT_NEAR(turned, themes.BonusRainbowSpeed, 0.02f) << "Speed turns a second";
  EXPECT_NEAR(s1, s0, 1e-3f);
  EXPECT_NEAR(v1, v0, 1e-3f);
  Load(5);
  EXPECT_EQ(engine::FindObjectsOfType<game::MaterialRainbowShifter>().size(), 0u) << "only on the bonus background";
}

TEST_F(ThemeTest, TheSceneryIsAFewDozenDrawsAndASteadyFrameAllocatesNothing) {
  OpenGame();
  // One level from each of the four themes, then the bonus level.
  for (const int level : {0, 5, 10, 15, 4}) {
    Load(level);
    // Lets the new background settle first, so that one-off allocations after the load stay out of
    // the count.
    runtime.RunFor(1.0);
    const std::vector<engine::MeshRenderer*> renderers =
        Changer()->CurrentBG->GetComponentsInChildren<engine::MeshRenderer>();
    // A batch here is a distinct pair of mesh and material; renderers that share both count once.
    std::set<std::pair<const engine::Mesh*, const engine::Material*>> batches;
    size_t triangles = 0;
    for (const engine::MeshRenderer* renderer : renderers) {
      batches.insert({renderer->GetMesh().get(), renderer->GetMaterial().get()});
      triangles += renderer->GetMesh()->Indices().size() / 3;
      EXPECT_FALSE(renderer->CastShadows) << renderer->GetGameObject().Name();
    }
    std::printf("%s: %zu renderers in %zu batches, %zu triangles\n", Shown().c_str(), renderers.size(), batches.size(),
                triangles);
    EXPECT_LE(renderers.size(), 30u) << Shown();
    EXPECT_LE(batches.size(), 24u) << Shown();
    // Counting begins where this object is made, so it must come after the set and the printing,
    // which allocate themselves.
    const test::CountAllocations allocations;
    runtime.RunFrames(120);
    EXPECT_EQ(allocations.Count(), 0u) << Shown() << ": its props move on their own every frame";
  }
}

}  // namespace

// The shifter alone: hue forward by Speed turns a second, round past 1, everything else kept.
namespace {

class RainbowShifterTest : public test::RuntimeTest {};

TEST_F(RainbowShifterTest, TurnsTheHueAndKeepsSaturationBrightnessAndAlpha) {
  struct Case {
    const char* Name;
    engine::Color From;
    float Speed;
    float Seconds;
    engine::Color To;
  };
  // Red has hue 0, and 0.5 turns a second for 0.5 s makes 0.25, a yellow-green. The second colour
  // starts at 330 degrees, or 0.917; adding 0.25 gives 1.167, which wraps to 0.167, yellow.
  const Case cases[] = {
      {"red a quarter round", {1.0f, 0.0f, 0.0f, 1.0f}, 0.5f, 0.5f, {0.5f, 1.0f, 0.0f, 1.0f}},
      {"round past red to yellow", {1.0f, 0.0f, 0.5f, 0.5f}, 0.25f, 1.0f, {1.0f, 1.0f, 0.0f, 0.5f}},
      {"over-bright stays over-bright", {2.0f, 0.0f, 0.0f, 1.0f}, 1.0f / 3.0f, 1.0f, {0.0f, 2.0f, 0.0f, 1.0f}},
      {"grey has no hue to turn", {0.4f, 0.4f, 0.4f, 1.0f}, 1.0f, 0.5f, {0.4f, 0.4f, 0.4f, 1.0f}},
      {"no speed, no change", {0.2f, 0.5f, 0.9f, 1.0f}, 0.0f, 1.0f, {0.2f, 0.5f, 0.9f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto& shifter = engine::NewObject("Rainbow").AddComponent<game::MaterialRainbowShifter>();
    // A new material for each case, since the shifter changes its colour in place.
    shifter.Mat = engine::Material::Make(c.From);
    shifter.Speed = c.Speed;
    // Turns seconds into frames at 60 a second; the added 0.5 rounds to the nearest, so 0.5 s
    // gives 30 frames.
    runtime.RunFrames(static_cast<int>(c.Seconds * 60.0f + 0.5f));
    const engine::Color got = shifter.Mat->BaseColor;
    EXPECT_NEAR(got.r, c.To.r, 0.02f);
    EXPECT_NEAR(got.g, c.To.g, 0.02f);
    EXPECT_NEAR(got.b, c.To.b, 0.02f);
    // Compared exactly, unlike the other channels: alpha takes no part in the trip through hue and
    // back.
    EXPECT_EQ(got.a, c.To.a);
    engine::Destroy(shifter.GetGameObject());
  }
}

// Mat stays empty here, and an empty log after ten frames shows that the component accepts this
// quietly.
TEST_F(RainbowShifterTest, WithoutAMaterialItDoesNothing) {
  engine::NewObject("Rainbow").AddComponent<game::MaterialRainbowShifter>();
  runtime.RunFrames(10);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
