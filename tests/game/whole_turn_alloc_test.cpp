// A whole turn of the real game scene, played through the pointer once the scene is warm,
// allocates nothing: the pick-up, the drag with its merge highlight, the drop on a multiplier
// cell that completes a row, the merge flights into the merge cubes, a plus cube bursting
// into its pooled small cubes, the turn start a second later, the units marching from every
// row, hitting a wooden box and breaking enemy cubes, the splats and coins, and the turn-end
// gate up to TurnFinishedEvent.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/local_haptics.h"
#include "engine/services/services.h"
#include "game/board/player_cube.h"
#include "game/board/slot.h"
#include "game/enemies/enemy_cube.h"
#include "game/enemies/enemy_cube_mgr.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/obstacle_box.h"
#include "game/levels/obstacle_merge.h"
#include "game/levels/obstacle_multiplier.h"
#include "game/persistence/storage.h"
#include "support/allocation_counter.h"
#include "tests/game/main_scene_fixture.h"
#include "tests/game/turn_fixture.h"

namespace {

using game::GMgr;

// Three lanes: a wooden box stands in lane 0, the level's enemy rows come down lanes 1 and 2.
// Rows 1 and 2 each hold a plus cube and a multiplier cell: the warm-up turn completes row 1
// and the measured one row 2, each by a single cube dropped on the row's multiplier.
const std::vector<std::string> kBoard{
    "...",  // the enemies enter here
    "...", "...", "...",
    "B..",  // the top player row
    ".+x",  // row 2
    ".+x",  // row 1
    "...",  // the merge cubes
};
constexpr int kPlayerRows = 4;

class WholeTurnTest : public test::TurnTest, public test::TurnDriver {
 protected:
  WholeTurnTest() : TurnDriver(runtime) {
    // Haptics that keep no record, as on a device; the recording ones write a line per call.
    engine::Services::Install<engine::LocalHaptics>();
    // The tutorial would hand the offer its own cubes.
    game::Storage::TutorialEnabled.Set(false);
    withEnemies = true;
  }

  // Subscribed before the scene is built, so it runs first on every turn end: the count stops
  // before the enemy waves send their next row and the offer makes its next group. Both make
  // new scene objects from templates by design; everything before them is the turn itself.
  void StopCountingAtTurnEnd() {
    GMgr::TurnFinishedEvent.Add(static_cast<const engine::Object*>(nullptr), "whole turn", [this] {
      finished_ = true;
      if (counting_ && !counted_) counted_ = counting_->Count();
    });
  }

  // Merge cubes of these values and enemy cubes of `enemyLife` lives, as an earlier turn could
  // have left them.
  static void SetUpLanes(const std::vector<int>& mergeValues, int enemyLife) {
    for (size_t c = 0; c < mergeValues.size(); ++c) MergeCube(static_cast<int>(c)).Initialize(mergeValues[c], false);
    for (const auto& ref : game::EnemyCubeMgr::Instance()->EnemyCubes)
      if (game::EnemyCube* cube = ref.Get()) cube->Initialize(enemyLife, enemyLife);
  }

  // The row's turn: a cube of 1 already on its left, a single cube of 2 offered and dropped on
  // its multiplier cell; counted from the press when asked. True once TurnFinishedEvent came.
  bool PlayRow(int row, bool counting) {
    PutCube(0, row, 1);
    Offer("Single", 2);
    finished_ = false;
    if (counting) counting_.emplace();
    DropOfferOn(2, row);
    for (int frame = 0; frame < 10 * 60 && !finished_; ++frame) runtime.RunFrames(1);
    return finished_;
  }

  // The enemies' step down: from the turn's end to TurnEndedEvent, which the enemy waves raise
  // just before they send their next row. Subscribed after the scene's own handlers.
  void CountTheStepDown() {
    GMgr::TurnEndedEvent.Add(static_cast<const engine::Object*>(nullptr), "whole turn", [this] {
      if (counting_ && counted_ && !steppedDown_) steppedDown_ = counting_->Count() - *counted_;
    });
  }

