// The first-level tutorial of a fresh profile in the real game scene, played with the finger:
// it leaves the start menu at once, offers its own cube at each of its three steps with the
// hand and a ghost cube over the target, refuses a drop anywhere else, and after the third
// placement hands the offer back to the normal draw, shows the banner and never runs again.

#include <algorithm>
#include <ostream>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/board/cube_spawner.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/level_loader.h"
#include "game/persistence/storage.h"
#include "game/scenes/tutorial_templates.h"
#include "game/tutorial/custom_tutorial_hand.h"
#include "game/tutorial/tutorial.h"
#include "tests/game/hud_fixture.h"
#include "tests/support/allocation_counter.h"

namespace {

using game::GMgr;
using game::Storage;
using game::Tutorial;

// Plays the tutorial from the start to the level after it by stepping the runtime and dropping the
// offered cube on board slots. The fixture sets the saved flag before the menu is opened, and its
// three listeners count turns, placements and starts. PlaceStep reads the turn count, drops the
// cube and waits until the count rises, so steps can be chained in order. The tests then compare
// the tutorial's state, the spawner's offer, the ghosts and the hand with what that step should
// show.
constexpr const char* kRefusal = "Place the cube in the highlighted area";

class TutorialTest : public test::HudTest {
 protected:
  // The flag is set here because OpenFirstLevel relies on it: with no start press, a cube comes on
  // offer only while the tutorial is still due.
  TutorialTest() {
    // A fresh install.
    Storage::TutorialEnabled.Set(true);
    // The handlers write into this fixture's counters through the captured pointer, so they are
    // valid only while the fixture lives.
    GMgr::TurnFinishedEvent.Add(nullptr, "count", [this] { ++turnsFinished; });
    GMgr::PlayerDoneEvent.Add(nullptr, "count", [this] { ++placements; });
    GMgr::GameStarted.Add(nullptr, "count", [this] { ++starts; });
  }

  static Tutorial& Tut() { return *Tutorial::Instance(); }
  static game::CustomTutorialHand& Hand() { return *Tut().Hand.Get(); }
  // A switched-off object, a missing icon and a disabled icon each count as hidden.
  static bool HandShows() {
    const engine::UiImage* icon = Hand().HandIcon.Get();
    return Hand().GetGameObject().ActiveInHierarchy() && icon && icon->Enabled();
  }
  static glm::vec2 HandPoint() { return Hand().GetGameObject().GetComponent<engine::UiRect>()->ScreenPivot(); }
  // Steps count from 0, and the index is not checked here, so callers must pass an existing step.
  static bool GhostShows(int step) { return Tut().TransparentCubes[static_cast<size_t>(step)]->ActiveInHierarchy(); }
  // With no message object the result is an empty string, so a comparison against the refusal text
  // also holds when nothing is shown.
  static std::string Message() {
    const engine::UiRect* message = test::FindUi("FloatingMessage");
    return message ? message->GetGameObject().GetComponent<engine::UiText>()->Text : std::string();
  }
  static std::string Offered() { return Spawner().CurrentCubeTemplate(); }
  static std::string StepCube(int step) { return Tut().CubeTemplates[static_cast<size_t>(step)]; }

  // The fresh profile's first level, with the first step's cube on offer at rest.
  void OpenFirstLevel() {
    OpenMenu();
    // A failed ASSERT leaves only this helper, not the test that called it. The 0.6 s afterwards
    // lets the new cube come to rest before it is dragged.
    ASSERT_TRUE(runtime.RunUntil([] { return Spawner().CurrentCube.Get() != nullptr; }, 2.0));
    runtime.RunFor(0.6);
  }
  // Drops the offer on the step's target and lets that turn play out.
  void PlaceStep(int step) {
    // Read before the drop, so that the wait below ends with this drop's turn and not an earlier
    // one.
    const int before = turnsFinished;
    DropOfferOn(Tutorial::kTargetColumns[static_cast<size_t>(step)], Tutorial::kTargetRow);
    ASSERT_TRUE(runtime.RunUntil([&] { return turnsFinished > before; }, 30.0)) << "step " << step;
    runtime.RunFor(0.6);
  }

