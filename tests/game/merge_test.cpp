// The row merge and the turn start in the real game scene, every placement made by the
// finger: when TurnStartedEvent comes, what the merge cubes end at, combos, stones and plus
// cubes in merged rows, the merge sparks on real time, the shared landing splash, and the
// obstacles the board places at the end of a turn.

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/scene_api.h"
#include "engine/core/transform.h"
#include "engine/runtime/time.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/combo_text_ui.h"
#include "game/levels/obstacle_box.h"
#include "game/levels/obstacle_merge.h"
#include "game/levels/obstacle_multiplier.h"
#include "game/pools/game_pool.h"
#include "game/pools/pool_names.h"
#include "tests/game/main_scene_fixture.h"

namespace {

using game::GMgr;
using game::PlayerCube;

// A board position in the scheme SlotAt uses: x counts columns from the left, y counts rows
// upwards from the merge row at 0. The last string given to PlayBoard is therefore y 0 and the one
// before it y 1.
struct Cell {
  int x;
  int y;
};

// Each test calls PlayBoard first, since the helpers here reach the merge cubes, the pool and the
// banner through the loaded scene. It then stands cubes with PutCube, makes the offer, and drops
// it with the finger.
class MergeTest : public test::MainSceneTest {
 protected:
  // Frame numbers of every placement and every turn start from now on.
  void RecordTurn() {
    // Both probes store the engine's frame counter, so subtracting one list's entry from the
    // other's gives an exact distance in frames, with 0 meaning the same frame.
    GMgr::PlayerDoneEvent.Add(nullptr, "probe", [this] { placedAt.push_back(engine::Time::FrameCount()); });
    GMgr::TurnStartedEvent.Add(nullptr, "probe", [this] { startedAt.push_back(engine::Time::FrameCount()); });
  }
  // The index in the result is the column. Comparing the whole vector therefore checks the level's
  // width as well as the values.
  static std::vector<int> MergeValues() {
    std::vector<int> values;
    for (int c = 0; c < game::LevelLoader::CurrentLevel.Width; ++c) values.push_back(MergeCube(c).Value);
    return values;
  }
  // Takes one value per column from the left, and no more values than the board has merge cubes,
  // because MergeCube indexes without a range check.
  static void SetMergeValues(const std::vector<int>& values) {
    for (size_t c = 0; c < values.size(); ++c) MergeCube(static_cast<int>(c)).Initialize(values[c], false);
  }
  // Counts from the last ClearEffectPlays, or from the start of the test if there was none. The
  // name must match the clip the fixture registers.
  size_t Splashes() const {
    size_t count = 0;
    for (const engine::EffectPlay& play : audio->EffectPlays()) count += play.Clip == "Sounds/FX/SPLASH" ? 1 : 0;
    return count;
  }
  // Copies taken from the pool and not yet returned, so the number falls again once effects are
  // handed back.
  static int32_t SparksOut() { return game::GamePool::Instance()->Pool()->CopiesOut(game::PoolNames::MergePS); }
  // The banner's x scale stands for its visibility: near 1 while it is up, exactly 0 when it is
  // hidden.
  static float ComboScale() { return engine::FindObjectOfType<game::ComboTextUI>()->GetTransform().LocalScale().x; }

