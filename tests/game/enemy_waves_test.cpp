// The enemy waves: how many cubes a level sends and how many lives its rows share, rows
// entering the top of the board and splitting their lives, the kind of each new cube (the
// level's forced kind, chances, level gates, the throttle, bonus levels), the turn end (the
// loss checks, every enemy one row down, the next row), winning once when the last cube
// breaks, clearing at a load, the developer spawn, the kind table's content file, and the
// real game scene with its enemy rows.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <numeric>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/ui/world_text.h"
#include "game/board/cube_spawner.h"
#include "game/board/player_cube.h"
#include "game/content/content_error.h"
#include "game/content/content_file.h"
#include "game/dialogs/new_feature_dialog.h"
#include "game/enemies/enemy_cube_mgr.h"
#include "game/enemies/enemy_cubes_data.h"
#include "game/levels/base_obstacle.h"
#include "game/levels/levels_file.h"
#include "game/scenes/game_scenes.h"
#include "support/allocation_counter.h"
#include "support/temp_dir.h"
#include "tests/game/enemy_board_fixture.h"

namespace {

// Failures name a case of a table by its name.
template <class Case>
  requires requires(const Case& c) { c.Name; }
// Found through argument-dependent lookup, so it must share the namespace of the case structs
// below; the constraint limits it to types with a Name.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.Name;
}

using engine::NewObject;
using engine::Ref;
using game::EnemyCube;
using game::EnemyCubeData;
using game::EnemyCubeMgr;
using game::EnemyCubesData;
using game::GMgr;
using game::Slot;
using game::SlotMgr;
using game::Storage;
using Json = nlohmann::ordered_json;

// These names serve both as template names and as the object names that SentKinds reads back, so
// the tests can compare them directly.
constexpr const char* kNormal = "EnemyCube";
constexpr const char* kGift = "EnemyCubeGift";
constexpr const char* kBomb = "EnemyCubeBomb";
constexpr const char* kArmor = "EnemyCubeArmor";
constexpr const char* kGolden = "EnemyCubeGolden";
constexpr const char* kBonus = "EnemyCubeBonus";
// A gate no test level reaches.
constexpr int kClosed = 1000;

// The shipped order of kinds, every one closed and at chance 0: each test opens what it needs.
std::vector<EnemyCubeData> ClosedTable() {
  // The position of a name is its row number, and the tests rely on it: 0 present, 1 bomb, 2 and 3
  // rockets, 4 armour, 5 bonus cube, 6 unit generator, 7 coins cube. The last value of a row is
  // its level gate.
  std::vector<EnemyCubeData> rows;
  for (const char* name : {kGift, kBomb, "EnemyCubeHorizontalBomb", "EnemyCubeVerticalBomb", kArmor, kBonus,
                           "EnemyCubeUnitGenerator", kGolden})
    rows.push_back({name, 0, 0, kClosed});
  return rows;
}

// The wave manager listens to level loads and turn ends. A test sets its table or budget, calls
// Load, which sends the first row, and then Turn for each further row.
class EnemyWavesTest : public test::EnemyBoardTest {
 protected:
  // The manager must be there before the first Load, or no row would be sent. It gets the closed
  // table in place of the shipped one, so that changing the game's chances does not change these
  // tests.
  EnemyWavesTest() {
    waves = &NewObject("EnemyCubeMgr").AddComponent<EnemyCubeMgr>();
    waves->EnemyCubeTemplate = game::EnemyTemplates::kEnemyCube;
    waves->EnemyCubesData = ClosedTable();
  }

  // Raises the event directly, without units or a turn to play. The moves on the board, the loss
  // checks and the next row are done when it returns; only the visible sliding and growing need
  // frames.
  static void Turn() { GMgr::TurnFinishedEvent.Invoke(); }
  // Turns until the level has sent its last row.
  void TurnsUntilAllSent() {
    while (waves->CubesLeftToSpawn > 0) Turn();
  }

  // Keeps the order of the cubes it is given.
  static std::vector<int> Lives(const std::vector<EnemyCube*>& cubes) {
    std::vector<int> lives;
    for (const EnemyCube* cube : cubes) lives.push_back(cube->Life());
    return lives;
  }
  // The template of every living enemy cube, in the order they were sent.
  std::vector<std::string> SentKinds() const {
    // Reads the names of objects still in the manager's list. A cube that was broken has left that
    // list, so a test that wants the full sequence must not break cubes before calling this.
    std::vector<std::string> kinds;
    for (const Ref<EnemyCube>& cube : waves->EnemyCubes) kinds.push_back(cube->GetGameObject().Name());
    return kinds;
  }
  void RegisterEveryKind() {
    RegisterStandIns({kGift, kBomb, "EnemyCubeHorizontalBomb", "EnemyCubeVerticalBomb", kArmor, kBonus,
                      "EnemyCubeUnitGenerator", kGolden});
  }
  // SpawnChance is the chance used on normal levels. RealSpawnChance, which counts on bonus
  // levels, is not touched here: for the bomb and rocket rows a load derives it from SpawnChance.
  void Open(size_t row, int spawnChance, int showUpLevel = 0) {
    waves->EnemyCubesData[row].SpawnChance = spawnChance;
    waves->EnemyCubesData[row].ShowUpLevel = showUpLevel;
  }

  EnemyCubeMgr* waves = nullptr;
};

// [SECTION] the level start

struct StartCase {
  const char* Name;
  int LevelTotal;
  float Difficulty;
  int Width;
  int Cubes;  // 0: drawn from 60, 65, 70, 75 and 80
  int Each;   // every cube of the first row before the lives move
  // The budget after the first row has entered. Level 6 at difficulty 2 starts with 20 + 2 * 5 =
  // 30 lives, which gives 30 / 5 = 6 to each cube, and then grows by 4 to 34.
  int NextBudget;
};

class LevelStartTest : public EnemyWavesTest, public testing::WithParamInterface<StartCase> {};

// Follows one load from the level number and difficulty to the number of cubes, the lives in the
// first row and the budget of the second row.
TEST_P(LevelStartTest, TheLevelsCountAndTheFirstRowsBudgetFollowLevelAndDifficulty) {
  const StartCase& c = GetParam();
  Load(AddEmptyLevel(c.Width, 12, 5), c.LevelTotal, c.Difficulty);
  if (c.Cubes == 0) {
    EXPECT_TRUE((std::set<int>{60, 65, 70, 75, 80}).contains(waves->CubesOnLevel)) << waves->CubesOnLevel;
  } else {
    EXPECT_EQ(waves->CubesOnLevel, c.Cubes);
  }
  // The first row is sent during the load, so it is already taken off the cubes left to send.
  EXPECT_EQ(waves->CubesLeftToSpawn, waves->CubesOnLevel - c.Width);
  const std::vector<EnemyCube*> row = RowCubes(11);
  ASSERT_EQ(row.size(), static_cast<size_t>(c.Width));
  const std::vector<int> lives = Lives(row);
  // Only the total is fixed, because lives are moved at random between the cubes of a row. A
  // cube's share is a fifth of the budget whatever the width: the three-wide bonus board has 20 /
  // 5 = 4 each.
  EXPECT_EQ(std::accumulate(lives.begin(), lives.end(), 0), c.Width * c.Each);
  // All cubes in a row share one maximum, the highest life found in it after the moves.
  for (const EnemyCube* cube : row) EXPECT_EQ(cube->MaxLife, *std::max_element(lives.begin(), lives.end()));
  EXPECT_EQ(waves->LifeToDispense(), c.NextBudget);
}

