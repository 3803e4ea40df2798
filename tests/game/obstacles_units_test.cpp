// Obstacles meeting the units in the real game scene: a wooden box takes one health per unit
// that touches it and breaks at none, and an obstacle rises over an enemy cube standing on its
// slot at the end of a turn and comes down once the cube has gone.

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/runtime/scene_api.h"
#include "engine/core/transform.h"
#include "game/enemies/enemy_cube.h"
#include "game/levels/obstacle_box.h"
#include "game/levels/obstacle_merge.h"
#include "game/levels/proximity_riser.h"
#include "tests/game/turn_fixture.h"

namespace {

using engine::GameObject;
using game::GMgr;
using game::ObstacleBox;
using game::Slot;
using game::SlotMgr;
using test::TurnTest;

// A one-lane board with a box in row 3.
const std::vector<std::string> kBoxInRowThree{".", ".", ".", ".", ".", ".", "B", ".", ".", "."};

// Cases print as their names in test listings and failures, not as raw bytes.
template <class Case>
  requires requires(const Case& c) { c.Name; }
// GoogleTest finds this overload through the namespace of the printed type, so it has to stay in
// the same namespace as the case structs. The constraint limits it to types that have a Name
// member.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.Name;
}

// One unit costs the box one health, and units left over after it breaks go on and pay a coin
// each. With two boxes on the level the box has 10 / 2 = 5 health, so 7 units break it and earn 2
// coins.
struct BoxCase {
  const char* Name;
  int BoxCount;  // shares the health out: 10 / count at power 0
  int Units;
  int HealthLeft;
  bool Broken;
  int Coins;  // from the units that got past
};

class BoxHitTest : public TurnTest, public ::testing::WithParamInterface<BoxCase> {};

// Plays a whole turn against one box, recording how many splats and fragments were out at once,
// then checks the box, its slot, the sound and the money.
TEST_P(BoxHitTest, EveryUnitTakesOneHealthAndTheBoxBreaksAtNone) {
  const BoxCase& c = GetParam();
  LoadBoard(kBoxInRowThree, 5, c.BoxCount);
  // The layout is written from the far row down: the box is at index 6 of 10, which is row 9 - 6 =
  // 3.
  Slot& slot = *SlotMgr::GetSlot(0, 3);
  // Held as a Ref because the box may be destroyed during the turn; the Ref then tests false,
  // which the checks below rely on.
  const engine::Ref<ObstacleBox> box = dynamic_cast<ObstacleBox*>(slot.Obstacle.Get());
  ASSERT_TRUE(box);
  // Copied before the turn, since a broken box can no longer be asked how much health it began
  // with.
  const int health = box->Health;
  SetMergeValues({c.Units});
  StartTurn();
  int splatsOut = 0;
  int fragmentsOut = 0;
  const game::ObjectPool& pool = Pool();
  // The callback keeps the highest number of copies out, as copies may have returned to the pool
  // by the end of the run. The splat count can equal the number of hits only if the first splat is
  // still out when the last one appears.
  ASSERT_GT(RunUntilLastUnitGone(6.0,
                                 [&] {
                                   splatsOut = std::max(splatsOut, pool.CopiesOut(game::PoolNames::Splat));
                                   fragmentsOut = std::max(fragmentsOut, pool.CopiesOut(game::PoolNames::WoodenBoxFractured));
                                 }),
            0.0f);
  runtime.RunFrames(1);

  EXPECT_EQ(static_cast<bool>(box), !c.Broken);
  EXPECT_EQ(static_cast<bool>(slot.Obstacle), !c.Broken) << "a broken box frees its slot";
  // Health and label can be read only while the box still exists; for the broken cases the two
  // checks above cover the outcome.
  if (box) {
    EXPECT_EQ(box->Health, c.HealthLeft);
    EXPECT_EQ(box->HealthText->Text, std::to_string(c.HealthLeft));
  }
  EXPECT_EQ(splatsOut, health - c.HealthLeft) << "one splat per hit";
  EXPECT_EQ(fragmentsOut, c.Broken ? 1 : 0);
  EXPECT_EQ(audio->Plays(kBoxDestroy), c.Broken ? 1u : 0u);
  EXPECT_EQ(GMgr::MoneyEarnedThisRound(), c.Coins) << "breaking a box pays nothing";
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Boxes, BoxHitTest,
                         ::testing::Values(BoxCase{"OneHealthBreaksAtTheFirstUnit", 10, 1, 0, true, 0},
                                           BoxCase{"FiveHealthAndFourUnitsLeaveOne", 2, 4, 1, false, 0},
                                           BoxCase{"FiveHealthAndFiveUnitsBreakIt", 2, 5, 0, true, 0},
                                           BoxCase{"UnitsPastABrokenBoxPay", 2, 7, 0, true, 2}),
                         [](const auto& param) { return std::string(param.param.Name); });