  std::vector<int64_t> placedAt;
  std::vector<int64_t> startedAt;
};

// [SECTION] the turn start

struct TurnStartCase {
  // Also becomes the last part of the test's name, so it must be unique within the suite and hold
  // only letters, digits and underscores.
  const char* Name;
  bool CompletesARow;
  // 0 means that the turn starts in the placement frame itself, and the test then runs no further
  // frames before checking.
  int64_t FramesAfterPlacement;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const TurnStartCase& c, std::ostream* out) { *out << c.Name; }

class MergeTurnStartTest : public MergeTest, public ::testing::WithParamInterface<TurnStartCase> {};

TEST_P(MergeTurnStartTest, TheTurnStartsWithThePlacementOrOneSecondAfterAMerge) {
  const TurnStartCase& c = GetParam();
  PlayBoard({"...", "...", "...", "...", "...", "..."}, 4);
  PutCube(0, 1, 1);
  // The board is three wide and the offer goes to column 2, so this cube decides whether row 1
  // becomes full or keeps a gap in column 1.
  if (c.CompletesARow) PutCube(1, 1, 1);
  Offer("Single", 2);
  // The probes are added only after the board and offer are set up, so events raised by the setup
  // stay out of the lists.
  RecordTurn();
  DropOfferOn(2, 1);
  ASSERT_EQ(placedAt.size(), 1u);
  if (c.FramesAfterPlacement > 0) {
    EXPECT_TRUE(startedAt.empty()) << "not within the placement";
    // For 60 frames this runs 59, which is the last frame where nothing may have started. The
    // single frame after it must bring the event, so a start one frame early or late fails.
    runtime.RunFrames(static_cast<int>(c.FramesAfterPlacement) - 1);
    EXPECT_TRUE(startedAt.empty()) << "not before the second is up";
    runtime.RunFrames(1);
  }
  ASSERT_EQ(startedAt.size(), 1u);
  EXPECT_EQ(startedAt[0] - placedAt[0], c.FramesAfterPlacement);
}

INSTANTIATE_TEST_SUITE_P(Placements, MergeTurnStartTest,
                         ::testing::Values(TurnStartCase{"NoRowCompletedStartsAtOnce", false, 0},
                                           TurnStartCase{"ARowMergedStartsSixtyFramesLater", true, 60}),
                         [](const ::testing::TestParamInfo<TurnStartCase>& param) {
                           return std::string(param.param.Name);
                         });

// [SECTION] what a merge adds up to

TEST_F(MergeTest, EveryCubeOfAFullRowArcsIntoItsColumnsMergeCubeAndAddsItsValue) {
  PlayBoard({"...", "...", "...", "...", "...", "..."}, 4);
  SetMergeValues({3, 1, 2});
  PlayerCube& left = PutCube(0, 1, 2);
  PutCube(1, 1, 4);
  PlayerCube& above = PutCube(0, 2, 3);
  Offer("Single", 1);
  // Read before the drop, because the cube begins to move once the row is complete.
  const float startZ = left.GetTransform().Position().z;
  DropOfferOn(2, 1);

  runtime.RunFor(0.25);
  EXPECT_GT(left.GetTransform().Position().y, 2.0f) << "up first";
  runtime.RunFor(0.25);
  EXPECT_LT(left.GetTransform().Position().z, startZ) << "then towards the merge row";
  EXPECT_EQ(MergeValues(), (std::vector<int>{3, 1, 2})) << "nothing added while in flight";
  EXPECT_EQ(SlotAt(0, 1).OccupyingPlayerCube.Get(), &left) << "a cube keeps its slot until it lands";
  runtime.RunFor(0.4);
  // Each column adds its own cube: 3 + 2 = 5, 1 + 4 = 5 and 2 + 1 = 3. The checks so far fall
  // 0.25, 0.5 and 0.9 seconds after the release frame.
  EXPECT_EQ(MergeValues(), (std::vector<int>{5, 5, 3}));
  for (int c = 0; c < 3; ++c) EXPECT_FALSE(SlotAt(c, 1).OccupyingPlayerCube) << "column " << c;
  EXPECT_EQ(MergeCube(1).ValueText->Text, "5");
  EXPECT_EQ(SlotAt(0, 2).OccupyingPlayerCube.Get(), &above) << "the row above did not merge";
  EXPECT_EQ(above.Value, 3);
}

struct ComboCase {
  const char* Name;
  // Cells filled before the drop. The offered pair lands on (2, 1) and (2, 2), so a row completes
  // only if its columns 0 and 1 are listed here.
  std::vector<Cell> Filled;
  float Rage;  // the placement's 2 plus 15 per merged row
  bool Combo;
};
void PrintTo(const ComboCase& c, std::ostream* out) { *out << c.Name; }

class MergeComboTest : public MergeTest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(MergeComboTest, TwoRowsAtOncePlayTheComboAskForTheBonusGroupAndFillTheRage) {
  const ComboCase& c = GetParam();
  // Row 3 stays empty, so there is room for a bonus row.
  PlayBoard({"...", "...", "...", "...", "...", "..."}, 4);
  for (const Cell cell : c.Filled) PutCube(cell.x, cell.y, 1);
  Offer("PairUp", 1);
  // Taken just before the drop, so the case states only what this one placement adds, whatever the
  // meter held before.
  const float rageBefore = GMgr::Instance()->RageMeter;
  DropOfferOn(2, 1);
  // The meter and the bonus request are read straight after the release frame, so both must be
  // settled by the placement and not by the later landings.
  EXPECT_FLOAT_EQ(GMgr::Instance()->RageMeter, rageBefore + c.Rage);
  EXPECT_EQ(Spawner().IsBonusActivated(), c.Combo);
  runtime.RunFor(0.65);
  if (c.Combo) EXPECT_NEAR(ComboScale(), 1.0f, 0.05f) << "the combo banner is up";
  else EXPECT_EQ(ComboScale(), 0.0f);
  runtime.RunFor(1.0);
  EXPECT_EQ(ComboScale(), 0.0f) << "and gone again";
}

// In OneRow, cell (1, 2) stays open, so only row 1 merges: 2 + 15 = 17. In TwoRows both rows fill:
// 2 + 2 * 15 = 32, and the combo follows.
INSTANTIATE_TEST_SUITE_P(Rows, MergeComboTest,
                         ::testing::Values(ComboCase{"OneRow", {{0, 1}, {1, 1}, {0, 2}}, 17.0f, false},
                                           ComboCase{"TwoRows", {{0, 1}, {1, 1}, {0, 2}, {1, 2}}, 32.0f, true}),
                         [](const ::testing::TestParamInfo<ComboCase>& param) { return std::string(param.param.Name); });

TEST_F(MergeTest, ARowWithAStoneMergesAndTheStoneStays) {
  PlayBoard({"...", "...", "...", "...", "#..", "..."}, 4);
  SetMergeValues({1, 1, 1});
  // Kept as a Ref, which reads as empty once its object is destroyed. It is checked for life
  // before the comparison with the slot, since two nulls would compare equal.
  const engine::Ref<game::BaseObstacle> stone = SlotAt(0, 1).Obstacle;
  PutCube(1, 1, 2);
  Offer("Single", 3);
  DropOfferOn(2, 1);
  runtime.RunFor(1.0);
  // The stone adds nothing, so column 0 stays at 1, while the others become 1 + 2 = 3 and 1 + 3 =
  // 4.
  EXPECT_EQ(MergeValues(), (std::vector<int>{1, 3, 4}));
  ASSERT_TRUE(stone);
  EXPECT_EQ(SlotAt(0, 1).Obstacle.Get(), stone.Get());
  EXPECT_FALSE(SlotAt(1, 1).OccupyingPlayerCube);
  EXPECT_FALSE(SlotAt(2, 1).OccupyingPlayerCube);
}

TEST_F(MergeTest, APlusCubeInAMergedRowSendsItsSmallCubesIntoItsOwnColumn) {
  PlayBoard({"...", "...", "...", "...", ".+.", "..."}, 4);
  SetMergeValues({1, 1, 1});
  // A Ref is needed here because the obstacle is destroyed during the merge and the test asks
  // about it afterwards, when a raw pointer would dangle.
  const engine::Ref<game::ObstacleMerge> plus = dynamic_cast<game::ObstacleMerge*>(SlotAt(1, 1).Obstacle.Get());
  ASSERT_TRUE(plus);
  // The counts below rest on this number: four small cubes leave the pool, and column 1 ends at 1
  // + 4 = 5.
  ASSERT_EQ(plus->BonusUnits, 4);
  PutCube(0, 1, 2);
  Offer("Single", 3);
  DropOfferOn(2, 1);
  EXPECT_FALSE(plus->Model->ActiveSelf()) << "it comes apart at once";
  EXPECT_EQ(game::GamePool::Instance()->Pool()->CopiesOut(game::PoolNames::SmallCube), 4);
  runtime.RunFor(1.0);
  EXPECT_EQ(MergeValues(), (std::vector<int>{3, 5, 4}));
  EXPECT_FALSE(plus) << "gone after its first landing";
  EXPECT_FALSE(SlotAt(1, 1).Obstacle);
  EXPECT_EQ(game::GamePool::Instance()->Pool()->CopiesOut(game::PoolNames::SmallCube), 0) << "all back in the pool";
  // Only a lower bound, because landings close together can share one splash.
  EXPECT_GE(Splashes(), 1u);
}

TEST_F(MergeTest, ACubeDroppedOnAMultiplierToCompleteARowBringsItsMultipliedValue) {
  PlayBoard({"...", "...", "...", "...", "..x", "..."}, 4);
  SetMergeValues({1, 1, 1});
  PutCube(0, 1, 1);
  PutCube(1, 1, 1);
  // The cube is picked out before the drop, while it still belongs to the offered group, so the
  // same object can be followed through the multiplication and into its flight.
  PlayerCube& cube = *Offer("Single", 3).LiveCubes().front();
  DropOfferOn(2, 1);
  EXPECT_EQ(cube.Value, 6) << "the cell acts in the same move";
  runtime.RunFor(0.3);
  EXPECT_GT(cube.GetTransform().Position().y, 1.0f) << "re-initialising the cube does not cut its flight short";
  runtime.RunFor(0.6);
  // Column 2 receives the doubled value, 1 + 6 = 7, and not the 3 that was offered.
  EXPECT_EQ(MergeValues(), (std::vector<int>{2, 2, 7}));
}

TEST_F(MergeTest, TheMergeSparksKeepRealTimeWhenTheGameIsSlowedDown) {
  PlayBoard({"...", "...", "...", "...", "...", "..."}, 4);
  PutCube(0, 1, 1);
  PutCube(1, 1, 1);
  Offer("Single", 1);
  // Slowed only once the board and the offer are at rest, so the setup runs at normal speed.
  engine::Time::SetTimeScale(0.5f);
  runtime.RunFrames(1);
  DropOfferOn(2, 1);
  // Column c's sparks come 0.65 + 0.05 c real seconds after the merge: frames 39, 42, 45.
  runtime.RunFrames(37);
  // 37 frames after the drop is still short of the first burst at frame 39.
  EXPECT_EQ(SparksOut(), 0);
  runtime.RunFrames(3);
  // Frame 40 lies between the bursts of column 0 at 39 and column 1 at 42.
  EXPECT_EQ(SparksOut(), 1);
  runtime.RunFrames(6);
  // Frame 46 is past the last burst at 45. At half speed only about 0.38 seconds of game time have
  // gone by, so the cubes are still in the air.
  EXPECT_EQ(SparksOut(), 3);
  EXPECT_EQ(MergeValues(), (std::vector<int>{1, 1, 1})) << "the slowed flights have not landed yet";
  // The first copy is taken to be column 0's, as its sparks come first. It must sit 1.5 units
  // above that column's merge slot.
  const glm::vec3 at = game::GamePool::Instance()->Pool()->Copies(game::PoolNames::MergePS)[0].gob->GetTransform().Position();
  EXPECT_EQ(at, SlotAt(0, 0).GetTransform().Position() + glm::vec3(0.0f, 1.5f, 0.0f));
}

struct SplashCase {
  const char* Name;
  // Frames between the two AnimateCubes calls. Both flights take equally long, so the landings are
  // the same distance apart.
  int FramesApart;
  size_t Splashes;
};
void PrintTo(const SplashCase& c, std::ostream* out) { *out << c.Name; }

class MergeSplashTest : public MergeTest, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(MergeSplashTest, LandingsWithinATenthOfASecondShareOneSplash) {
  const SplashCase& c = GetParam();
  PlayBoard({"...", "...", "...", "...", "+.+", "..."}, 4);
  auto* first = dynamic_cast<game::ObstacleMerge*>(SlotAt(0, 1).Obstacle.Get());
  auto* second = dynamic_cast<game::ObstacleMerge*>(SlotAt(2, 1).Obstacle.Get());
  ASSERT_TRUE(first && second);
  // One unit each gives exactly one landing per obstacle, so the number of splashes depends only
  // on the gap between the two.
  first->BonusUnits = 1;
  second->BonusUnits = 1;
  audio->ClearEffectPlays();
  // Started directly and not through a completed row, which would set both off together and leave
  // no control over the gap.
  first->AnimateCubes(0);
  runtime.RunFrames(c.FramesApart);
  second->AnimateCubes(2);
  runtime.RunFor(1.0);
  EXPECT_EQ(Splashes(), c.Splashes);
  EXPECT_EQ(MergeCube(0).Value, 2);
  EXPECT_EQ(MergeCube(2).Value, 2);
}

// At 60 frames a second, 5 frames are 0.083 seconds and still share a splash, while 8 frames are
// 0.133 seconds and give a second one.
INSTANTIATE_TEST_SUITE_P(Landings, MergeSplashTest,
                         ::testing::Values(SplashCase{"SameFrame", 0, 1}, SplashCase{"Apart0_05s", 3, 1},
                                           SplashCase{"Apart0_083s", 5, 1}, SplashCase{"Apart0_133s", 8, 2},
                                           SplashCase{"Apart0_5s", 30, 2}),
                         [](const ::testing::TestParamInfo<SplashCase>& param) { return std::string(param.param.Name); });

// [SECTION] obstacles placed during play

struct RespawnCase {
  const char* Name;
  int MultipliersCount;
  // A filled cell takes away a place for new obstacles, which is how the last two cases probe the
  // limit on free room.
  std::vector<Cell> Filled;  // cubes standing on the board
  std::vector<int> MultipliersAfterTurn;  // on the board after turn ends 1, 2, 3, ...
};
void PrintTo(const RespawnCase& c, std::ostream* out) { *out << c.Name; }

class MergeRespawnTest : public MergeTest, public ::testing::WithParamInterface<RespawnCase> {};

TEST_P(MergeRespawnTest, NewObstaclesComeFromTheThirdTurnOnEverySecondTurnUpToTheLevelsCount) {
  const RespawnCase& c = GetParam();
  // Player rows 1 and 2 (new obstacles go to row 2 only), an enemy row above.
  PlayBoard({"...", "...", "...", "..."}, 3, [&c](game::Level& level) {
    // The other two kinds are set to 0 so that they cannot take slots in row 2 that the
    // multipliers are counted on.
    level.MultipliersCount = c.MultipliersCount;
    level.PlusObstacleCount = 0;
    level.BoxObstacleCount = 0;
  });
  for (const Cell cell : c.Filled) PutCube(cell.x, cell.y, 1);
  // Scans the slots afresh on each call. An empty slot or another kind of obstacle gives a null
  // cast and is skipped.
  const auto multipliers = [] {
    std::vector<game::ObstacleMultiplier*> found;
    for (const auto& ref : Board().Slots)
      if (auto* cell = dynamic_cast<game::ObstacleMultiplier*>(ref->Obstacle.Get())) found.push_back(cell);
    return found;
  };
  for (size_t turn = 0; turn < c.MultipliersAfterTurn.size(); ++turn) {
    // What the turn-end gate does just before TurnFinishedEvent.
    Board().TrySpawningObstacles();
    runtime.RunFrames(1);
    const std::vector<game::ObstacleMultiplier*> found = multipliers();
    EXPECT_EQ(static_cast<int>(found.size()), c.MultipliersAfterTurn[turn]) << "after turn " << turn + 1;
    for (const game::ObstacleMultiplier* cell : found) {
      // The link must hold both ways, from obstacle to slot and from slot to obstacle, and the two
      // must stand at the same position.
      ASSERT_TRUE(cell->ConnectedSlot);
      EXPECT_EQ(cell->ConnectedSlot->Y, 2) << "never on the first player row";
      EXPECT_EQ(cell->ConnectedSlot->Obstacle.Get(), cell);
      EXPECT_EQ(cell->GetTransform().Position(), cell->ConnectedSlot->GetTransform().Position());
    }
  }
  // The round counter goes up with each call, including those that place nothing, as in the
  // NoneAllowed case.
  EXPECT_EQ(game::SlotMgr::RoundNumber, static_cast<int>(c.MultipliersAfterTurn.size()));
}

// Placing turns are 3, 5, 7 and so on. With one allowed, turn 3 fills the quota and turn 5 adds
// nothing; with two allowed, turns 3 and 5 each add one and turn 7 none. In the width case, rows 1
// and 3 are full, which leaves the three slots of row 2 on a board three wide.
INSTANTIATE_TEST_SUITE_P(
    Turns, MergeRespawnTest,
    ::testing::Values(RespawnCase{"OneAllowedNeverASecond", 1, {}, {0, 0, 1, 1, 1, 1}},
                      RespawnCase{"TwoAllowedTheSecondTwoTurnsLater", 2, {}, {0, 0, 1, 1, 2, 2, 2}},
                      RespawnCase{"NoneAllowed", 0, {}, {0, 0, 0, 0, 0}},
                      // Exactly as many free places as the board is wide: still room.
                      RespawnCase{"FreePlacesEqualToTheWidth", 1, {{0, 1}, {1, 1}, {2, 1}, {0, 3}, {1, 3}, {2, 3}},
                                  {0, 0, 1}},
                      // One fewer: no room.
                      RespawnCase{"OneFreePlaceTooFew", 1, {{0, 1}, {1, 1}, {2, 1}, {0, 3}, {1, 3}, {2, 3}, {0, 2}},
                                  {0, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<RespawnCase>& param) { return std::string(param.param.Name); });

TEST_F(MergeTest, RespawnedObstaclesBelongToTheLevelAndGoWithTheNextLoad) {
  PlayBoard({"...", "...", "...", "..."}, 3, [](game::Level& level) {
    level.MultipliersCount = 1;
    level.PlusObstacleCount = 1;
    level.BoxObstacleCount = 1;
  });
  // Two rounds are counted as already played, so the single call below is the third, the first
  // that may place obstacles.
  game::SlotMgr::RoundNumber = 2;
  Board().TrySpawningObstacles();
  // Refs and not raw pointers, so that after the reload each can be asked whether its object still
  // exists.
  std::vector<engine::Ref<engine::GameObject>> placed;
  for (const auto& ref : Board().Slots)
    if (game::BaseObstacle* obstacle = ref->Obstacle.Get()) placed.emplace_back(&obstacle->GetGameObject());
  ASSERT_EQ(placed.size(), 3u) << "one of each kind, on the three free slots of row 2";
  // Membership in LevelObjects is checked before the reload, tying the obstacles' removal to the
  // level's own list.
  for (const auto& object : placed)
    EXPECT_NE(std::find(game::LevelLoader::Instance()->LevelObjects.begin(),
                        game::LevelLoader::Instance()->LevelObjects.end(), object),
              game::LevelLoader::Instance()->LevelObjects.end());
  game::LevelLoader::Instance()->LoadLevel(0);
  // One frame passes before the check, so that destruction carried out at the end of a frame has
  // happened too.
  runtime.RunFrames(1);
  for (const auto& object : placed) EXPECT_FALSE(object);
}

}  // namespace