// On normal levels the count is 45 plus 5 for each whole point of difficulty up to 4, so 2 gives
// 55; level 5 always sends 36. On five-wide bonus levels it starts at 55 and gains 10 with every
// 20 points. The budget starts at 30 on level 0 and at 20 elsewhere, with a bonus level adding 2
// lives a point.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelStartTest,
    testing::Values(StartCase{"FirstLevel", 0, 0.0f, 5, 45, 6, 32},
                    StartCase{"FirstLevelKeepsItsBudgetAtAnyDifficulty", 0, 3.0f, 5, 60, 6, 32},
                    StartCase{"LevelOneAddsTwiceTheDifficulty", 1, 2.0f, 5, 55, 4, 26},
                    StartCase{"LevelTwoAddsTwiceTheDifficulty", 2, 2.0f, 5, 55, 4, 26},
                    StartCase{"LevelThreeAddsThreeAndAHalfTimes", 3, 2.0f, 5, 55, 5, 29},
                    StartCase{"LevelFiveSendsThirtySix", 5, 2.0f, 5, 36, 5, 31},
                    StartCase{"LevelFiveSendsThirtySixWhateverTheDifficulty", 5, 7.0f, 5, 36, 8, 48},
                    StartCase{"LevelSixAddsFiveTimes", 6, 2.0f, 5, 55, 6, 34},
                    StartCase{"DifficultyFourStillCountsFivePerPoint", 6, 4.0f, 5, 65, 8, 44},
                    StartCase{"DifficultyIsTruncated", 6, 4.9f, 5, 65, 8, 44},
                    StartCase{"NegativeDifficultyCountsAsZero", 6, -3.0f, 5, 45, 4, 24},
                    StartCase{"DifficultySevenOnLevelEight", 8, 7.0f, 5, 0, 11, 60},
                    StartCase{"BonusFiveWide", 4, 0.0f, 5, 55, 4, 24},
                    StartCase{"BonusThreeWideKeepsTheBase", 4, 0.0f, 3, 45, 4, 24},
                    StartCase{"BonusFourWide", 4, 0.0f, 4, 45, 4, 24},
                    StartCase{"BonusTenWide", 9, 0.0f, 10, 125, 4, 25},
                    StartCase{"BonusDifficultyNineteen", 4, 19.0f, 5, 55, 11, 62},
                    StartCase{"BonusDifficultyTwenty", 4, 20.0f, 5, 65, 12, 64},
                    StartCase{"BonusDifficultyThirtyNine", 4, 39.0f, 5, 65, 19, 102},
                    StartCase{"BonusDifficultyForty", 4, 40.0f, 5, 75, 20, 104},
                    StartCase{"BonusDifficultyFiftyNine", 4, 59.0f, 5, 75, 27, 142},
                    StartCase{"BonusDifficultySixty", 4, 60.0f, 5, 85, 28, 144},
                    StartCase{"BonusDifficultySeventyNine", 4, 79.0f, 5, 85, 35, 182},
                    StartCase{"BonusDifficultyEighty", 4, 80.0f, 5, 95, 36, 184}),
    test::CaseName<StartCase>);

// Generated levels from level 30 on: each point of difficulty adds half a life more to the
// first row with every level past 30, in whole lives; the authored levels and bonus levels
// keep their budgets.
struct GeneratedCase {
  const char* Name;
  int LevelTotal;
  float Difficulty;
  int Each;  // every cube of the first row before the lives move
  int NextBudget;
};

class GeneratedBudgetTest : public EnemyWavesTest, public testing::WithParamInterface<GeneratedCase> {};

// Level 31 at difficulty 3 starts with 20 + 3 * 5 = 35 lives and adds 3 * 1 * 0.5 = 1.5, of which
// 1 counts. From 36 lives each cube gets 7, and the next budget is 36 + 5 = 41.
TEST_P(GeneratedBudgetTest, APointOfDifficultyWeighsMoreWithEveryGeneratedLevel) {
  const GeneratedCase& c = GetParam();
  // In the game the scene fills in these two values from the levels file; here they are set by
  // hand, before the load that uses them.
  waves->FirstGeneratedLevel = 30;
  waves->GeneratedLifeTenthsPerLevel = 5;
  Load(AddEmptyLevel(5, 12, 5), c.LevelTotal, c.Difficulty);
  const std::vector<int> lives = Lives(RowCubes(11));
  EXPECT_EQ(std::accumulate(lives.begin(), lives.end(), 0), 5 * c.Each);
  EXPECT_EQ(waves->LifeToDispense(), c.NextBudget);
}

// The far case shows how the weight adds up: level 100 at difficulty 25 has 20 + 125 lives plus 25
// * 70 * 0.5 = 875, so 1020 in all, 204 for each cube and 1025 for the next row.
INSTANTIATE_TEST_SUITE_P(Cases, GeneratedBudgetTest,
                         testing::Values(GeneratedCase{"AnAuthoredLevel", 28, 10.0f, 14, 75},
                                         GeneratedCase{"FirstGeneratedLevel", 30, 10.0f, 14, 75},
                                         GeneratedCase{"OneLevelOnAddsHalfALifeAPoint", 31, 10.0f, 15, 80},
                                         GeneratedCase{"TenLevelsOnAddFiveAPoint", 40, 10.0f, 24, 125},
                                         GeneratedCase{"PartLivesAreDropped", 31, 3.0f, 7, 41},
                                         GeneratedCase{"DifficultyZeroStaysAtTheBase", 70, 0.0f, 4, 25},
                                         GeneratedCase{"TheCappedDifficultyFarOn", 100, 25.0f, 204, 1025},
                                         GeneratedCase{"BonusLevelsKeepTheirBudget", 39, 10.0f, 8, 45}),
                         test::CaseName<GeneratedCase>);

TEST_F(EnemyWavesTest, WithoutAFirstGeneratedLevelEveryLevelKeepsTheFixedWeight) {
  Load(AddEmptyLevel(5, 12, 5), 100, 25.0f);
  // The base of 20, five lives for each of the 25 points, and the growth of 5 after the first row.
  EXPECT_EQ(waves->LifeToDispense(), 20 + 25 * 5 + 5);
}

