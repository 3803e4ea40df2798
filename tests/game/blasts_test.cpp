// The rocket cubes' blasts: the sweeps that run from the rocket's own slot outward along its
// row or column one slot per 0.1 s (the rocket's slot first, with a haptic there and nothing
// else), armour stripped whole by a blast, chains from one rocket to the next, and the fire
// trails that fly to the board's edges and go back to the pool.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "game/enemies/bomb_line_trail.h"
#include "game/enemies/enemy_cube_armor.h"
#include "game/pools/pool_names.h"
#include "tests/game/enemy_kinds_fixture.h"

namespace {

// Failures name a case of a table by its name.
template <class Case>
  requires requires(const Case& c) { c.Name; }
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.Name;
}

using game::EnemyCube;
using game::EnemyTemplates;
using game::PoolNames::FireTrail;

constexpr int kWidth = 5;
constexpr int kHeight = 8;
// Frames of 1/60 s: a sweep step of 0.1 s falls between 5 and 7 frames, two between 11 and 13.
constexpr int kBeforeOneStep = 5;
constexpr int kAfterOneStep = 7;

class BlastsTest : public test::EnemyKindsTest {
 protected:
  BlastsTest() {
    Load(AddEmptyLevel(kWidth, kHeight, 2));
    // The haptic channels open one duration after the clock starts.
    runtime.RunFor(0.2);
  }

  // Breaks a cube the way a unit's last hit does.
  static void Break(EnemyCube& cube) {
    while (cube.Life() > 0) cube.Damage(1);
  }

  std::vector<glm::vec3> TrailPositions() const {
    std::vector<glm::vec3> positions;
    for (const engine::GameObject* trail : OutCopies(FireTrail)) positions.push_back(trail->GetTransform().Position());
    return positions;
  }
};

// [SECTION] the sweeps of a rocket

struct Cell {
  int X;
  int Y;
};

struct SweepCase {
  const char* Name;
  const char* Rocket;
  Cell At;
  std::vector<Cell> OneStepAway;
  std::vector<Cell> TwoStepsAway;
  std::vector<Cell> OffTheLine;
  // Where the two trails end: (x, z); both fly two units above the rocket.
  std::vector<glm::vec2> TrailEnds;
};

class RocketSweepTest : public BlastsTest, public testing::WithParamInterface<SweepCase> {};

TEST_P(RocketSweepTest, TheSweepsLeaveTheRocketOutwardOneSlotPerTenthAndTwoTrailsFlyToTheEdges) {
  const SweepCase& c = GetParam();
  EnemyCube& rocket = Place(c.At.X, c.At.Y, 1, c.Rocket);
  for (const std::vector<Cell>* cells : {&c.OneStepAway, &c.TwoStepsAway, &c.OffTheLine})
    for (const Cell cell : *cells) Place(cell.X, cell.Y, 5);
  const auto stand = [](const std::vector<Cell>& cells) {
    for (const Cell cell : cells)
      if (!At(cell.X, cell.Y)) return false;
    return true;
  };
  const auto allBroken = [](const std::vector<Cell>& cells) {
    for (const Cell cell : cells)
      if (At(cell.X, cell.Y)) return false;
    return true;
  };

  Break(rocket);
  EXPECT_TRUE(stand(c.OneStepAway)) << "nothing beyond its own slot breaks at once";
  runtime.RunFrames(kBeforeOneStep);
  EXPECT_TRUE(stand(c.OneStepAway));
  runtime.RunFrames(kAfterOneStep - kBeforeOneStep);
  EXPECT_TRUE(allBroken(c.OneStepAway)) << "0.1 s";
  EXPECT_TRUE(stand(c.TwoStepsAway));
  runtime.RunFrames(4);  // 11 frames
  EXPECT_TRUE(stand(c.TwoStepsAway));
  runtime.RunFrames(2);  // 13 frames
  EXPECT_TRUE(allBroken(c.TwoStepsAway)) << "0.2 s";

  runtime.RunFor(0.4);  // past the trails' arrival, before their return
  const glm::vec3 from = game::SlotMgr::GetSlot(c.At.X, c.At.Y)->GetTransform().Position();
  const std::vector<glm::vec3> trails = TrailPositions();
  ASSERT_EQ(trails.size(), c.TrailEnds.size());
  for (size_t i = 0; i < trails.size(); ++i) {
    EXPECT_NEAR(trails[i].x, c.TrailEnds[i].x, 1e-3f) << "trail " << i;
    EXPECT_NEAR(trails[i].y, from.y + 2.0f, 1e-3f) << "trail " << i;
    EXPECT_NEAR(trails[i].z, c.TrailEnds[i].y, 1e-3f) << "trail " << i;
  }
  runtime.RunFor(1.0);
  EXPECT_TRUE(stand(c.OffTheLine));
  EXPECT_EQ(CopiesOut(FireTrail), 0) << "both trails went back";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RocketSweepTest,
    testing::Values(
        // A 5-wide board runs from x = 0.5 to 10.5; the rocket's row is at z = 2 * 5.
        SweepCase{"TheRowRocketInTheMiddleColumn",
                  EnemyTemplates::kHorizontalBomb,
                  {2, 5},
                  {{1, 5}, {3, 5}},
                  {{0, 5}, {4, 5}},
                  {{2, 6}, {2, 4}},
                  {{0.5f, 10.0f}, {10.5f, 10.0f}}},
        // The column runs from z = 0 to 2 * 8; the rocket's column is at x = 2 * 2.
        SweepCase{"TheColumnRocket",
                  EnemyTemplates::kVerticalBomb,
                  {2, 4},
                  {{2, 5}, {2, 3}},
                  {{2, 6}, {2, 2}},
                  {{1, 4}, {3, 4}},
                  {{4.0f, 0.0f}, {4.0f, 16.0f}}}),
    test::CaseName<SweepCase>);