  // Lane 0's enemy cubes stand behind the box, which takes every unit of that lane, so they
  // pile up by one a turn; each turn would then hold more still colliders than any before and
  // grow the physics' grid for them once more. Cleared, the measured turn holds no more of
  // them than the warm-up did, as a level's steady turns do.
  static void ClearShieldedEnemies() {
    const std::vector<engine::Ref<game::EnemyCube>> cubes = game::EnemyCubeMgr::Instance()->EnemyCubes;
    for (const auto& ref : cubes) {
      game::EnemyCube* cube = ref.Get();
      const game::Slot* slot = cube ? cube->ConnectedSlot.Get() : nullptr;
      if (slot && slot->X == 0) cube->DestroyCube(false);
    }
  }

  bool finished_ = false;
  std::optional<test::CountAllocations> counting_;
  std::optional<size_t> counted_;
  std::optional<size_t> steppedDown_;
};

// The warm-up turn is the heavier of the two, more units against tougher enemies, so that
// every pooled copy the measured turn lends (units, splats, coins, fragments) has been lent
// before: the first time a copy goes out it may still take memory of its own (its place in
// the physics, its particles), and that is what a warm-up is for.
TEST_F(WholeTurnTest, AWarmTurnPlayedThroughThePointerAllocatesNothingUntilItsEnd) {
  StopCountingAtTurnEnd();
  PlayBoard(kBoard, kPlayerRows, [](game::Level& level) { level.BoxObstacleCount = 1; });
  const auto* box = dynamic_cast<const game::ObstacleBox*>(SlotAt(0, 3).Obstacle.Get());
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(game::EnemyCubeMgr::Instance()->EnemyCubes.size(), 3u);

  CountTheStepDown();
  SetUpLanes({3, 30, 30}, 10);
  ASSERT_TRUE(PlayRow(1, false)) << "warm-up turn";
  // The enemies have stepped down, the next row has come in, the pools have their copies back.
  runtime.RunFor(2.0);
  ClearShieldedEnemies();
  runtime.RunFrames(1);

  SetUpLanes({2, 16, 16}, 8);
  const int boxHealth = box->Health;
  const int64_t coins = GMgr::MoneyEarnedThisRound();
  const int32_t cubesLeft = game::EnemyCubeMgr::Instance()->CubesOnLevel;
  const engine::Ref<game::ObstacleMerge> plus = dynamic_cast<game::ObstacleMerge*>(SlotAt(1, 2).Obstacle.Get());
  const engine::Ref<game::ObstacleMultiplier> cell =
      dynamic_cast<game::ObstacleMultiplier*>(SlotAt(2, 2).Obstacle.Get());
  ASSERT_TRUE(plus && cell);
  ASSERT_TRUE(PlayRow(2, true)) << "measured turn";
  ASSERT_TRUE(counted_.has_value());
  EXPECT_EQ(*counted_, 0u);
  ASSERT_TRUE(steppedDown_.has_value());
  EXPECT_EQ(*steppedDown_, 0u) << "the enemies' step down, before their next row comes in";

  // The measured turn did what a turn does.
  EXPECT_FALSE(plus) << "the plus cube burst and left the board";
  EXPECT_FALSE(cell) << "the multiplier cell acted and left";
  EXPECT_EQ(MergeCube(1).Value, 16 + 4) << "the plus cube's four small cubes landed";
  EXPECT_EQ(MergeCube(2).Value, 16 + 4) << "the dropped 2, doubled";
  EXPECT_EQ(box->Health, boxHealth - 3) << "lane 0's units hit the box";
  EXPECT_LT(game::EnemyCubeMgr::Instance()->CubesOnLevel, cubesLeft) << "enemy cubes broke";
  EXPECT_GT(GMgr::MoneyEarnedThisRound(), coins);
  EXPECT_TRUE(ErrorLines().empty());
}

}  // namespace