  int turnsFinished = 0;
  int placements = 0;
  int starts = 0;
};

TEST_F(TutorialTest, AFreshProfileLeavesTheMenuAtOnceAndTheHandDragsToColumnZeroOfRowOne) {
  OpenFirstLevel();
  EXPECT_FALSE(test::FindUi("MenuPanel")) << "no start press needed";
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(Offered(), StepCube(0));
  EXPECT_TRUE(GhostShows(0));
  EXPECT_FALSE(GhostShows(1));
  EXPECT_FALSE(GhostShows(2));
  const glm::vec3 ghost = Tut().TransparentCubes[0]->GetTransform().Position();
  const glm::vec3 target = SlotAt(0, 1).GetTransform().Position();
  EXPECT_LT(glm::distance(ghost, target), 0.01f) << "the ghost stands on the target";

  // The hand drags from the offer to the target, over and over.
  ASSERT_TRUE(runtime.RunUntil([] { return HandShows(); }, 1.5));
  // Both ends are taken in screen space, the same space as HandPoint, so the distances below are
  // comparable.
  const glm::vec2 from = ScreenPoint(Spawner().RestPoint->Position());
  const glm::vec2 to = SlotPoint(0, 1);
  const float stroke = glm::distance(from, to);
  // The tolerance is 5% of the stroke, so a 400 pixel stroke allows 20 pixels. A very short stroke
  // would make both ends look reached at once.
  ASSERT_GT(stroke, 100.0f);
  EXPECT_TRUE(runtime.RunUntil([&] { return glm::distance(HandPoint(), to) < stroke * 0.05f; }, 2.5))
      << "the stroke reaches the target";
  // This wait starts with the hand near the target, so it can pass only after the hand has
  // travelled or jumped back.
  EXPECT_TRUE(runtime.RunUntil([&] { return glm::distance(HandPoint(), from) < stroke * 0.05f; }, 2.5))
      << "and starts again from the offer";
}

TEST_F(TutorialTest, AStepWaitingForItsDropAllocatesNothing) {
  OpenFirstLevel();
  ASSERT_TRUE(runtime.RunUntil([] { return HandShows(); }, 1.5));
  runtime.RunFor(2.5);  // one whole stroke and its restart
  // Counting starts after the warm-up, so one-time allocations of the first stroke are left out.
  test::CountAllocations allocations;
  runtime.RunFor(2.5);
  EXPECT_EQ(allocations.Count(), 0u);
}

// [SECTION] the first step's drop

struct DropCase {
  // Also becomes the suffix of the generated test name, so it must be unique and hold only
  // characters gtest accepts there.
  const char* Name;
  int Column;
  bool Accepted;
};
void PrintTo(const DropCase& c, std::ostream* out) { *out << c.Name; }

class TutorialDropTest : public TutorialTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(TutorialDropTest, OnlyTheHighlightedSlotTakesTheFirstCube) {
  const DropCase& c = GetParam();
  OpenFirstLevel();
  // The row is the right one in each case, so the column alone decides whether the drop is taken.
  DropOfferOn(c.Column, Tutorial::kTargetRow);
  runtime.RunFrames(2);
  if (!c.Accepted) {
    EXPECT_EQ(Message(), kRefusal);
    EXPECT_EQ(placements, 0);
    EXPECT_EQ(Tut().State(), 0);
    EXPECT_FALSE(SlotAt(c.Column, Tutorial::kTargetRow).OccupyingPlayerCube);
    // The refused cube needs time to return before it can be dragged again.
    runtime.RunFor(0.6);
    ASSERT_NE(Spawner().CurrentCube.Get(), nullptr);
    EXPECT_TRUE(Spawner().CurrentCube->IsDraggable) << "the cube is back on offer";
    EXPECT_TRUE(GhostShows(0));
    return;
  }
  EXPECT_NE(Message(), kRefusal);
  EXPECT_EQ(placements, 1);
  EXPECT_EQ(Tut().State(), 1);
  EXPECT_FALSE(GhostShows(0));
  EXPECT_FALSE(GhostShows(1)) << "the next step waits for the turn's end";
  EXPECT_FALSE(HandShows());
  // Read after the placement, while its turn is still playing, so the wait covers the end of that
  // same turn.
  const int before = turnsFinished;
  ASSERT_TRUE(runtime.RunUntil([&] { return turnsFinished > before; }, 30.0));
  // Longer than the 0.6 s used elsewhere, because the hand must have appeared again as well as the
  // cube.
  runtime.RunFor(1.2);
  EXPECT_TRUE(GhostShows(1));
  EXPECT_EQ(Offered(), StepCube(1));
  EXPECT_TRUE(HandShows());
}

INSTANTIATE_TEST_SUITE_P(Columns, TutorialDropTest,
                         ::testing::Values(DropCase{"LeftOfTheTarget", 0, true}, DropCase{"BesideTheTarget", 1, false},
                                           DropCase{"NextStepsTarget", 2, false}),
                         [](const ::testing::TestParamInfo<DropCase>& param) { return std::string(param.param.Name); });

// [SECTION] the end of the tutorial

TEST_F(TutorialTest, AfterTheThirdPlacementTheNormalOfferTheBannerAndNoTutorialAgain) {
  OpenFirstLevel();
  PlaceStep(0);
  ASSERT_EQ(Offered(), StepCube(1));
  PlaceStep(1);
  ASSERT_EQ(Offered(), StepCube(2));
  ASSERT_TRUE(GhostShows(2));

  // Taken before the third drop, because its turn is awaited only after the banner checks below.
  const int before = turnsFinished;
  DropOfferOn(4, Tutorial::kTargetRow);
  EXPECT_EQ(Tut().State(), 3);
  EXPECT_TRUE(Spawner().TutorialCubes.empty()) << "the normal draw from this placement on";
  EXPECT_FALSE(GhostShows(0) || GhostShows(1) || GhostShows(2));
  EXPECT_TRUE(Storage::TutorialEnabled.Get()) << "cleared when this turn ends";
  const engine::Transform& banner = test::FindUi("DestroyTheCubesText")->GetTransform();
  // The two runs bracket the banner's start: 2.3 s is short of 2.4 s, and 2.3 + 0.5 = 2.8 s is
  // past it.
  runtime.RunFor(2.3);
  EXPECT_FLOAT_EQ(banner.LocalScale().x, 0.0f) << "not before 2.4 s";
  runtime.RunFor(0.5);
  EXPECT_GT(banner.LocalScale().x, 0.1f);

  ASSERT_TRUE(runtime.RunUntil([&] { return turnsFinished > before; }, 30.0));
  runtime.RunFrames(2);
  EXPECT_FALSE(Storage::TutorialEnabled.Get());
  EXPECT_FALSE(HandShows());
  const auto& small = Spawner().SmallCubesTemplates;
  const auto& large = Spawner().LargeCubeTemplates;
  const auto& rare = Spawner().LowChanceCubeTemplates;
  const std::string offered = Offered();
  // The offer passes if it occurs in at least one of the three lists, since their counts are added
  // up.
  EXPECT_TRUE(std::count(small.begin(), small.end(), offered) + std::count(large.begin(), large.end(), offered) +
                  std::count(rare.begin(), rare.end(), offered) >
              0)
      << offered << " is not of the normal lists";

  // With the flag cleared, loading a level must stop at the menu, so the start count stays at 1.
  GMgr::Instance()->LoadLevel();
  runtime.RunFor(1.5);
  EXPECT_TRUE(test::FindUi("MenuPanel")) << "the next level waits behind the menu again";
  EXPECT_FALSE(HandShows());
  EXPECT_EQ(starts, 1) << "nothing started the new level";
}

TEST_F(TutorialTest, AfterTheTutorialNoGroupIsOfferedThatDoesNotFitWhileOneDoes) {
  OpenFirstLevel();
  for (int step = 0; step < Tutorial::kSteps; ++step) PlaceStep(step);
  ASSERT_FALSE(Storage::TutorialEnabled.Get());
  // Every player slot taken but two apart from each other: only a single cube fits.
  const int rows = game::LevelLoader::CurrentLevel.PlayerAllowedHeight;
  // Row 0 is left out, and slots already filled by the tutorial's cubes are skipped. The slots (1,
  // 2) and (3, 3) lie two columns apart, so no joined group can cover both.
  for (int y = 1; y < rows; ++y)
    for (int x = 0; x < game::LevelLoader::CurrentLevel.Width; ++x)
      if (!SlotAt(x, y).OccupyingPlayerCube && !(x == 1 && y == 2) && !(x == 3 && y == 3)) PutCube(x, y, 1);
  // Repeated so that one lucky draw cannot pass the test. The board stays the same throughout, and
  // each offer is checked against it.
  for (int draw = 0; draw < 40; ++draw) {
    Spawner().SpawnCube();
    runtime.RunFrames(1);
    EXPECT_TRUE(Spawner().IsPlaceAvailable(Offered())) << "draw " << draw << ": " << Offered();
  }
}

}  // namespace