TEST_F(BlastsTest, ARocketInTheLeftmostColumnSweepsOnlyToTheRightToTheEndOfItsRow) {
  EnemyCube& rocket = Place(0, 5, 1, EnemyTemplates::kHorizontalBomb);
  for (int x = 1; x < kWidth; ++x) Place(x, 5, 5);
  Break(rocket);
  EXPECT_EQ(Transients(game::GMgr::kBlastHaptic), 2u) << "both sweeps start in its slot";
  runtime.RunFrames(21);  // 0.35 s
  EXPECT_NE(At(4, 5), nullptr);
  EXPECT_EQ(At(3, 5), nullptr);
  runtime.RunFrames(6);  // 0.45 s
  EXPECT_EQ(At(4, 5), nullptr) << "the last column, 0.4 s out";
  EXPECT_EQ(Transients(game::GMgr::kBlastHaptic), 6u) << "one for each cube broken, none past the edge";
}

TEST_F(BlastsTest, TheRocketsOwnSlotComesFirstWithOneHapticPerSweepAndNothingElse) {
  EnemyCube& rocket = Place(2, 5, 1, EnemyTemplates::kHorizontalBomb);
  int destroyed = 0;
  EnemyCube::CubeDestroyedEvent.Add(nullptr, "probe", [&](EnemyCube*) { ++destroyed; });
  Break(rocket);
  EXPECT_EQ(Transients(game::GMgr::kBlastHaptic), 2u);
  EXPECT_EQ(destroyed, 1) << "breaking the rocket again in its own slot does nothing";
  EXPECT_EQ(manager->CubesBrokenThisRound, 1);
  EXPECT_EQ(game::GMgr::MoneyEarnedThisRound(), 1);
  runtime.RunFor(0.5);
  EXPECT_EQ(Transients(game::GMgr::kBlastHaptic), 2u) << "empty slots are passed quietly";
  EXPECT_EQ(destroyed, 1);
}

TEST_F(BlastsTest, ASweepStillRunningWhenTheNextLevelLoadsLeavesTheNewBoardAlone) {
  Place(4, 5, 5);
  Break(Place(0, 5, 1, EnemyTemplates::kHorizontalBomb));
  runtime.RunFrames(1);
  Load(AddEmptyLevel(kWidth, kHeight, 2));
  for (int x = 0; x < kWidth; ++x) Place(x, 5, 5);
  runtime.RunFor(0.6);
  for (int x = 0; x < kWidth; ++x) EXPECT_NE(At(x, 5), nullptr) << "column " << x;
}

// [SECTION] armour in a blast

struct ArmourBlastCase {
  const char* Name;
  int Life;
  int HitsBefore;
  bool Survives;
};

class ArmourBlastTest : public BlastsTest, public testing::WithParamInterface<ArmourBlastCase> {};

