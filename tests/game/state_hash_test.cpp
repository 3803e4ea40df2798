// The state hash a replay compares: it moves with every piece of the game's state (an enemy
// cube's lives, a value on the board, the units, the coins) and stays put for what only shows
// the state, such as the camera. Played on the real game scene, first level, after its start.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/runtime/scene_api.h"
#include "game/devtools/state_hash.h"
#include "game/enemies/enemy_cube.h"
#include "game/enemies/enemy_cube_mgr.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/quick_start.h"
#include "game/persistence/storage.h"
#include "game/units/units_mgr.h"
#include "tests/game/main_scene_fixture.h"

namespace {

// One row of the table: Change edits the running game through the fixture, which passes itself in
// as the TurnDriver, and Moves picks the comparison made afterwards.
struct HashCase {
  const char* Name;
  std::function<void(test::TurnDriver&)> Change;
  bool Moves;  // the hash must change
};
// gtest finds this by the argument's namespace and prints the name in place of the raw bytes of
// the struct.
void PrintTo(const HashCase& c, std::ostream* out) { *out << c.Name; }

// Skips empty references in the list and throws when nothing is left, so a case can never pass
// without having touched a cube.
game::EnemyCube& FirstEnemy() {
  for (const auto& cube : game::EnemyCubeMgr::Instance()->EnemyCubes)
    if (cube) return *cube.Get();
  throw std::runtime_error("the level has no enemy cube");
}

// The first live slot that holds no player cube, enemy cube or obstacle; row 0 is ruled out by the
// Y > 0 test.
game::Slot& FreeSlot() {
  for (game::Slot* slot : game::SlotMgr::Instance()->LiveSlots())
    if (!slot->OccupyingPlayerCube && !slot->OccupyingEnemyCube && !slot->Obstacle && slot->Y > 0) return *slot;
  throw std::runtime_error("the board has no free slot");
}

class StateHashTest : public test::MainSceneTest, public ::testing::WithParamInterface<HashCase> {
 protected:
  // Has to return void, because ASSERT_TRUE leaves the function with a plain return.
  void StartFirstLevel() {
    ASSERT_TRUE(runtime.GetScenes().LoadSceneNow(game::kMainSceneName, runtime.GetWorld()));
    engine::NewObject("QuickStart").AddComponent<game::QuickStart>();
    ASSERT_TRUE(runtime.RunUntil(
        [] {
          // The predicate is polled while the level is still starting, so the manager is checked
          // for null before its list is read.
          const game::EnemyCubeMgr* enemies = game::EnemyCubeMgr::Instance();
          return Spawner().CurrentCube.Get() != nullptr && enemies && !enemies->EnemyCubes.empty();
        },
        5.0));
    runtime.RunFor(1.0);  // the first rows and the offer have come to rest
  }
};

// The test itself runs no frame between the two hashes, which leaves Change as the cause of a
// difference.
TEST_P(StateHashTest, MovesWithTheStateOnly) {
  StartFirstLevel();
  const uint64_t before = game::StateHash::Now();
  // Rules out a hash that varies by itself; with one, each case that expects a change would pass
  // for the wrong reason.
  EXPECT_EQ(game::StateHash::Now(), before) << "the same state hashes the same";
  GetParam().Change(*this);
  const uint64_t after = game::StateHash::Now();
  if (GetParam().Moves) EXPECT_NE(after, before);
  else EXPECT_EQ(after, before);
}

// These values are built before a scene is loaded, so the lambdas look up cubes, slots and the
// camera only when their case runs. Name becomes part of the test's name and must be unique, made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, StateHashTest,
    ::testing::Values(
        HashCase{"AnEnemyCubeLosesALife", [](test::TurnDriver&) { FirstEnemy().Damage(1); }, true},
        HashCase{"AMergeCubeValue",
                 [](test::TurnDriver&) { ++test::TurnDriver::MergeCube(0).Value; }, true},
        HashCase{"APlayerCubeOnTheBoard",
                 [](test::TurnDriver& driver) {
                   const game::Slot& slot = FreeSlot();
                   driver.PutCube(slot.X, slot.Y, 3);
                 },
                 true},
        HashCase{"OneUnitMore", [](test::TurnDriver&) { ++game::UnitsMgr::ExistingUnits; }, true},
        HashCase{"SavedCoins",
                 [](test::TurnDriver&) { game::Storage::SetCurrencyMain(game::Storage::CurrencyMain() + 1); }, true},
        HashCase{"TheLevelsCoins",
                 [](test::TurnDriver&) { game::GMgr::SetMoneyEarnedThisRound(game::GMgr::MoneyEarnedThisRound() + 1); },
                 true},
        HashCase{"TheCameraMoves",
                 [](test::TurnDriver&) {
                   engine::Transform& camera = engine::Camera::Main()->GetTransform();
                   camera.SetPosition(camera.Position() + glm::vec3(0.5f, 1.0f, -2.0f));
                 },
                 false}),
    [](const ::testing::TestParamInfo<HashCase>& param) { return std::string(param.param.Name); });

TEST(StateHashOf, ASnapshotHashesByItsContentsAlone) {
  // Needs no scene: Of takes a snapshot filled in by hand.
  game::GameStateSnapshot a;
  a.Level = 3;
  a.Slots = {{.X = 0, .Y = 1, .CubeValue = 4}};
  a.Enemies = {{.X = 0, .Y = 5, .Kind = "EnemyCube", .Life = 7, .MaxLife = 9}};
  game::GameStateSnapshot b = a;
  EXPECT_EQ(game::StateHash::Of(a), game::StateHash::Of(b));
  b.Enemies[0].Kind = "EnemyCubeArmor";
  EXPECT_NE(game::StateHash::Of(a), game::StateHash::Of(b)) << "the kind of an enemy cube";
  // Starts again from a, so that the obstacle is the only difference and the changed Kind cannot
  // cause the result.
  b = a;
  b.Slots[0].Obstacle = 2;
  EXPECT_NE(game::StateHash::Of(a), game::StateHash::Of(b)) << "an obstacle";
}

}  // namespace