// Comparing whole sets checks two things at once: over the sixty seeds each of the five counts
// turns up, and no other count does. Difficulty 4 is the last one with a fixed count.
TEST_F(EnemyWavesTest, FromDifficultyFiveALevelSendsSixtyToEightyCubes) {
  const int level = AddEmptyLevel(5, 12, 5);
  for (const float difficulty : {4.0f, 5.0f, 7.0f}) {
    std::set<int> counts;
    for (int seed = 0; seed < 60; ++seed) {
      // Seeding before each load makes the drawn counts the same on every run.
      engine::Random::InitState(seed);
      Load(level, 8, difficulty);
      counts.insert(waves->CubesOnLevel);
    }
    const std::set<int> expected = difficulty < 5.0f ? std::set<int>{65} : std::set<int>{60, 65, 70, 75, 80};
    EXPECT_EQ(counts, expected) << "difficulty " << difficulty;
  }
}

// [SECTION] rows

struct GrowthCase {
  const char* Name;
  int LevelTotal;
  int Growth;       // per row while more than 15 cubes are left to send
  // With 45 cubes on five columns the counts left after a row are multiples of five, so 20 comes
  // just before the limit of 15. The 36 cubes of level 5 leave 16 and then 11.
  int NoExtraLeft;  // a count left after a row that adds nothing more
  int ExtraLeft;    // the first count left that adds 2 more
};

class RowBudgetTest : public EnemyWavesTest, public testing::WithParamInterface<GrowthCase> {};