// [SECTION] rising over enemy cubes

class RiserTest : public TurnTest {
 protected:
  // Builds an enemy by hand, with only the parts the riser needs. The body's height is the
  // vertical scale of its wrapper, and the link is made both ways: the cube knows its slot and the
  // slot is told about the cube. The returned reference must not be used after DestroyCube.
  game::EnemyCube& PlaceEnemy(Slot& slot, float bodyHeight) {
    GameObject& object = engine::NewObject("EnemyCube");
    GameObject& body = engine::NewObject("ScalingWrapper", &object.GetTransform());
    body.GetTransform().SetLocalScale({1.0f, bodyHeight, 1.0f});
    auto& cube = object.AddComponent<game::EnemyCube>();
    cube.ScalingWrapper = &body.GetTransform();
    cube.ConnectedSlot = &slot;
    slot.OnEnemyCubePlaced(&cube);
    return cube;
  }
};

// Walks through the riser's cycle. Placing or removing an enemy moves nothing by itself; each turn
// end compares the slot with the obstacle's state and starts a move up or down if they differ.
TEST_F(RiserTest, AnObstacleRisesAtTheEndOfTheTurnItsSlotGetsAnEnemyAndComesDownAfterItLeft) {
  LoadBoard(kBoxInRowThree, 5, 1);
  Slot& slot = *SlotMgr::GetSlot(0, 3);
  engine::Transform& obstacle = slot.Obstacle->GetTransform();
  const auto* riser = slot.Obstacle->GetGameObject().GetComponent<game::ProximityRiser>();
  ASSERT_NE(riser, nullptr);

  GMgr::TurnEndedEvent.Invoke();
  runtime.RunFor(0.5);
  EXPECT_FLOAT_EQ(obstacle.Position().y, 0.0f) << "nothing on the slot, nothing to rise over";

  game::EnemyCube& enemy = PlaceEnemy(slot, 0.75f);
  runtime.RunFor(0.5);
  EXPECT_FLOAT_EQ(obstacle.Position().y, 0.0f) << "only the end of the turn lifts it";
  GMgr::TurnEndedEvent.Invoke();
  // At 0.1 s the obstacle must be between the ground and its full height, which shows that it
  // moves gradually. At 0.3 s it must have arrived at 2 * 0.75 = 1.5.
  runtime.RunFor(0.1);
  EXPECT_GT(obstacle.Position().y, 0.0f);
  EXPECT_LT(obstacle.Position().y, 1.5f);
  runtime.RunFor(0.2);
  EXPECT_FLOAT_EQ(obstacle.Position().y, 1.5f) << "twice the enemy body's height";
  EXPECT_TRUE(riser->inTheAir);

  enemy.DestroyCube(false);
  runtime.RunFor(0.5);
  EXPECT_FLOAT_EQ(obstacle.Position().y, 1.5f) << "it stays up until the turn ends";
  GMgr::TurnEndedEvent.Invoke();
  runtime.RunFor(0.3);
  EXPECT_FLOAT_EQ(obstacle.Position().y, 0.0f);
  EXPECT_FALSE(riser->inTheAir);
}

// The same rise with a plus cube in the box's place: an enemy body of height 1 lifts it to 2.
TEST_F(RiserTest, MergeObstaclesRiseToo) {
  LoadBoard({".", ".", ".", ".", ".", ".", "+", ".", ".", "."}, 5);
  Slot& slot = *SlotMgr::GetSlot(0, 3);
  ASSERT_NE(dynamic_cast<game::ObstacleMerge*>(slot.Obstacle.Get()), nullptr);
  PlaceEnemy(slot, 1.0f);
  GMgr::TurnEndedEvent.Invoke();
  runtime.RunFor(0.3);
  EXPECT_FLOAT_EQ(slot.Obstacle->GetTransform().Position().y, 2.0f);
}

}  // namespace
