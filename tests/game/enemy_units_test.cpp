// The evil cube's soldiers in the real game scene: sent at every turn start while the cube
// lives, cancelling a player unit they meet, stopping at a player cube, and giving up at the
// first player row.

#include <gtest/gtest.h>

#include "engine/runtime/scene_api.h"
#include "game/enemies/enemy_cube.h"
#include "game/enemies/enemy_cube_unit.h"
#include "game/scenes/enemy_templates.h"
#include "tests/game/turn_fixture.h"

namespace {

using game::GMgr;

class EnemyUnitsTest : public test::TurnTest {
 protected:
  // One lane, ten rows; the evil cube stands in row 8 (world z 16).
  void SetUpLane(const char* kind = game::EnemyTemplates::kUnitGenerator, int lives = 5) {
    LoadBoard(std::vector<std::string>(10, "."));
    game::Slot& slot = *game::SlotMgr::GetSlot(0, 8);
    engine::GameObject* object = engine::Instantiate(kind, slot.GetTransform().Position());
    evil = object->GetComponent<game::EnemyCube>();
    evil->ConnectedSlot = &slot;
    slot.OnEnemyCubePlaced(evil.Get());
    evil->Initialize(lives, lives);
    runtime.RunFor(1.1);  // it grows in
  }
  static int EnemyUnitsOut() { return Pool().CopiesOut(game::PoolNames::EnemyUnit); }

  engine::Ref<game::EnemyCube> evil;
};

TEST_F(EnemyUnitsTest, AnEnemyUnitThatMeetsAPlayerUnitTakesItAlong) {
  SetUpLane();
  SetMergeValues({1});
  StartTurn();
  runtime.RunFrames(1);
  EXPECT_EQ(EnemyUnitsOut(), 3) << "three at the turn start";
  runtime.RunFor(3.0);
  EXPECT_EQ(EnemyUnitsOut(), 0);
  EXPECT_EQ(UnitsOut().size(), 0u);
  EXPECT_EQ(GMgr::MoneyEarnedThisRound(), 0) << "the one player unit never got through";
  EXPECT_EQ(evil->Life(), 5) << "nor did it hit the evil cube";
}

// With no player unit in the lane, the enemy units walk until something stops them: a player
// cube in row 3 (world z 6) a little over 1.5 s after they left, or the first player row
// (world z 2) at about 2.3 s.
struct StopCase {
  const char* Name;
  bool CubeInTheWay;
  int OutAt2Seconds;
};
void PrintTo(const StopCase& c, std::ostream* out) { *out << c.Name; }

class EnemyUnitStopTest : public EnemyUnitsTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(EnemyUnitStopTest, StopsAtAPlayerCubeOrGivesUpAtTheFirstPlayerRow) {
  SetUpLane();
  SetMergeValues({0});
  if (GetParam().CubeInTheWay) PlaceCube(0, 3, 0);
  StartTurn();
  runtime.RunFor(2.0);
  EXPECT_EQ(EnemyUnitsOut(), GetParam().OutAt2Seconds);
  runtime.RunFor(0.5);
  EXPECT_EQ(EnemyUnitsOut(), 0);
  if (GetParam().CubeInTheWay) {
    EXPECT_TRUE(game::SlotMgr::GetSlot(0, 3)->OccupyingPlayerCube) << "the cube is unharmed";
  }
}

INSTANTIATE_TEST_SUITE_P(Lanes, EnemyUnitStopTest,
                         ::testing::Values(StopCase{"CubeInTheWay", true, 0}, StopCase{"OpenLane", false, 3}),
                         [](const ::testing::TestParamInfo<StopCase>& param) { return std::string(param.param.Name); });

TEST_F(EnemyUnitsTest, TheEvilCubeSendsAtEveryTurnStartUntilItBreaks) {
  SetUpLane();
  SetMergeValues({0});
  StartTurn();
  runtime.RunFor(3.0);
  StartTurn();
  runtime.RunFrames(1);
  EXPECT_EQ(EnemyUnitsOut(), 3);
  runtime.RunFor(3.0);
  evil->DestroyCube(true);
  runtime.RunFrames(1);
  StartTurn();
  runtime.RunFrames(1);
  EXPECT_EQ(EnemyUnitsOut(), 0);
}

// The holds of the rockets' sweeps: the last unit breaks the cube, and the turn's end waits for
// the sweep's second instead of the units' quarter second. (The bomb's hold is a quarter second
// too, so it never shows beside the units' own.)
struct HoldCase {
  const char* Name;
  const char* Kind;
  float Hold;
};
void PrintTo(const HoldCase& c, std::ostream* out) { *out << c.Name; }

class BlastHoldTest : public EnemyUnitsTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(BlastHoldTest, TheTurnEndsWhenTheBlastsHoldRunsOut) {
  SetUpLane(GetParam().Kind, 1);
  SetMergeValues({1});
  WatchTurnEnds();
  StartTurn();
  const float lastGone = RunUntilLastUnitGone(4.0);
  ASSERT_GT(lastGone, 0.0f);
  EXPECT_FALSE(evil) << "the unit broke it";
  runtime.RunFor(GetParam().Hold - 2.0 * kFrame);
  EXPECT_TRUE(turnEndTimes.empty());
  runtime.RunFor(4.0 * kFrame);
  ASSERT_EQ(turnEndTimes.size(), 1u);
  EXPECT_NEAR(turnEndTimes[0] - lastGone, GetParam().Hold, 2.0f * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BlastHoldTest,
                         ::testing::Values(HoldCase{"RowRocket", game::EnemyTemplates::kHorizontalBomb, 1.0f},
                                           HoldCase{"ColumnRocket", game::EnemyTemplates::kVerticalBomb, 1.0f}),
                         [](const ::testing::TestParamInfo<HoldCase>& param) { return std::string(param.param.Name); });

}  // namespace