// Measures the budget before and after each turn and files the growth under the cubes still left,
// so the step at fifteen can be checked exactly where it falls.
TEST_P(RowBudgetTest, EveryRowIsTougherThanTheLastAndTheLastFifteenCubesMoreSo) {
  const GrowthCase& c = GetParam();
  // Fourteen rows leave room for the longest case: the 55 cubes of a bonus level need ten turns
  // after the load, which bring the first row from row 13 down to row 3, so the level is not lost
  // on the way.
  Load(AddEmptyLevel(5, 14, 2), c.LevelTotal);
  std::map<int, int> growthByLeft;
  while (waves->CubesLeftToSpawn > 0) {
    const int before = waves->LifeToDispense();
    Turn();
    // The key is the count after the row has entered, since that is the count that decides the
    // extra 2. The row sent by the load itself is not recorded.
    growthByLeft[waves->CubesLeftToSpawn] = waves->LifeToDispense() - before;
  }
  for (const auto& [left, growth] : growthByLeft)
    EXPECT_EQ(growth, c.Growth + (left <= 15 ? 2 : 0)) << left << " left";
  // Makes sure both counts really came up. Otherwise the lookups below would insert a growth of 0
  // and compare against that.
  ASSERT_TRUE(growthByLeft.contains(c.NoExtraLeft) && growthByLeft.contains(c.ExtraLeft));
  EXPECT_EQ(growthByLeft[c.NoExtraLeft], c.Growth);
  EXPECT_EQ(growthByLeft[c.ExtraLeft], c.Growth + 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, RowBudgetTest,
                         testing::Values(GrowthCase{"FirstLevel", 0, 2, 20, 15}, GrowthCase{"LevelThree", 3, 2, 20, 15},
                                         GrowthCase{"BonusLevelFour", 4, 4, 20, 15},
                                         GrowthCase{"LevelFiveOfThirtySix", 5, 4, 16, 11},
                                         GrowthCase{"LevelSix", 6, 4, 20, 15}, GrowthCase{"LevelSeven", 7, 5, 20, 15}),
                         test::CaseName<GrowthCase>);

TEST_F(EnemyWavesTest, AShortLastRowFillsTheLeftColumnsAndNoRowFollowsIt) {
  // 45 cubes on a six-wide board: seven full rows and three.
  Load(AddEmptyLevel(6, 12, 2), 1);
  // The load sends the first six cubes, six turns bring the total to 42, and the seventh sends the
  // last three.
  for (int turn = 0; turn < 7; ++turn) Turn();
  EXPECT_EQ(waves->CubesLeftToSpawn, 0);
  std::vector<int> columns;
  for (const EnemyCube* cube : RowCubes(11)) columns.push_back(cube->ConnectedSlot->X);
  EXPECT_EQ(columns, (std::vector<int>{0, 1, 2}));
  // One turn more than there are rows: the standing cubes still move down, but nothing enters
  // behind them.
  Turn();
  EXPECT_TRUE(RowCubes(11).empty());
  EXPECT_EQ(waves->EnemyCubes.size(), 45u);
}

// Lives move from cube to cube at random, so the limits are tried over many seeds, budgets and
// widths. With a budget of 47 each cube starts at 9, a tenth is 4, and no cube may end below 3.
TEST_F(EnemyWavesTest, ARowsLivesKeepTheirTotalAndNeverSinkMoreThanOneBelowATenth) {
  // Records that the lowest allowed value was really met at least once, so the lower limit is
  // shown to be exact and not merely far enough away.
  bool floorReached = false;
  for (const int width : {3, 5, 7}) {
    const int level = AddEmptyLevel(width, 6, 2);
    for (const int budget : {13, 20, 30, 47, 60}) {
      // At level 6 with no difficulty added, this value is the budget of the first row.
      waves->StartLifeToDispense = budget;
      for (int seed = 0; seed < 30; ++seed) {
        engine::Random::InitState(seed);
        Load(level, 6);
        const std::vector<int> lives = Lives(RowCubes(5));
        ASSERT_EQ(lives.size(), static_cast<size_t>(width));
        EXPECT_EQ(std::accumulate(lives.begin(), lives.end(), 0), width * (budget / 5));
        const int lowest = *std::min_element(lives.begin(), lives.end());
        EXPECT_GE(lowest, budget / 10 - 1) << "budget " << budget << ", width " << width << ", seed " << seed;
        floorReached = floorReached || lowest == budget / 10 - 1;
        // Lets the cubes cleared by the last load be destroyed before the next load clears more.
        runtime.RunFrames(1);
      }
    }
  }
  EXPECT_TRUE(floorReached) << "a life may still move from a cube at exactly a tenth";
}

// The cube stands in its slot from the start, only at scale zero. It is still invisible at 0.45 s
// and fully grown by 1.05 s.
TEST_F(EnemyWavesTest, ANewRowGrowsInAfterHalfASecond) {
  Load(AddEmptyLevel(5, 6, 2));
  const EnemyCube& cube = *RowCubes(5).front();
  EXPECT_EQ(cube.GetTransform().LocalScale(), glm::vec3(0.0f));
  EXPECT_EQ(cube.GetTransform().Position(), SlotMgr::GetSlot(0, 5)->GetTransform().Position());
  runtime.RunFor(0.45);
  EXPECT_EQ(cube.GetTransform().LocalScale(), glm::vec3(0.0f));
  runtime.RunFor(0.6);
  EXPECT_FLOAT_EQ(cube.GetTransform().LocalScale().y, 1.0f);
}

// [SECTION] kinds

struct GateCase {
  const char* Name;
  int LevelTotal;
  bool Drawn;
};

class KindGateTest : public EnemyWavesTest, public testing::WithParamInterface<GateCase> {};

// A chance of 100 passes any roll, as rolls run from 0 to 99, so the gate alone decides. The first
// cube is the one to look at, since no throttle is holding it back yet.
TEST_P(KindGateTest, AKindIsDrawnOnlyFromItsShowUpLevel) {
  RegisterEveryKind();
  Open(EnemyCubesData::kBombRow, 100, 2);
  Load(AddEmptyLevel(5, 6, 2), GetParam().LevelTotal);
  EXPECT_EQ(SentKinds().front(), GetParam().Drawn ? kBomb : kNormal);
}

INSTANTIATE_TEST_SUITE_P(Cases, KindGateTest,
                         testing::Values(GateCase{"TheLevelBefore", 1, false}, GateCase{"ItsLevel", 2, true},
                                         GateCase{"LaterLevels", 3, true}),
                         test::CaseName<GateCase>);

// Bombs are drawn whenever they are allowed, so the normal cubes between two bombs show the
// throttle directly. The kinds from eight levels are joined into one sequence to include the gaps
// that cross from one level into the next.
TEST_F(EnemyWavesTest, AfterASpecialCubeTheNextFiveToNineAreNormalAcrossLevels) {
  RegisterEveryKind();
  Open(EnemyCubesData::kBombRow, 100);
  const int level = AddEmptyLevel(5, 12, 2);
  std::vector<std::string> sent;
  for (int seed = 0; seed < 8; ++seed) {
    engine::Random::InitState(seed);
    Load(level, 6);
    TurnsUntilAllSent();
    // No cube is broken in between, so the list still holds the whole level in the order of
    // sending.
    const std::vector<std::string> kinds = SentKinds();
    sent.insert(sent.end(), kinds.begin(), kinds.end());
    runtime.RunFrames(1);
  }
  ASSERT_EQ(sent.front(), kBomb) << "nothing holds the first cube back";
  std::set<long> gaps;
  auto last = sent.begin();
  for (auto it = std::next(sent.begin()); it != sent.end(); ++it) {
    if (*it != kBomb) continue;
    // Bombs at positions 0 and 6 are six apart, with five normal cubes between them.
    gaps.insert(std::distance(last, it) - 1);
    last = it;
  }
  EXPECT_EQ(gaps, (std::set<long>{5, 6, 7, 8, 9})) << "the throttle also runs on from one level into the next";
}

// The first row has five cubes, so a throttle of 4 is the largest that still lets a bomb appear in
// it, as the last one.
TEST_F(EnemyWavesTest, AThrottleLeftOverHoldsBackThatManyCubes) {
  RegisterEveryKind();
  Open(EnemyCubesData::kBombRow, 100);
  const int level = AddEmptyLevel(5, 6, 2);
  for (const int throttle : {0, 1, 4}) {
    // Overwrites what the bomb of the previous round left behind.
    waves->BoostersThrottle = throttle;
    Load(level, 6);
    const std::vector<std::string> kinds = SentKinds();
    const auto first = std::find(kinds.begin(), kinds.end(), kBomb);
    EXPECT_EQ(std::distance(kinds.begin(), first), throttle);
    runtime.RunFrames(1);
  }
}

struct ChanceCase {
  const char* Name;
  int Chance;
  // The number drawn for the first cube, from 0 to 99. The test looks for a seed that produces it.
  int Roll;
  bool Drawn;
};

class KindChanceTest : public EnemyWavesTest, public testing::WithParamInterface<ChanceCase> {};

// The first cube's roll is chosen through the seed, which depends on the number of random draws
// before it. If the code for the lives of a row draws more or fewer numbers, the search below has
// to change with it.
TEST_P(KindChanceTest, AKindIsDrawnWhenItsRollIsAtMostItsChance) {
  const ChanceCase& c = GetParam();
  RegisterEveryKind();
  Open(EnemyCubesData::kBombRow, c.Chance);
  // A seed whose roll for the first cube is c.Roll: the row's 100 life moves (two columns each)
  // draw first.
  int seed = 0;
  for (;; ++seed) {
    engine::Random::InitState(seed);
    // Repeats the draws of the life moves, 100 moves with two of the five columns each, so the
    // next number is the one the first cube will roll. At difficulty 0 the cube count is fixed and
    // draws nothing.
    for (int draw = 0; draw < 200; ++draw) engine::Random::Range(0, 5);
    if (engine::Random::Range(0, 100) == c.Roll) break;
  }
  // The search has used up numbers of this seed, so the generator is set back before the real
  // load.
  engine::Random::InitState(seed);
  Load(AddEmptyLevel(5, 6, 2), 6);
  EXPECT_EQ(SentKinds().front(), c.Drawn ? kBomb : kNormal);
}

// The comparison includes equality, so a chance of 0 still succeeds on a roll of 0, one time in a
// hundred, and 99 is already certain.
INSTANTIATE_TEST_SUITE_P(Cases, KindChanceTest,
                         testing::Values(ChanceCase{"ChanceZeroPassesRollZero", 0, 0, true},
                                         ChanceCase{"ChanceZeroFailsRollOne", 0, 1, false},
                                         ChanceCase{"ChanceThirtyPassesRollThirty", 30, 30, true},
                                         ChanceCase{"ChanceThirtyFailsRollThirtyOne", 30, 31, false},
                                         ChanceCase{"ChanceNinetyNinePassesEveryRoll", 99, 99, true}),
                         test::CaseName<ChanceCase>);

TEST_F(EnemyWavesTest, TheLevelsOwnKindComesThirdInItsFirstRowAndLeavesTheThrottleAlone) {
  RegisterEveryKind();
  // The present's own row is closed by its gate here, so the cube appears only because a forced
  // kind skips both gate and chance.
  Load(AddEmptyLevel(5, 6, 2, [](game::Level& level) { level.ForceSpawnEnemyCube = kGift; }), 6);
  EXPECT_EQ(SentKinds(), (std::vector<std::string>{kNormal, kNormal, kGift, kNormal, kNormal}));

  waves->BoostersThrottle = 9;
  Load(static_cast<int>(authored.size()) - 1, 6);
  // The row has five cubes and the forced one is left out of the count: 9 - 4 = 5.
  EXPECT_EQ(waves->BoostersThrottle, 5) << "four normal cubes count down; the forced one does not";
  Turn();
  const std::vector<std::string> kinds = SentKinds();
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kGift), 1) << "only the first row";
}

TEST_F(EnemyWavesTest, BonusChancesScaleTheBombAndRocketRowsByTheLevelsFactors) {
  for (EnemyCubeData& row : waves->EnemyCubesData) row.SpawnChance = 30;
  // A value that a load would not produce, to show that the load leaves row 0 as it was.
  waves->EnemyCubesData[0].RealSpawnChance = 7;
  Load(AddEmptyLevel(5, 6, 2, [](game::Level& level) {
         level.BombSpawnChance = 1.5f;
         level.HorizontalRocketChance = 0.5f;
         level.VerticalRocketChance = 0.99f;
       }),
       6);
  std::vector<int> chances;
  for (const EnemyCubeData& row : waves->EnemyCubesData) chances.push_back(row.RealSpawnChance);
  // Only rows 1 to 3 are written: 30 * 1.5 = 45, 30 * 0.5 = 15 and 30 * 0.99 = 29.7, cut to 29.
  EXPECT_EQ(chances, (std::vector<int>{7, 45, 15, 29, 0, 0, 0, 0})) << "truncated; the other rows keep theirs";
}