TEST_P(ArmourBlastTest, ABlastStripsArmourLeftWholeAndTheNextBlastBreaksTheCube) {
  const ArmourBlastCase& c = GetParam();
  EnemyCube& armoured = Place(2, 5, c.Life, EnemyTemplates::kArmor);
  runtime.RunFrames(1);  // the shell takes its points on the cube's first frame
  auto& armour = *armoured.GetGameObject().GetComponent<game::EnemyCubeArmor>();
  for (int i = 0; i < c.HitsBefore; ++i) armoured.Damage(1);
  ASSERT_FALSE(armour.ShellBroken());

  Break(Place(0, 5, 1, EnemyTemplates::kHorizontalBomb));
  runtime.RunFor(0.4);
  ASSERT_EQ(At(2, 5) != nullptr, c.Survives);
  if (!c.Survives) return;
  EXPECT_EQ(armour.Armor, 0) << "all of it, not one point";
  EXPECT_FALSE(armour.ShellBroken()) << "the shell stays on";
  EXPECT_FALSE(armoured.CanBeDamaged);
  EXPECT_EQ(armoured.Life(), c.Life);
  EXPECT_EQ(armour.ArmorText->Text, "0");

  Break(Place(0, 5, 1, EnemyTemplates::kHorizontalBomb));
  runtime.RunFor(0.4);
  EXPECT_EQ(At(2, 5), nullptr) << "a second blast breaks it";
}

INSTANTIATE_TEST_SUITE_P(Cases, ArmourBlastTest,
                         testing::Values(ArmourBlastCase{"ArmourTwo", 5, 0, true},
                                         ArmourBlastCase{"ArmourOneLeft", 5, 1, true},
                                         ArmourBlastCase{"ArmourZeroLetsTheBlastThrough", 2, 0, false}),
                         test::CaseName<ArmourBlastCase>);

// [SECTION] chains

TEST_F(BlastsTest, ABlastThatReachesAnotherRocketSetsItsOwnSweepsOffFromThere) {
  EnemyCube& first = Place(0, 5, 1, EnemyTemplates::kHorizontalBomb);
  Place(3, 5, 1, EnemyTemplates::kVerticalBomb);
  Place(3, 6, 5);
  Break(first);
  runtime.RunFrames(17);  // 0.28 s
  EXPECT_NE(At(3, 5), nullptr);
  runtime.RunFrames(2);  // 0.32 s: the row sweep reaches column 3
  EXPECT_EQ(At(3, 5), nullptr);
  EXPECT_NE(At(3, 6), nullptr);
  runtime.RunFrames(4);  // 0.38 s
  EXPECT_NE(At(3, 6), nullptr);
  runtime.RunFrames(4);  // 0.45 s
  EXPECT_EQ(At(3, 6), nullptr) << "the column sweep, one step after the second rocket broke";
  EXPECT_EQ(CopiesOut(FireTrail), 4) << "two trails each";
}

// [SECTION] the fire trail

TEST_F(BlastsTest, AFireTrailTenUnitsAwayArrivesAfterHalfASecondAndGoesBackHalfASecondLater) {
  const glm::vec3 start{0.0f, 2.0f, 6.0f};
  engine::GameObject& copy = *pool->Spawn(FireTrail, start, glm::vec3(0.0f));
  auto& trail = *copy.GetComponent<game::BombLineTrail>();
  trail.Initialize(start, 10.0f, 6.0f);
  EXPECT_TRUE(trail.Head->ActiveSelf());

  runtime.RunFrames(15);  // 0.25 s
  EXPECT_NEAR(copy.GetTransform().Position().x, 5.0f, 1e-3f) << "half way";
  EXPECT_TRUE(trail.Trail->IsEmitting());
  runtime.RunFrames(14);  // 0.483 s: a third of a unit short
  EXPECT_FALSE(trail.HasArrived());
  runtime.RunFrames(1);  // 0.5 s
  EXPECT_TRUE(trail.HasArrived());
  EXPECT_EQ(copy.GetTransform().Position(), glm::vec3(10.0f, 2.0f, 6.0f));
  EXPECT_FALSE(trail.Head->ActiveSelf()) << "the head goes out";
  EXPECT_FALSE(trail.Trail->IsEmitting()) << "the fire behind burns down";

  runtime.RunFrames(28);  // 0.97 s
  EXPECT_EQ(CopiesOut(FireTrail), 1);
  runtime.RunFrames(4);  // 1.03 s
  EXPECT_EQ(CopiesOut(FireTrail), 0);
}

}  // namespace