struct BonusCase {
  const char* Name;
  // Row numbers of the closed table, in ascending order. On a bonus level the first three of them
  // are the candidates.
  std::vector<size_t> OpenRows;  // from level 0; the others stay closed
  const char* Mostly;
  const char* Never;
};

class BonusKindTest : public EnemyWavesTest, public testing::WithParamInterface<BonusCase> {};

// Candidates are tried in table order, and the bonus cube is sent when none is drawn. With rows 0,
// 1, 2, 4, 5 and 6 open, the armour in row 4 is fourth and never gets its turn; with 2, 3, 4, 5
// and 6 it is third and takes nearly all cubes.
TEST_P(BonusKindTest, ABonusLevelTriesItsFirstThreeCandidatesThenSendsItsOwnKind) {
  const BonusCase& c = GetParam();
  RegisterEveryKind();
  for (const size_t row : c.OpenRows) Open(row, 0);
  // Only its bonus chance counts on a bonus level: the armour would always be drawn if tried.
  waves->EnemyCubesData[4].RealSpawnChance = 100;
  Load(AddEmptyLevel(5, 14, 2), 4);
  TurnsUntilAllSent();
  const std::vector<std::string> kinds = SentKinds();
  ASSERT_EQ(kinds.size(), 55u);
  // Leaves five of the 55 cubes for open rows at chance 0, each of which still passes when it
  // rolls a 0.
  EXPECT_GE(std::count(kinds.begin(), kinds.end(), c.Mostly), 50);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), c.Never), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BonusKindTest,
    testing::Values(BonusCase{"TheFourthCandidateIsNeverTried", {0, 1, 2, 4, 5, 6}, kBonus, kArmor},
                    BonusCase{"TheThirdCandidateIsTried", {2, 3, 4, 5, 6}, kArmor, kBonus},
                    BonusCase{"NoCandidatesSendOnlyTheBonusKind", {}, kBonus, kNormal}),
    test::CaseName<BonusCase>);

TEST_F(EnemyWavesTest, ABonusLevelIgnoresTheThrottleButSetsItForTheNextLevel) {
  RegisterEveryKind();
  Open(EnemyCubesData::kBombRow, 100);
  Load(AddEmptyLevel(5, 6, 2), 4);
  // A throttle would allow one bomb in five cubes at most, so five in a row show that bonus levels
  // pay no attention to it.
  EXPECT_EQ(SentKinds(), std::vector<std::string>(5, kBomb));
  // What the last bomb leaves behind for later. With 4, for example, the next normal level would
  // begin with four normal cubes.
  EXPECT_GE(waves->BoostersThrottle, 4);
  EXPECT_LE(waves->BoostersThrottle, 7);
}

TEST_F(EnemyWavesTest, AKindWithoutATemplateYetIsANormalCubeAndSaysSoOnce) {
  Load(AddEmptyLevel(5, 6, 2), 4);
  Turn();
  const std::vector<std::string> kinds = SentKinds();
  EXPECT_EQ(kinds, std::vector<std::string>(10, kNormal));
  // Ten cubes had to be replaced over two rows, yet the notice comes only once, and not as an
  // error.
  EXPECT_EQ(log.Count("\"EnemyCubeBonus\" has no template yet"), 1u);
  for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.Level, engine::LogLevel::Error) << line.Text;
}

// [SECTION] the turn end

TEST_F(EnemyWavesTest, ATurnMovesEveryEnemyOneRowDownBeforeTheNextRowEnters) {
  // A stone at (2, 4), under the first row's last cube.
  Load(AddLevel({"...", "..#", "...", "...", "...", "..."}, 2));
  const std::vector<EnemyCube*> first = RowCubes(5);
  game::PlayerCube& inTheWay =
      *engine::Instantiate(game::BoardTemplates::kPlayerCube, SlotMgr::GetSlot(1, 4)->GetTransform().Position())
           ->GetComponent<game::PlayerCube>();
  inTheWay.PlaceCube(*SlotMgr::GetSlot(1, 4));
  const Ref<game::PlayerCube> crushed = &inTheWay;
  int turnsEnded = 0;
  // The probe runs in the middle of the turn end and fixes the order of its steps: the enemies
  // have moved, the turn is announced, and only then does the next row enter.
  GMgr::TurnEndedEvent.Add(nullptr, "probe", [&] {
    ++turnsEnded;
    EXPECT_EQ(RowCubes(4), first) << "moved before the turn is announced as ended";
    EXPECT_TRUE(RowCubes(5).empty()) << "the next row comes after";
  });

  Turn();
  EXPECT_EQ(turnsEnded, 1);
  EXPECT_EQ(RowCubes(4), first);
  EXPECT_EQ(RowCubes(5).size(), 3u);
  EXPECT_NE(SlotMgr::GetSlot(2, 4)->Obstacle.Get(), nullptr) << "an obstacle stays where it is";
  // The slots are updated at once, while the objects on screen are still sliding.
  for (const EnemyCube* cube : first) EXPECT_EQ(cube->ConnectedSlot->Y, 4);
  runtime.RunFrames(1);
  EXPECT_EQ(crushed.Get(), nullptr) << "a player cube in the way is crushed";

  runtime.RunFor(0.25);
  // About 0.27 s into the move the cube must be between row 5 at z 10 and row 4 at z 8, so it
  // slides and does not jump. By 0.57 s it has arrived.
  const float halfway = first.front()->GetTransform().Position().z;
  EXPECT_GT(halfway, 8.0f);
  EXPECT_LT(halfway, 10.0f);
  runtime.RunFor(0.3);
  for (const EnemyCube* cube : first) EXPECT_FLOAT_EQ(cube->GetTransform().Position().z, 8.0f);
}

struct LossCase {
  const char* Name;
  bool BreakOneFirst;  // frees one slot of the player row
  int Turns;
  // The expected state after the last turn only; the turns before it must not lose the level.
  bool Lost;
  bool SlotsTakenLine;
  bool Moved;    // on the last turn
  bool NewRow;   // on the last turn
};

class TurnEndLossTest : public EnemyWavesTest, public testing::WithParamInterface<LossCase> {};

// On this small board a new row stands directly above the player's row. One turn fills the
// player's row, and a second turn would push the cubes into the merge row.
TEST_P(TurnEndLossTest, TheLevelIsLostWhenAnEnemyWouldEnterTheMergeRowOrThePlayerRowsAreFull) {
  const LossCase& c = GetParam();
  // Rows: 0 merge, 1 the player's, 2 where the enemies enter.
  Load(AddEmptyLevel(5, 3, 2));
  if (c.BreakOneFirst) {
    // Breaking the cube in column 0 leaves four to move down, so one slot in the player's row
    // stays free and the level is not lost by a full row.
    RowCubes(2).front()->DestroyCube(true);
    runtime.RunFrames(1);
  }
  for (int turn = 1; turn < c.Turns; ++turn) Turn();
  ASSERT_FALSE(manager->LevelEnded);

  // Remembers the row of each cube before the turn. In the merge row case they must all be where
  // they were, which shows that the check comes before the moves.
  std::vector<std::pair<Ref<EnemyCube>, int>> rows;
  for (const Ref<EnemyCube>& cube : waves->EnemyCubes) rows.emplace_back(cube, cube->ConnectedSlot->Y);
  const int leftBefore = waves->CubesLeftToSpawn;
  int turnsEnded = 0;
  GMgr::TurnEndedEvent.Add(nullptr, "probe", [&] { ++turnsEnded; });
  log.Clear();
  Turn();

  EXPECT_EQ(manager->LevelEnded, c.Lost);
  // A win would raise the stored level number, so it staying at 0 shows that the level ended as a
  // loss or did not end.
  EXPECT_EQ(Storage::LevelTotal.Get(), 0) << "never a win";
  // The turn end is announced in all three cases, even when the level is lost before a cube has
  // moved.
  EXPECT_EQ(turnsEnded, 1);
  EXPECT_EQ(log.Count("All player slots taken. Level failed"), c.SlotsTakenLine ? 1u : 0u);
  for (const auto& [cube, row] : rows) EXPECT_EQ(cube->ConnectedSlot->Y, c.Moved ? row - 1 : row);
  EXPECT_EQ(waves->CubesLeftToSpawn, c.NewRow ? leftBefore - 5 : leftBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TurnEndLossTest,
    testing::Values(LossCase{"AFullPlayerRowLosesAfterTheMoveAndTheRowStillEnters", false, 1, true, true, true, true},
                    LossCase{"OneFreePlayerSlotIsNoLoss", true, 1, false, false, true, true},
                    LossCase{"AnEnemyInRowOneLosesBeforeAnythingMoves", true, 2, true, false, false, false}),
    test::CaseName<LossCase>);

// [SECTION] winning and clearing

TEST_F(EnemyWavesTest, BreakingTheLastCubeOfTheLevelWinsItExactlyOnce) {
  int changes = 0;
  // Registered before the load so that the notice for the first row is counted too.
  EnemyCubeMgr::CubesOnLevelChanged.Add(nullptr, "probe", [&] { ++changes; });
  int ended = 0;
  GMgr::OnLevelEnded.Add(nullptr, "probe", [&] { ++ended; });
  // Level 5 sends 36 cubes: six rows of six.
  Load(AddEmptyLevel(6, 12, 2), 5);
  EXPECT_EQ(changes, 1) << "after the first row";
  TurnsUntilAllSent();
  ASSERT_EQ(waves->EnemyCubes.size(), 36u);

  // A copy, because breaking a cube takes it out of the manager's own list while the loop is
  // running.
  const std::vector<Ref<EnemyCube>> cubes = waves->EnemyCubes;
  for (size_t i = 0; i + 1 < cubes.size(); ++i) cubes[i]->DestroyCube(true);
  EXPECT_EQ(waves->CubesOnLevel, 1);
  EXPECT_FALSE(manager->LevelEnded) << "one cube left";
  cubes.back()->DestroyCube(true);
  EXPECT_EQ(waves->CubesOnLevel, 0);
  EXPECT_TRUE(manager->LevelEnded);
  EXPECT_EQ(Storage::LevelTotal.Get(), 6) << "won";
  // One notice for the first row and one for each of the 36 broken cubes; the rows sent by later
  // turns raise none.
  EXPECT_EQ(changes, 37);
  EXPECT_TRUE(waves->EnemyCubes.empty());

  runtime.RunFrames(1);
  // A cube can still be spawned and broken after the win, with the count already at 0. It must not
  // end the level again or raise the level number to 7.
  waves->DebugSpawnCube(kNormal)->DestroyCube(true);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Storage::LevelTotal.Get(), 6);
}

struct ClearCase {
  const char* Name;
  bool LostFirst;
};

class ClearAtLoadTest : public EnemyWavesTest, public testing::WithParamInterface<ClearCase> {};

// Clearing goes through the same cubes that a player could break, at the moment when breaking them
// all would win. The load must drop them without counting, paying or ending anything.
TEST_P(ClearAtLoadTest, ClearingThePreviousLevelsCubesAtALoadEndsNothingAndPaysNothing) {
  const int level = AddEmptyLevel(6, 12, 2);
  Load(level, 5);
  TurnsUntilAllSent();
  // Every cube of the level is on the board: clearing them all would count them all down.
  ASSERT_EQ(waves->CubesOnLevel, static_cast<int>(waves->EnemyCubes.size()));
  if (GetParam().LostFirst) manager->EndLevel(false);
  int ended = 0;
  // Added after the loss has been declared, so only an end caused by the load would be counted.
  GMgr::OnLevelEnded.Add(nullptr, "probe", [&] { ++ended; });
  const std::vector<Ref<EnemyCube>> old = waves->EnemyCubes;

  // Calls the loader directly, and the checks that follow run before a frame has passed.
  // LevelEnded has to come through unchanged, so a lost level is still marked as lost afterwards.
  loader->LoadLevel(level);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(manager->LevelEnded, GetParam().LostFirst);
  EXPECT_EQ(Storage::LevelTotal.Get(), 5);
  EXPECT_EQ(manager->CubesBrokenThisRound, 0);
  EXPECT_EQ(GMgr::MoneyEarnedThisRound(), 0);
  EXPECT_EQ(waves->CubesOnLevel, 36);
  EXPECT_EQ(waves->EnemyCubes.size(), 6u) << "the new level's first row";
  runtime.RunFrames(1);
  for (const Ref<EnemyCube>& cube : old) EXPECT_EQ(cube.Get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClearAtLoadTest,
                         testing::Values(ClearCase{"TheNextLevelAfterALoss", true},
                                         ClearCase{"ARestartDuringTheLastWave", false}),
                         test::CaseName<ClearCase>);

// [SECTION] the developer spawn

TEST_F(EnemyWavesTest, ADeveloperCubeTakesTheFirstEmptyEnemySlotAndChangesNoCount) {
  // Enemy area from row 3; a stone at (0, 3) and a player cube at (1, 3).
  Load(AddLevel({"...", "...", "...", "...", "#..", "...", "...", "..."}, 3));
  game::PlayerCube& player =
      *engine::Instantiate(game::BoardTemplates::kPlayerCube)->GetComponent<game::PlayerCube>();
  player.PlaceCube(*SlotMgr::GetSlot(1, 3));
  const int onLevel = waves->CubesOnLevel;
  const int left = waves->CubesLeftToSpawn;

  // With no slot given, the search starts at the lowest enemy row and goes from left to right. The
  // stone at (0, 3) and the player cube at (1, 3) are passed over, which leaves (2, 3).
  EnemyCube* cube = waves->DebugSpawnCube(kNormal);
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(cube->ConnectedSlot.Get(), SlotMgr::GetSlot(2, 3));
  EXPECT_EQ(SlotMgr::GetSlot(2, 3)->OccupyingEnemyCube.Get(), cube);
  EXPECT_EQ(cube->Life(), 20);
  EXPECT_EQ(cube->MaxLife, 20);
  EXPECT_EQ(waves->EnemyCubes.back().Get(), cube);
  // The cube joins the list of living enemies, but neither the level's total nor the number still
  // to be sent includes it.
  EXPECT_EQ(waves->CubesOnLevel, onLevel);
  EXPECT_EQ(waves->CubesLeftToSpawn, left);
  EXPECT_EQ(cube->GetTransform().LocalScale(), glm::vec3(0.0f)) << "it grows in like a row";
}

TEST_F(EnemyWavesTest, ACubeThatStepsIntoASlotKeepsItWhenTheCubeBelowMovesOnLater) {
  Load(AddEmptyLevel(3, 8, 3));
  EnemyCube& top = *RowCubes(7).front();
  // Made after the row, so it moves after the cube above it.
  EnemyCube& low = *waves->DebugSpawnCube(kNormal, SlotMgr::GetSlot(0, 6));
  Turn();
  EXPECT_EQ(SlotMgr::GetSlot(0, 6)->OccupyingEnemyCube.Get(), &top);
  EXPECT_EQ(SlotMgr::GetSlot(0, 5)->OccupyingEnemyCube.Get(), &low);
}

// [SECTION] the kind table's file

TEST(EnemyKindsFile, TheShippedTableHasEveryKindAtItsFixedRowAndGatedAtItsCard) {
  const std::vector<EnemyCubeData> rows = EnemyCubesData::Load();
  // The fixed row numbers are used as indices below, so a shorter table has to stop the test here.
  ASSERT_GE(rows.size(), 8u);
  for (const auto& [index, kind] : EnemyCubesData::kFixedKinds) EXPECT_EQ(rows[index].Template, kind);
  // Bonus levels are made of the bonus cube, open from the start; at chance 0 it is tried on
  // normal levels too, where it plays as a normal cube.
  const EnemyCubeData& bonus = rows[EnemyCubesData::kBonusLevelRow];
  EXPECT_EQ(bonus.Template, kBonus);
  EXPECT_EQ(bonus.ShowUpLevel, 0);
  EXPECT_EQ(bonus.SpawnChance, 0);

  using game::GameFeatureType;
  // Links each kind to the card that presents it to the player. The two rockets share one card, so
  // they must also share one level.
  const std::map<std::string, GameFeatureType> cards{
      {kBomb, GameFeatureType::BOOSTER_BOMB},
      {"EnemyCubeHorizontalBomb", GameFeatureType::BOOSTER_ROCKET},
      {"EnemyCubeVerticalBomb", GameFeatureType::BOOSTER_ROCKET},
      {kGift, GameFeatureType::PRESENT_BOX},
      {kArmor, GameFeatureType::ARMOR_CUBE},
      {kGolden, GameFeatureType::GOLDEN_CUBE},
      {"EnemyCubeUnitGenerator", GameFeatureType::ENEMY_UNIT_CUBE},
  };
  std::set<std::string> kinds;
  for (const EnemyCubeData& row : rows) {
    EXPECT_EQ(row.RealSpawnChance, 0);
    // Compared by address, since bonus refers to an element of the same list. The bonus cube has
    // no card and no place among the kinds that a level may force.
    if (&row == &bonus) continue;
    kinds.insert(row.Template);
    ASSERT_TRUE(cards.contains(row.Template)) << row.Template;
    const auto* card = std::find_if(std::begin(game::NewFeatureDialog::REQUIRED_LEVELS),
                                    std::end(game::NewFeatureDialog::REQUIRED_LEVELS),
                                    [&](const auto& entry) { return entry.first == cards.at(row.Template); });
    EXPECT_EQ(row.ShowUpLevel, card->second) << row.Template << " shows up with its card";
    EXPECT_GT(row.SpawnChance, 0);
    EXPECT_LE(row.SpawnChance, 5) << "a surprise, never a flood";
  }
  const auto& specials = game::LevelsFile::kForcibleEnemyKinds;
  // Comparing the sets works both ways: a kind missing from the table fails, and so does one that
  // the levels file could not name.
  EXPECT_EQ(kinds, std::set<std::string>(specials.begin(), specials.end()));
}

struct BrokenKindsCase {
  const char* Name;
  // Changes a copy of the shipped table in one respect. Left unset, no file is written at all,
  // which is the missing file case.
  std::function<void(Json&)> Break;
  std::string Field;
  std::string Problem;
};

// Points the asset folder at a scratch folder of its own; restores it afterwards.
class EnemyKindsFolderTest : public testing::Test {
 protected:
  // The shipped folder is read into its member before the body switches to the scratch folder. In
  // the other order the fixture would remember the scratch folder and never restore the real one.
  EnemyKindsFolderTest() : shipped_(game::ContentFile::AssetFolder()) {
    std::filesystem::create_directories(folder_.Path() / "content");
    game::ContentFile::SetAssetFolder(folder_.Path());
  }
  // The body runs before the members are destroyed, so the game points at the shipped folder again
  // before the scratch folder object goes away.
  ~EnemyKindsFolderTest() override { game::ContentFile::SetAssetFolder(shipped_); }

  // Reads from the remembered folder, because the current asset folder is the scratch one by now.
  Json Shipped() const {
    std::ifstream in(shipped_ / EnemyCubesData::kContentFile);
    return Json::parse(in);
  }
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // when the test calls Load.
  void Write(const Json& json) const { std::ofstream(folder_.Path() / EnemyCubesData::kContentFile) << json.dump(2); }

  std::filesystem::path shipped_;
  test::TempDir folder_{"korvex-kinds"};
};

class BrokenEnemyKindsFileTest : public EnemyKindsFolderTest, public testing::WithParamInterface<BrokenKindsCase> {};

// Starting from the shipped table keeps everything else valid, so the error can only come from the
// one change. The field must match exactly, while the problem text only has to contain the
// expected words.
TEST_P(BrokenEnemyKindsFileTest, ABrokenTableIsOneErrorNamingItsField) {
  const BrokenKindsCase& c = GetParam();
  if (c.Break) {
    Json json = Shipped();
    c.Break(json);
    Write(json);
  }
  try {
    EnemyCubesData::Load();
    // Reached only when Load accepts the broken table. An exception of another type is not caught
    // here and fails the test as well.
    FAIL() << "loaded";
  } catch (const game::ContentError& e) {
    EXPECT_EQ(e.File(), EnemyCubesData::kContentFile);
    EXPECT_EQ(e.Field(), c.Field);
    EXPECT_NE(e.Problem().find(c.Problem), std::string::npos) << e.what();
  }
}

// Returns a reference into the document, so assigning to it or erasing from it changes the JSON
// that is written out afterwards.
Json& Row(Json& json, size_t row) { return json["EnemyCubesData"][row]; }

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenEnemyKindsFileTest,
    testing::Values(
        BrokenKindsCase{"MissingFile", {}, "", "missing"},
        BrokenKindsCase{"FiveRows",
                        [](Json& j) {
                          while (j["EnemyCubesData"].size() > 5) j["EnemyCubesData"].erase(5);
                        },
                        "EnemyCubesData", "at least 6 rows"},
        BrokenKindsCase{"BombRowHoldsTheArmour",
                        [](Json& j) {
                          // Swaps two rows, so both kinds are still listed exactly once and only
                          // their places are wrong. That keeps the duplicate check out of the way,
                          // and row 1 is the first to be reported.
                          Row(j, 1)["Template"] = kArmor;
                          Row(j, 4)["Template"] = kBomb;
                        },
                        "EnemyCubesData[1].Template", "row 1 is the \"EnemyCubeBomb\" row"},
        BrokenKindsCase{"UnknownTemplate", [](Json& j) { Row(j, 0)["Template"] = "EnemyCubeDragon"; },
                        "EnemyCubesData[0].Template", "not an enemy cube template"},
        BrokenKindsCase{"KindListedTwice", [](Json& j) { Row(j, 6)["Template"] = kGift; }, "EnemyCubesData[6].Template",
                        "already has a row"},
        BrokenKindsCase{"ChanceAboveAHundred", [](Json& j) { Row(j, 2)["SpawnChance"] = 101; },
                        "EnemyCubesData[2].SpawnChance", ""},
        BrokenKindsCase{"NegativeGate", [](Json& j) { Row(j, 3)["ShowUpLevel"] = -1; }, "EnemyCubesData[3].ShowUpLevel",
                        ""},
        BrokenKindsCase{"MissingChance", [](Json& j) { Row(j, 0).erase("SpawnChance"); },
                        "EnemyCubesData[0].SpawnChance", ""},
        BrokenKindsCase{"MisspeltField", [](Json& j) { Row(j, 5)["ShowUpLvl"] = 3; }, "EnemyCubesData[5].ShowUpLvl",
                        "unknown field"}),
    test::CaseName<BrokenKindsCase>);

TEST_F(EnemyKindsFolderTest, TheGameDoesNotStartWithABrokenTable) {
  // Copies all shipped content first, so the kind table is the only file that can stop the start.
  // The broken table is written afterwards, over its copy.
  for (const auto& entry : std::filesystem::directory_iterator(shipped_ / "content"))
    std::filesystem::copy(entry.path(), folder_.Path() / "content" / entry.path().filename());
  Json json = Shipped();
  Row(json, 1)["Template"] = kGift;
  Write(json);
  engine::LogCapture log;
  engine::Runtime runtime;
  try {
    // The error has to come while the scenes are being registered, before one is loaded.
    game::RegisterGameScenes(runtime);
    FAIL() << "started";
  } catch (const game::ContentError& e) {
    EXPECT_EQ(e.File(), EnemyCubesData::kContentFile);
  }
}

// [SECTION] the game scene

TEST_F(EnemyWavesTest, TheGameSceneSendsItsFirstRowAndMovesItDownWhenATurnFinishes) {
  // Removes the fixture's board and its wave manager, so the fixture's waves pointer must not be
  // used from here on. The test goes through Instance() to reach the scene's own manager.
  runtime.GetWorld().DestroyAll();
  runtime.RunFrames(1);
  game::RegisterGameScenes(runtime);
  ASSERT_TRUE(runtime.GetScenes().LoadSceneNow(game::kMainSceneName, runtime.GetWorld()));
  ASSERT_TRUE(runtime.RunUntil([] { return EnemyCubeMgr::Instance() && !EnemyCubeMgr::Instance()->EnemyCubes.empty(); },
                               2.0));
  // New rows wait half a second and then grow, so the scale of 1 checked below needs this time.
  runtime.RunFor(1.1);
  // The scene tells the waves where the authored levels end and the generated ones begin.
  const game::LevelLoader& sceneLoader = *game::LevelLoader::Instance();
  ASSERT_TRUE(sceneLoader.LevelsData);
  EXPECT_GT(sceneLoader.LevelsData->Levels.size(), 0u);
  // Levels are counted from 0, so the number of authored levels is also the number of the first
  // generated one.
  EXPECT_EQ(EnemyCubeMgr::Instance()->FirstGeneratedLevel, static_cast<int>(sceneLoader.LevelsData->Levels.size()));
  EXPECT_EQ(EnemyCubeMgr::Instance()->GeneratedLifeTenthsPerLevel,
            sceneLoader.LevelsData->LevelGenerator.LifeTenthsPerDifficultyPerLevel);
  EXPECT_GT(EnemyCubeMgr::Instance()->GeneratedLifeTenthsPerLevel, 0);
  const game::Level& level = game::LevelLoader::CurrentLevel;
  const int top = level.Height - 1;
  const std::vector<EnemyCube*> first = RowCubes(top);
  ASSERT_EQ(first.size(), static_cast<size_t>(level.Width));
  for (const EnemyCube* cube : first) {
    EXPECT_EQ(cube->GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(cube->GetGameObject().GetComponentInChildren<engine::WorldText>()->Text, std::to_string(cube->Life()));
  }

  // The enemies move before the next group is offered: a check between the two finds them
  // moved and the old group still on offer.
  game::CubeSpawner& offer = *game::CubeSpawner::Instance();
  Ref<game::CubeWrapper> offered;
  bool checked = false;
  // The lambda holds offered by reference, so it can be added here, although the first group is
  // offered and stored only after GameStarted below.
  GMgr::TurnFinishedEvent.Add(nullptr, "between", [&] {
    checked = true;
    EXPECT_EQ(RowCubes(top - 1), first);
    EXPECT_EQ(offer.CurrentCube, offered);
  });
  GMgr::GameStarted.Invoke();
  // Read after GameStarted, which puts the first group on offer. The assertion that follows makes
  // sure there is a group, so the later comparison is not between two empty references.
  offered = offer.CurrentCube;
  ASSERT_TRUE(offered);
  Turn();
  EXPECT_TRUE(checked);
  // The offer has already changed when Turn returns, so both listeners did their work within the
  // one event.
  EXPECT_NE(offer.CurrentCube, offered) << "then the offer";
  EXPECT_EQ(RowCubes(top - 1), first);
  EXPECT_EQ(RowCubes(top).size(), static_cast<size_t>(level.Width)) << "a new row entered";
  runtime.RunFor(1.1);
  for (const EnemyCube* cube : RowCubes(top)) {
    EXPECT_EQ(cube->GetGameObject().GetComponentInChildren<engine::WorldText>()->Text, std::to_string(cube->Life()));
  }
  for (const EnemyCube* cube : first)
    EXPECT_FLOAT_EQ(cube->GetTransform().Position().z, SlotMgr::GetSlot(0, top - 1)->GetTransform().Position().z);

  // Two rows of enemies standing still cost a frame nothing.
  runtime.RunFrames(10);
  // Counting starts at this line, after both rows have settled and ten more frames have run, so
  // one-time work of the turn is not included.
  const test::CountAllocations allocations;
  runtime.RunFrames(60);
  EXPECT_EQ(allocations.Count(), 0u);
}

}  // namespace
