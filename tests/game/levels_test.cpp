// Levels: layouts turned into grids, the authored list against the generator, the
// generator's draws replayed by hand, the shipped levels against their design rules, the
// levels file's errors and the level dump of the command line.

#include <unistd.h>

#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "app/level_info.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/content/content_error.h"
#include "game/content/content_file.h"
#include "game/levels/level.h"
#include "game/levels/level_generator.h"
#include "game/levels/levels_data.h"
#include "game/levels/levels_file.h"
#include "game/levels/obstacle_type.h"

namespace {

using engine::Random;
using game::Level;
using game::LevelGenerator;
using game::LevelsData;
using game::ObstacleType;
using Json = nlohmann::ordered_json;
using Rows = std::vector<std::vector<int>>;

// The log text expected for each layout character that is neither the empty cell nor in the
// obstacle list. Several tests count it, so a change of wording in the logged message has to be
// made here too.
constexpr const char* kNotFound = "Obstacle not found!, setting to empty";

// The grid as rows from row 0, each by column: the way the tables below are written.
Rows GridRows(const Level& level) {
  // The level stores its grid by column, Grid[x][y], so the copy swaps the indices. A test that
  // reads level.Grid directly must put x first, while one that reads these rows must put y first.
  Rows rows(level.Height, std::vector<int>(level.Width));
  for (int x = 0; x < level.Width; ++x)
    for (int y = 0; y < level.Height; ++y) rows[y][x] = level.Grid[x][y];
  return rows;
}

// SetLayout has to come before Initialize, because Initialize builds the grid from the layout the
// level holds at that moment. The obstacle characters are looked up in data, so the same picture
// can give another grid with another list.
Level AuthoredLevel(const std::vector<std::string>& rowsTopFirst, const LevelsData& data) {
  Level level;
  level.SetLayout(rowsTopFirst);
  level.Initialize(data);
  return level;
}

// [SECTION] layout to grid

struct LayoutCase {
  const char* What;
  std::vector<std::string> Layout;  // top row first
  int Width;
  int Height;
  Rows Grid;  // from row 0
  // Both far edges follow from the size with cells 2 units wide: Right is 2 * Width + 0.5, so 4
  // columns give 8.5, and Top is 2 * Height, so 9 rows give 18. The left edge is 0.5 and the
  // bottom edge 0 for all cases.
  float Right;
  float Top;
};

// Layout and Grid run in opposite vertical directions. In the 3 by 3 case the last text row "..x"
// is row 0 and becomes {0, 0, 4}, while the first text row "#.." is row 2 and becomes {1, 0, 0}.
// The asymmetric boards would expose a flipped or transposed grid.
const LayoutCase kLayoutCases[] = {
    {"every kind in one row", {"#B+x"}, 4, 1, {{1, 2, 3, 4}}, 8.5f, 2.0f},
    {"the picture reads from the top down", {"#..", ".B.", "..x"}, 3, 3, {{0, 0, 4}, {0, 2, 0}, {1, 0, 0}}, 6.5f, 6.0f},
    {"a tall narrow board", {"+", ".", ".", "#"}, 1, 4, {{1}, {0}, {0}, {3}}, 2.5f, 8.0f},
    {"six columns by nine rows",
     {".....x", "......", "......", "......", "......", "......", "......", "..#...", "......"},
     6,
     9,
     {{0, 0, 0, 0, 0, 0},
      {0, 0, 1, 0, 0, 0},
      {0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 4}},
     12.5f,
     18.0f},
};

// The log capture is made inside the loop, so a message from one case cannot be blamed on the
// next. The corners are compared exactly, which works because halves and small whole numbers have
// exact float values.
TEST(LevelLayout, BecomesGridSizeAndCorners) {
  const LevelsData data;
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE(c.What);
    engine::LogCapture log;
    const Level level = AuthoredLevel(c.Layout, data);
    EXPECT_EQ(level.Width, c.Width);
    EXPECT_EQ(level.Height, c.Height);
    EXPECT_EQ(GridRows(level), c.Grid);
    EXPECT_EQ(level.LowerLeftCorner, glm::vec3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(level.LowerRightCorner, glm::vec3(c.Right, 0.0f, 0.0f));
    EXPECT_EQ(level.UpperLeftCorner, glm::vec3(0.5f, 0.0f, c.Top));
    EXPECT_EQ(level.UpperRightCorner, glm::vec3(c.Right, 0.0f, c.Top));
    EXPECT_TRUE(log.Lines().empty()) << "empty cells and known obstacles log nothing";
  }
}

// Initialize without a layout falls back to 5 columns by 10 rows of zeros. PlayerAllowedHeight is
// set before the call to show that this overload leaves it alone, unlike the overload taking three
// numbers, which sets it.
TEST(LevelLayout, UntouchedLayoutIsAnEmptyFiveByTenBoardAndKeepsPlayerRows) {
  const LevelsData data;
  Level level;
  level.PlayerAllowedHeight = 7;
  level.Initialize(data);
  EXPECT_EQ(level.Width, 5);
  EXPECT_EQ(level.Height, 10);
  EXPECT_EQ(GridRows(level), Rows(10, std::vector<int>(5, 0)));
  EXPECT_EQ(level.UpperRightCorner, glm::vec3(10.5f, 0.0f, 20.0f));
  EXPECT_EQ(level.PlayerAllowedHeight, 7) << "authored, not computed";
}

// The two unknown characters land at row 2, column 0 and at row 1, column 2, and both cells stay
// 0. The stone beside them still arrives in row 2, so one bad character does not spoil the rest of
// its row.
TEST(LevelLayout, UnknownCharacterIsEmptyWithOneErrorLinePerCell) {
  const LevelsData data;
  engine::LogCapture log;
  const Level level = AuthoredLevel({"?.#", "..!", "..."}, data);
  EXPECT_EQ(GridRows(level), (Rows{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}}));
  EXPECT_EQ(log.Count(kNotFound), 2u);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].Level, engine::LogLevel::Error);
}

// The grid value is the character's place in the list plus one: 'S' at index 0 gives 1 and 'X' at
// index 3 gives 4. Reordering the list therefore changes what existing layouts mean. A character
// outside the list gives 0 and one log line.
TEST(LevelLayout, ObstacleCharactersComeFromTheListInTypeOrder) {
  LevelsData data;
  data.Obstacles = {'S', 'W', 'M', 'X'};
  engine::LogCapture log;
  EXPECT_EQ(data.GetObstacle('S'), game::ToGridValue(ObstacleType::Stone));
  EXPECT_EQ(data.GetObstacle('W'), game::ToGridValue(ObstacleType::WoodenBox));
  EXPECT_EQ(data.GetObstacle('M'), game::ToGridValue(ObstacleType::Merge));
  EXPECT_EQ(data.GetObstacle('X'), game::ToGridValue(ObstacleType::Multiplier));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(data.GetObstacle('#'), 0) << "not in this list";
  EXPECT_EQ(log.Count(kNotFound), 1u);

  // A list holding a character twice always yields the lower type.
  data.Obstacles = {'#', '#', '+', 'x'};
  EXPECT_EQ(data.GetObstacle('#'), 1);
}

// AddObstacle writes one cell and touches no counter, so whoever places obstacles must set the
// counts separately. The three counts start at different values so that a mix-up between them
// would show.
TEST(LevelGrid, AddObstacleReplacesAndLeavesCountsAlone) {
  Level level;
  level.MultipliersCount = 1;
  level.PlusObstacleCount = 2;
  level.BoxObstacleCount = 3;
  level.Initialize(4, 7, 4);
  EXPECT_EQ(GridRows(level), Rows(7, std::vector<int>(4, 0)));
  level.AddObstacle(game::ToGridValue(ObstacleType::Multiplier), 3, 2);
  level.AddObstacle(game::ToGridValue(ObstacleType::Stone), 3, 2);
  EXPECT_EQ(level.Grid[3][2], 1) << "the later obstacle wins, whatever its type";
  EXPECT_EQ(level.MultipliersCount, 1);
  EXPECT_EQ(level.PlusObstacleCount, 2);
  EXPECT_EQ(level.BoxObstacleCount, 3);

  engine::LogCapture log;
  // Column 4 is one past the last column of a board 4 wide, and row -1 lies below the board. Both
  // calls are refused with a log line that names the board size.
  level.AddObstacle(1, 4, 0);
  level.AddObstacle(1, 0, -1);
  EXPECT_EQ(log.Count("outside the 4 x 7 grid"), 2u);
  EXPECT_EQ(GridRows(level)[2], (std::vector<int>{0, 0, 0, 1})) << "nothing else changed";
}

// The old board is 3 by 2 and full of stones. Growing it to 6 by 9 shows that the earlier cells
// are cleared as well as the new ones added, and that the corners are computed again.
TEST(LevelGrid, GeneratorInitializeClearsAnAuthoredGrid) {
  const LevelsData data;
  Level level = AuthoredLevel({"###", "###"}, data);
  level.Initialize(6, 9, 5);
  EXPECT_EQ(level.Width, 6);
  EXPECT_EQ(level.Height, 9);
  EXPECT_EQ(level.PlayerAllowedHeight, 5);
  EXPECT_EQ(GridRows(level), Rows(9, std::vector<int>(6, 0)));
  EXPECT_EQ(level.UpperRightCorner, glm::vec3(12.5f, 0.0f, 18.0f));
}

// [SECTION] the generator, replayed by hand from its documented draws

int WidthTable(int r) { return r <= 11 ? 4 : r <= 67 ? 5 : r <= 89 ? 6 : 7; }
// The thresholds match those of the width table, but the height comes from a roll of its own, so
// any width can meet any height. Of 100 rolls, 12 give height 7, 56 give 10, 22 give 9 and 10 give
// 8.
int HeightTable(int r) { return r <= 11 ? 7 : r <= 67 ? 10 : r <= 89 ? 9 : 8; }

// Builds the obstacle list with the draws the generator is expected to make: one target, one kind
// per round, then one more draw if the list holds a box. The caps are indexed by grid value, so
// slot 0 is a filler. They must add up to at least 7, the highest target, or the loop would not
// end.
std::vector<int> ReplayObstacleList(const std::array<int, 5>& caps) {
  std::vector<int> list;
  std::array<int, 5> have{};
  const int target = Random::Range(0, 8);  // 0 to 7
  do {
    const int kind = Random::Range(1, 5);  // 1 to 4
    // A kind that has reached its cap is dropped but its draw is spent, so the number of rounds
    // can exceed the length of the list. Drawing again only among the remaining kinds would shift
    // all later draws.
    if (have[kind] < caps[kind]) {
      list.push_back(kind);
      ++have[kind];
    }
  } while (static_cast<int>(list.size()) < target);
  // Adds 0 to 3 further boxes without looking at the cap, so a cap of 5 can end in 8 boxes. The
  // draw is made only when the list already has a box; making it regardless would move the random
  // sequence on by one.
  if (have[2] > 0) list.insert(list.end(), Random::Range(0, 4), 2);
  return list;
}

// What one seed should produce. Plus, Multipliers and Boxes are counted from Obstacles and not
// from Grid, so they can be higher than the number of cells that show the kind.
struct Replayed {
  int Width = 0, Height = 0, PlayerRows = 0;
  std::vector<int> Obstacles;
  Rows Grid;
  int Plus = 0, Multipliers = 0, Boxes = 0;
};

// Reseeds the shared random state and then draws in a fixed order: width, height, player rows, the
// obstacle list, and a column and a row per obstacle. Swapping two draws changes the whole board.
// The call leaves the shared state changed, so callers must seed again before drawing anything of
// their own.
Replayed Replay(int seed) {
  Replayed r;
  Random::InitState(seed);
  r.Width = WidthTable(Random::Range(0, 100));
  r.Height = HeightTable(Random::Range(0, 100));
  // Half the height rounded up, plus one extra row when a draw of 0 to 3 gives 0. Height 9 gives 4
  // + 1 = 5, or 6 with the extra row; height 7 gives 4 or 5.
  r.PlayerRows = r.Height / 2 + r.Height % 2 + (Random::Range(0, 4) == 0 ? 1 : 0);
  r.Obstacles = ReplayObstacleList({0, 2, 5, 4, 3});
  r.Grid.assign(r.Height, std::vector<int>(r.Width, 0));
  for (const int kind : r.Obstacles) {
    const int x = Random::Range(0, r.Width);
    // Stones and boxes start at row 2, the other two kinds at row 1, and the upper bound is
    // exclusive. The smallest board has 4 player rows, which leaves rows 2 and 3 for a stone, so
    // the range is not empty.
    const int y = Random::Range(kind <= 2 ? 2 : 1, r.PlayerRows);
    // Two obstacles may draw the same cell, and the later one in the list overwrites the earlier.
    // No new place is drawn for the one that was covered.
    r.Grid[y][x] = kind;
  }
  for (const int kind : r.Obstacles) {
    r.Plus += kind == 3;
    r.Multipliers += kind == 4;
    r.Boxes += kind == 2;
  }
  return r;
}

// The replay is finished before the generator runs, because both use the same global random state.
// CreateRandomLevel seeds itself with the level number, so the state left behind by the replay has
// no effect on it.
TEST(LevelGenerator, DrawsInTheDocumentedOrder) {
  LevelGenerator generator;
  for (int seed = 0; seed < 400; ++seed) {
    SCOPED_TRACE(seed);
    const Replayed want = Replay(seed);
    const std::shared_ptr<Level> level = generator.CreateRandomLevel(seed);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Width, want.Width);
    EXPECT_EQ(level->Height, want.Height);
    EXPECT_EQ(level->PlayerAllowedHeight, want.PlayerRows);
    EXPECT_EQ(GridRows(*level), want.Grid);
    EXPECT_EQ(level->PlusObstacleCount, want.Plus);
    EXPECT_EQ(level->MultipliersCount, want.Multipliers);
    EXPECT_EQ(level->BoxObstacleCount, want.Boxes);
  }
}

TEST(LevelGenerator, ObstacleListDrawsInTheDocumentedOrder) {
  const LevelGenerator generator;
  for (int seed = 0; seed < 400; ++seed) {
    SCOPED_TRACE(seed);
    Random::InitState(seed);
    const std::vector<int> want = ReplayObstacleList({0, 2, 5, 4, 3});
    // The state after the replay is kept to compare how many draws were made. Equal lists alone
    // would miss an extra draw at the end, which would still move every obstacle placed
    // afterwards.
    const Random::State after = Random::GetState();
    Random::InitState(seed);
    std::vector<int> got;
    for (const ObstacleType t : generator.RandomizeObstacles()) got.push_back(game::ToGridValue(t));
    EXPECT_EQ(got, want);
    EXPECT_EQ(Random::GetState(), after) << "no draw more, no draw less";
  }
}

// The rolls are the first and last of each band, so a threshold that is off by one fails here:
// roll 11 still gives 4 by 7, and roll 12 already gives 5 by 10.
TEST(LevelGenerator, WidthAndHeightTables) {
  const std::map<int, std::pair<int, int>> rollToWidthHeight = {
      {0, {4, 7}},   {11, {4, 7}}, {12, {5, 10}}, {67, {5, 10}},
      {68, {6, 9}},  {89, {6, 9}}, {90, {7, 8}},  {99, {7, 8}}};
  for (const auto& [roll, size] : rollToWidthHeight) {
    SCOPED_TRACE(roll);
    EXPECT_EQ(LevelGenerator::WidthForRoll(roll), size.first);
    EXPECT_EQ(LevelGenerator::HeightForRoll(roll), size.second);
  }
}

TEST(LevelGenerator, PlayerRowsAreHalfTheHeightRoundedUpPlusOneInFour) {
  const LevelGenerator generator;
  const std::map<int, int> base = {{7, 4}, {8, 4}, {9, 5}, {10, 5}};
  bool sawExtra = false, sawPlain = false;
  for (const auto& [height, rows] : base) {
    for (int seed = 0; seed < 40; ++seed) {
      Random::InitState(seed);
      // Makes the one-in-four draw to learn the expected outcome, then seeds again so that the
      // method under test makes that same draw.
      const bool extra = Random::Range(0, 4) == 0;
      Random::InitState(seed);
      EXPECT_EQ(generator.GetPlayerAllowedHeight(height), rows + (extra ? 1 : 0)) << height << " seed " << seed;
      (extra ? sawExtra : sawPlain) = true;
    }
  }
  EXPECT_TRUE(sawExtra && sawPlain) << "both outcomes of the one-in-four draw were checked";
}

TEST(LevelGenerator, GeneratedBoardsKeepTheirRules) {
  LevelGenerator generator;
  // These flags record that the rarer situations did turn up among the 3000 seeds. Without them
  // the rules below could pass on boards that never put them to the test.
  bool sawLightInRowOne = false, sawSharedBoxCell = false;
  for (int seed = 0; seed < 3000; ++seed) {
    const std::shared_ptr<Level> level = generator.CreateRandomLevel(seed);
    const int p = level->PlayerAllowedHeight;
    // The two heights checked here stand for the even and the odd case: 10 gives 5 or 6 player
    // rows, 7 rounds up to 4 or 5.
    if (level->Height == 10) {
      EXPECT_TRUE(p == 5 || p == 6) << seed;
    }
    if (level->Height == 7) {
      EXPECT_TRUE(p == 4 || p == 5) << seed;
    }
    int boxesOnGrid = 0;
    for (int x = 0; x < level->Width; ++x) {
      for (int y = 0; y < level->Height; ++y) {
        const int t = level->Grid[x][y];
        if (t == 0) continue;
        EXPECT_GE(y, 1) << seed;
        EXPECT_LT(y, p) << seed << ": only in the player's rows";
        if (t == 1 || t == 2) {
          EXPECT_GE(y, 2) << seed << ": stones and boxes leave row 1 free";
        }
        if ((t == 3 || t == 4) && y == 1) sawLightInRowOne = true;
        boxesOnGrid += t == 2;
      }
    }
    // More boxes in the count than on the board means that some box was covered by a later
    // obstacle or by another box. Asking for at least one visible box leaves out boards where all
    // of them disappeared.
    if (level->BoxObstacleCount > boxesOnGrid && boxesOnGrid > 0) sawSharedBoxCell = true;
    EXPECT_LE(level->PlusObstacleCount, 4) << seed;
    EXPECT_LE(level->MultipliersCount, 3) << seed;
    EXPECT_LE(level->BoxObstacleCount, 5 + 3) << seed;
  }
  EXPECT_TRUE(sawLightInRowOne) << "merge obstacles and multipliers may stand in row 1";
  EXPECT_TRUE(sawSharedBoxCell) << "boxes are counted from the list even when covered";
}

// The target is checked after the first round, so a target of 0 still yields an entry. With the
// default caps the first kind drawn is accepted, since none is used up yet.
TEST(LevelGenerator, TargetZeroStillGivesOneObstacle) {
  const LevelGenerator generator;
  int checked = 0;
  for (int seed = 0; seed < 200; ++seed) {
    Random::InitState(seed);
    // Looks at the first draw to find seeds whose target is 0, then the state is seeded again for
    // the real call. About 25 of 200 seeds should qualify, well above the more than 5 demanded at
    // the end.
    if (Random::Range(0, 8) != 0) continue;
    Random::InitState(seed);
    const std::vector<ObstacleType> list = generator.RandomizeObstacles();
    ASSERT_FALSE(list.empty()) << seed;
    if (list.front() == ObstacleType::WoodenBox) {
      EXPECT_LE(list.size(), 4u) << seed << ": one box and up to three extra";
      for (const ObstacleType t : list) EXPECT_EQ(t, ObstacleType::WoodenBox);
    } else {
      EXPECT_EQ(list.size(), 1u) << seed;
    }
    ++checked;
  }
  EXPECT_GT(checked, 5);
}

// The caps add up to less than most targets, so the generator has to stop by some means other than
// reaching the target. ReplayObstacleList has no such stop and would hang with these caps, so the
// results are checked directly.
TEST(LevelGenerator, LowCapsCannotLoopForever) {
  LevelGenerator generator;
  generator.SetCaps({1, 0, 0, 0});
  for (int seed = 0; seed < 100; ++seed) {
    Random::InitState(seed);
    const std::vector<ObstacleType> list = generator.RandomizeObstacles();
    EXPECT_LE(list.size(), 1u) << seed;
    for (const ObstacleType t : list) EXPECT_EQ(t, ObstacleType::Stone) << seed;
  }
  // With all caps at 0 the list is empty, the one situation in these tests where the generator
  // gives no obstacle at all.
  generator.SetCaps({0, 0, 0, 0});
  Random::InitState(7);
  EXPECT_TRUE(generator.RandomizeObstacles().empty());
}

// CreateRandomLevel seeds the global state with the level number, which would make everything
// drawn after it predictable. It therefore seeds once more from the tick source before returning,
// and this test compares the state it leaves.
TEST(LevelGenerator, ReseedsFromTheClockAfterwards) {
  LevelGenerator generator;
  int64_t ticks = 0x0123456789ABCDEFLL;
  // The lambda captures ticks by reference, so raising the variable further down moves the
  // generator's clock without setting a new source.
  generator.SetTickSource([&] { return ticks; });
  generator.CreateRandomLevel(35);
  // The low half of the ticks, 0x89ABCDEF, has its top bit set and becomes a negative seed. The
  // value therefore also covers seeds below zero, and the differing high half shows that it is
  // ignored.
  Random::InitState(static_cast<int32_t>(0x89ABCDEFu));
  const Random::State lowBits = Random::GetState();
  generator.CreateRandomLevel(35);
  EXPECT_EQ(Random::GetState(), lowBits) << "seeded with the ticks' low 32 bits";

  // Two runs of the same level at different times draw differently afterwards.
  generator.CreateRandomLevel(35);
  const uint32_t firstRun = Random::NextUInt();
  ticks += 1;
  generator.CreateRandomLevel(35);
  EXPECT_NE(Random::NextUInt(), firstRun);
}

// A run with a seed of its own repeats: the reseed after a generated level comes from the run's
// seed and the level, not the clock, and another seed or level gives another draw.
TEST(LevelGenerator, ASeededRunReseedsFromItsSeedAndTheLevel) {
  LevelGenerator generator;
  int64_t ticks = 1;
  generator.SetTickSource([&] { return ticks++; });  // a clock that never repeats
  // Returns the first number drawn after a level has been generated, which depends on how the
  // generator reseeded. The run seed stays set in the generator until the next call replaces it.
  const auto drawAfter = [&generator](std::optional<uint32_t> seed, int level) {
    generator.SetRunSeed(seed);
    generator.CreateRandomLevel(level);
    return Random::NextUInt();
  };
  const uint32_t first = drawAfter(7u, 35);
  EXPECT_EQ(drawAfter(7u, 35), first) << "the same seed and level, later";
  EXPECT_NE(drawAfter(8u, 35), first) << "another seed";
  EXPECT_NE(drawAfter(7u, 36), first) << "another level";
  // Seeding directly with SeededReseed gives the same first number, so the reseed consists of that
  // value alone and no draw is made between it and the return.
  Random::InitState(LevelGenerator::SeededReseed(7u, 35));
  EXPECT_EQ(Random::NextUInt(), first);
  // Passing no seed goes back to the clock. The two calls may run in either order, which does not
  // matter because the clock gives each a different tick.
  EXPECT_NE(drawAfter(std::nullopt, 35), drawAfter(std::nullopt, 35)) << "unseeded, the clock decides";
}

// The tolerance of 2 seconds covers time() cutting off the fraction and the moment between the two
// readings. Converting the ticks to double loses at most a few of them, far less than that.
TEST(LevelGenerator, ClockTicksAreTenMillionPerSecondSince1970) {
  const int64_t seconds = static_cast<int64_t>(std::time(nullptr));
  const int64_t ticks = LevelGenerator::ClockTicks();
  EXPECT_NEAR(static_cast<double>(ticks) / 1e7, static_cast<double>(seconds), 2.0);
}

// The level number decides the size, the grid and the counts, while the chances and the forced
// enemy come from the template. HorizontalRocketChance is left unset here, so its value of 1 shows
// the template's default carrying over.
TEST(LevelGenerator, SameNumberSameBoardAndTemplateCarriesOver) {
  LevelGenerator generator;
  generator.LevelTemplate.BombSpawnChance = 2.5f;
  generator.LevelTemplate.VerticalRocketChance = 0.5f;
  generator.LevelTemplate.ForceSpawnEnemyCube = "EnemyCubeGolden";
  generator.LevelTemplate.BoxObstacleCount = 9;  // replaced by the list's count
  const std::shared_ptr<Level> first = generator.CreateRandomLevel(45);
  Random::InitState(999);  // whatever the game drew in between
  const std::shared_ptr<Level> second = generator.CreateRandomLevel(45);
  // Both levels are still held at this point, so different pointers really mean two objects and
  // not one address used again.
  ASSERT_NE(first, second) << "a new level each call";
  EXPECT_EQ(generator.SpawnedLevel, second);
  EXPECT_EQ(first->Width, second->Width);
  EXPECT_EQ(first->Height, second->Height);
  EXPECT_EQ(first->PlayerAllowedHeight, second->PlayerAllowedHeight);
  EXPECT_EQ(first->Grid, second->Grid);
  EXPECT_EQ(first->BoxObstacleCount, second->BoxObstacleCount);
  EXPECT_EQ(second->BoxObstacleCount, Replay(45).Boxes);
  EXPECT_FLOAT_EQ(second->BombSpawnChance, 2.5f);
  EXPECT_FLOAT_EQ(second->HorizontalRocketChance, 1.0f);
  EXPECT_FLOAT_EQ(second->VerticalRocketChance, 0.5f);
  EXPECT_EQ(second->ForceSpawnEnemyCube, "EnemyCubeGolden");
  EXPECT_EQ(second->UpperRightCorner, glm::vec3(2.0f * second->Width + 0.5f, 0.0f, 2.0f * second->Height));
}

// [SECTION] authored list against generated levels

TEST(LevelsDataGetLevel, AuthoredInsideTheListGeneratedFromItsEnd) {
  LevelsData data;
  Level a, b;
  a.SetLayout({"...", "#..", "..."});
  b.SetLayout({"....", "....", "...."});
  data.LoadLevels({a, b});
  ASSERT_EQ(data.Levels.size(), 2u);

  const std::shared_ptr<const Level> zero = data.GetLevel(0);
  EXPECT_EQ(zero, data.GetLevel(0)) << "the same object every time";
  EXPECT_EQ(zero, data.Levels[0]);
  // The stone is in the middle text row of three, which is row 1 counted from either end, and in
  // column 0.
  EXPECT_EQ(zero->Grid[0][1], 1);
  EXPECT_EQ(data.GetLevel(1), data.Levels[1]);

  const std::shared_ptr<const Level> two = data.GetLevel(2);
  EXPECT_NE(two, data.Levels[0]);
  EXPECT_NE(two, data.Levels[1]);
  const Replayed want = Replay(2);
  EXPECT_EQ(two->Width, want.Width) << "seeded with the number asked for";
  EXPECT_EQ(GridRows(*two), want.Grid);
  // A second request must not write into the level returned before, since a caller may still hold
  // it. The checks that follow compare both objects while the two pointers are alive.
  const std::shared_ptr<const Level> again = data.GetLevel(2);
  EXPECT_NE(again, two) << "generated anew";
  EXPECT_EQ(again->Grid, two->Grid);
  EXPECT_EQ(two->Width, want.Width) << "the earlier level is still whole for whoever holds it";

  engine::LogCapture log;
  // A negative number gives level 0 and a log line instead of a generated level or an index
  // outside the list.
  EXPECT_EQ(data.GetLevel(-1), data.Levels[0]);
  EXPECT_EQ(log.Count("below 0"), 1u);
}

// [SECTION] the shipped levels

// When the new-feature cards present each obstacle and each forced enemy kind.
const std::map<int, int> kObstacleIntroduction = {{1, 7}, {2, 11}, {3, 16}, {4, 20}};
// The numbers are level indices counted from 0. A kind may not be forced before its level, and all
// but the vertical rocket must be forced at exactly that level. Moving a card in the game means
// changing this table and the level together.
const std::map<std::string, int> kEnemyKindIntroduction = {
    {"EnemyCubeBomb", 2},  {"EnemyCubeHorizontalBomb", 5}, {"EnemyCubeVerticalBomb", 5},
    {"EnemyCubeGift", 13}, {"EnemyCubeArmor", 18},         {"EnemyCubeGolden", 22},
    {"EnemyCubeUnitGenerator", 26}};

TEST(ShippedLevels, LoadWithoutAnErrorLine) {
  engine::LogCapture log;
  const LevelsData data = game::LevelsFile::Load();
  // The message calls front() on the list of lines, which is valid only when a line exists. The
  // macro evaluates the streamed part on failure alone, so an empty log does not reach it.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().Text;
  EXPECT_EQ(data.Levels.size(), 30u);
  EXPECT_EQ(data.Obstacles, (std::vector<char>{'#', 'B', '+', 'x'}));
  EXPECT_EQ(data.LevelGenerator.Caps(), LevelGenerator::ObstacleCaps{});
  EXPECT_TRUE(data.LevelGenerator.LevelTemplate.ForceSpawnEnemyCube.empty());
}

TEST(ShippedLevels, EveryLevelKeepsTheDesignRules) {
  const LevelsData data = game::LevelsFile::Load();
  for (size_t n = 0; n < data.Levels.size(); ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const Level& level = *data.Levels[n];
    const int number = static_cast<int>(n);
    // A 4-wide board offers only the small shapes and spreads the level's cubes over the most
    // rows; the generator may make one, the authored hour does not.
    EXPECT_GE(level.Width, 5);
    EXPECT_LE(level.Width, 7);
    EXPECT_GE(level.Height, 7);
    EXPECT_LE(level.Height, 10);
    // Row 0 is the merge row and is not counted, so PlayerAllowedHeight 5 on a board 10 high means
    // 4 player rows and 5 enemy rows.
    const int playerRows = level.PlayerAllowedHeight - 1;
    const int enemyRows = level.Height - level.PlayerAllowedHeight;
    EXPECT_GE(playerRows, 3) << "room for the offered shapes";
    EXPECT_LE(playerRows, 5);
    EXPECT_GE(enemyRows, 3) << "enemies walk three turns before they reach the player's rows";

    // Counts the obstacles by kind in rows 1 up to the last player row. The total over the whole
    // board further down is compared with this, so an obstacle in row 0 or among the enemy rows
    // makes the two sums differ.
    std::map<int, int> onGrid;
    for (int y = 1; y < level.PlayerAllowedHeight; ++y) {
      int blocked = 0;
      for (int x = 0; x < level.Width; ++x) {
        const int t = level.Grid[x][y];
        if (t == 0) continue;
        ++onGrid[t];
        blocked += t != 4;  // a multiplier cell takes a cube; the others stand in the slot
        if (t == 1 || t == 2) {
          EXPECT_GE(y, 2) << "stones and boxes leave row 1 free";
        }
      }
      EXPECT_LT(blocked, level.Width) << "row " << y << " can still take a cube";
    }
    int total = 0;
    for (int x = 0; x < level.Width; ++x)
      for (int y = 0; y < level.Height; ++y) total += level.Grid[x][y] != 0;
    int inPlayerRows = 0, blocking = 0;
    for (const auto& [t, count] : onGrid) {
      inPlayerRows += count;
      if (t != 4) blocking += count;
    }
    EXPECT_EQ(total, inPlayerRows) << "obstacles stand only in the player's rows";
    // Multiplied out to stay in whole numbers: 4 rows of 5 columns are 20 cells, so 5 blocked
    // cells pass (20 <= 20) and 6 fail (24 > 20). Multipliers do not count as blocking.
    EXPECT_LE(4 * blocking, playerRows * level.Width) << "at most a quarter of the player's cells blocked";

    // Stones have no entry here, so the grid alone tells whether they are used. For the other
    // kinds a count above 0 is enough, even with none on the board.
    const std::map<int, int> counts = {
        {2, level.BoxObstacleCount}, {3, level.PlusObstacleCount}, {4, level.MultipliersCount}};
    for (const auto& [kind, introduced] : kObstacleIntroduction) {
      const bool used = onGrid.contains(kind) || (counts.contains(kind) && counts.at(kind) > 0);
      if (number < introduced) {
        EXPECT_FALSE(used) << "kind " << kind << " before its card at " << introduced;
      }
      // On the card's own level a count is not enough: the obstacle has to stand on the board,
      // where the player can see it.
      if (number == introduced) {
        EXPECT_TRUE(onGrid.contains(kind)) << "the card's level shows kind " << kind;
      }
    }
    if (onGrid.contains(2)) {
      EXPECT_GE(level.BoxObstacleCount, 1) << "boxes need a count to have health";
    }

    if (!level.ForceSpawnEnemyCube.empty()) {
      ASSERT_TRUE(kEnemyKindIntroduction.contains(level.ForceSpawnEnemyCube)) << level.ForceSpawnEnemyCube;
      EXPECT_GE(number, kEnemyKindIntroduction.at(level.ForceSpawnEnemyCube));
    }
  }
}

TEST(ShippedLevels, EachEnemyCardLevelForcesItsKind) {
  const LevelsData data = game::LevelsFile::Load();
  for (const auto& [kind, introduced] : kEnemyKindIntroduction) {
    if (kind == "EnemyCubeVerticalBomb") continue;  // shares its card with the horizontal rocket
    EXPECT_EQ(data.Levels.at(introduced)->ForceSpawnEnemyCube, kind);
  }
}

// A forced kind enters as the third cube of the first row, so it walks down column 2, and
// units only act in their own lane: the obstacles a level pairs with it stand there.
struct ForcedLaneCase {
  const char* What;
  int Level;
  const char* Kind;
  std::vector<ObstacleType> Helpers;
};

TEST(ShippedLevels, TheObstaclesPairedWithAForcedKindStandInItsLane) {
  // Columns count from 0, so the third cube is in column 2.
  constexpr int kForcedColumn = 2;
  const LevelsData data = game::LevelsFile::Load();
  const ForcedLaneCase cases[] = {
      {"the armoured cube and a plus cube", 18, "EnemyCubeArmor", {ObstacleType::Merge}},
      {"the coins cube, a multiplier and a plus cube", 22, "EnemyCubeGolden",
       {ObstacleType::Merge, ObstacleType::Multiplier}},
  };
  for (const ForcedLaneCase& c : cases) {
    SCOPED_TRACE(c.What);
    const Level& level = *data.Levels.at(static_cast<size_t>(c.Level));
    EXPECT_EQ(level.ForceSpawnEnemyCube, c.Kind);
    for (const ObstacleType helper : c.Helpers) {
      std::vector<int> columns;
      for (int x = 0; x < level.Width; ++x)
        for (int y = 0; y < level.Height; ++y)
          if (level.Grid[x][y] == game::ToGridValue(helper)) columns.push_back(x);
      // Without this check a level that lost its helper obstacle would pass, because the loop over
      // the columns found would have nothing to compare.
      EXPECT_FALSE(columns.empty()) << "obstacle " << game::ToGridValue(helper) << " is on the board";
      for (const int x : columns) EXPECT_EQ(x, kForcedColumn) << "obstacle " << game::ToGridValue(helper);
    }
  }
}

TEST(ShippedLevels, FirstLevelFitsTheTutorial) {
  const LevelsData data = game::LevelsFile::Load();
  const Level& first = *data.Levels.front();
  // An assertion that stops the test, since the rest makes little sense on a board without column
  // 4. The next check needs at least 2 rows below the enemies so that row 1 belongs to the player.
  ASSERT_GE(first.Width, 5) << "the tutorial's targets are columns 0, 2 and 4 of row 1";
  EXPECT_GE(first.PlayerAllowedHeight, 2);
  EXPECT_EQ(first.Grid, std::vector<std::vector<int>>(first.Width, std::vector<int>(first.Height, 0)));
  EXPECT_TRUE(first.ForceSpawnEnemyCube.empty());
  EXPECT_EQ(first.BoxObstacleCount + first.PlusObstacleCount + first.MultipliersCount, 0);
}

// The shipped list covers numbers 0 to 29, so 30 is the first number past its end and must match
// the replay for seed 30.
TEST(ShippedLevels, GeneratedFromLevelThirty) {
  LevelsData data = game::LevelsFile::Load();
  EXPECT_EQ(data.GetLevel(29), data.Levels[29]);
  const std::shared_ptr<const Level> thirty = data.GetLevel(30);
  for (const auto& authored : data.Levels) EXPECT_NE(thirty, authored);
  EXPECT_EQ(GridRows(*thirty), Replay(30).Grid);
}

// [SECTION] what goes wrong in the levels file

class LevelsContentFile : public testing::Test {
 protected:
  // The shipped folder is saved before the asset folder is redirected, because the setting is
  // shared by the whole process. The process id and the counter keep the temporary folders of
  // parallel runs and of successive tests apart.
  LevelsContentFile() : shipped_(game::ContentFile::AssetFolder()) {
    static int counter = 0;
    folder_ = std::filesystem::temp_directory_path() /
              ("korvex-levels-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(folder_ / "content");
    game::ContentFile::SetAssetFolder(folder_);
  }
  // Puts the shipped folder back first, so that later tests do not read from a deleted one. The
  // remove_all overload with an error code is used because an exception leaving a destructor would
  // end the program.
  ~LevelsContentFile() override {
    game::ContentFile::SetAssetFolder(shipped_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  // Reads through the saved path, since the current asset folder is now the temporary one. The
  // caller gets a fresh copy to edit, and the shipped file is not written to.
  Json Shipped() const {
    std::ifstream in(shipped_ / "content/levels.json");
    return Json::parse(in);
  }
  // The stream is a temporary that is closed at the end of the statement, so the text is
  // completely on disk before a following Load opens the file.
  void Write(const Json& json) const { std::ofstream(folder_ / "content/levels.json") << json.dump(2); }

  std::filesystem::path shipped_;
  std::filesystem::path folder_;
};

struct BrokenLevels {
  const char* What;
  std::function<void(Json&)> Break;
  // Field must match the reported path exactly, whereas Problem need only occur somewhere in the
  // message. The wording around it can change without breaking the table.
  const char* Field;
  const char* Problem;
};

// The edits start from the shipped file, so several depend on its content: level 11 must have
// boxes on its board for the missing count to matter, and level 7 must have 10 rows for text row 9
// to be the merge row. Changing those levels may require other indices here.
const BrokenLevels kBrokenLevels[] = {
    {"no levels", [](Json& j) { j["Levels"] = Json::array(); }, "Levels", "at least 1"},
    {"ragged layout", [](Json& j) { j["Levels"][3]["LevelLayout"][2] = "...."; }, "Levels[3].LevelLayout[2]",
     "as long as the first"},
    {"too few rows", [](Json& j) { j["Levels"][0]["LevelLayout"] = Json::array({".....", "....."}); },
     "Levels[0].LevelLayout", "3 to 20 rows"},
    {"empty rows", [](Json& j) { j["Levels"][0]["LevelLayout"] = Json::array({"", "", ""}); },
     "Levels[0].LevelLayout[0]", "1 to 10 columns"},
    {"row as a number", [](Json& j) { j["Levels"][0]["LevelLayout"][1] = 5; }, "Levels[0].LevelLayout[1]",
     "expected a text"},
    {"obstacle in the merge row", [](Json& j) { j["Levels"][7]["LevelLayout"][9] = "..#.."; },
     "Levels[7].LevelLayout[9]", "merge row"},
    {"no enemy row", [](Json& j) { j["Levels"][0]["PlayerAllowedHeight"] = 10; }, "Levels[0].PlayerAllowedHeight",
     "outside 2 to 9"},
    {"no player row", [](Json& j) { j["Levels"][0]["PlayerAllowedHeight"] = 1; }, "Levels[0].PlayerAllowedHeight",
     "outside 2 to 9"},
    {"player rows missing", [](Json& j) { j["Levels"][0].erase("PlayerAllowedHeight"); },
     "Levels[0].PlayerAllowedHeight", "missing"},
    {"boxes without a count", [](Json& j) { j["Levels"][11].erase("BoxObstacleCount"); }, "Levels[11]",
     "BoxObstacleCount must be at least 1"},
    {"boxes with count 0", [](Json& j) { j["Levels"][11]["BoxObstacleCount"] = 0; }, "Levels[11].BoxObstacleCount",
     "at least 1"},
    {"negative count", [](Json& j) { j["Levels"][16]["PlusObstacleCount"] = -1; }, "Levels[16].PlusObstacleCount",
     "outside 0 to 100"},
    {"chance as text", [](Json& j) { j["Levels"][4]["BombSpawnChance"] = "2"; }, "Levels[4].BombSpawnChance",
     "expected a number"},
    {"unknown enemy kind", [](Json& j) { j["Levels"][2]["ForceSpawnEnemyCube"] = "EnemyCubeBmob"; },
     "Levels[2].ForceSpawnEnemyCube", "not an enemy kind"},
    {"misspelt field", [](Json& j) { j["Levels"][0]["BoxObstacleCont"] = 1; }, "Levels[0].BoxObstacleCont",
     "unknown field"},
    {"three obstacle characters", [](Json& j) { j["Obstacles"] = Json::array({"#", "B", "+"}); }, "Obstacles",
     "expected 4 characters"},
    {"obstacle character twice", [](Json& j) { j["Obstacles"][1] = "#"; }, "Obstacles[1]", "already stands"},
    {"obstacle as the empty cell", [](Json& j) { j["Obstacles"][3] = "."; }, "Obstacles[3]", "empty cell"},
    {"obstacle of two characters", [](Json& j) { j["Obstacles"][0] = "##"; }, "Obstacles[0]", "one character"},
    {"generator cap missing", [](Json& j) { j["LevelGenerator"].erase("maxStones"); }, "LevelGenerator.maxStones",
     "missing"},
    {"generated levels' growth too large", [](Json& j) { j["LevelGenerator"]["lifeTenthsPerDifficultyPerLevel"] = 101; },
     "LevelGenerator.lifeTenthsPerDifficultyPerLevel", "outside 0 to 100"},
    {"template with a count", [](Json& j) { j["LevelGenerator"]["LevelTemplate"]["BoxObstacleCount"] = 1; },
     "LevelGenerator.LevelTemplate.BoxObstacleCount", "unknown field"},
    {"root not an object", [](Json& j) { j = Json::array(); }, "(root)", "expected an object"},
};

TEST_F(LevelsContentFile, BrokenFileNamesFileFieldAndProblem) {
  for (const BrokenLevels& c : kBrokenLevels) {
    SCOPED_TRACE(c.What);
    // A new copy for each case, so one edit does not carry over and the reported field belongs to
    // this case alone.
    Json json = Shipped();
    c.Break(json);
    Write(json);
    try {
      game::LevelsFile::Load();
      // Reached only when Load accepts the broken file; without it a missing check in the loader
      // would pass unnoticed.
      ADD_FAILURE() << "loaded";
    } catch (const game::ContentError& e) {
      EXPECT_EQ(e.File(), "content/levels.json");
      EXPECT_EQ(e.Field(), c.Field);
      EXPECT_NE(e.Problem().find(c.Problem), std::string::npos) << e.Problem();
      EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << "one line";
    }
  }
}

// The fixture creates the content folder but writes nothing into it, so the test needs no set-up
// of its own. The missing file is reported through the same error type as bad content.
TEST_F(LevelsContentFile, MissingFileIsOneClearError) {
  try {
    game::LevelsFile::Load();
    ADD_FAILURE() << "loaded without a file";
  } catch (const game::ContentError& e) {
    EXPECT_EQ(e.File(), "content/levels.json");
    EXPECT_NE(e.Problem().find("missing"), std::string::npos) << e.Problem();
  }
}

// An unknown character is logged and becomes an empty cell, unlike the broken files above, which
// stop the load. The capture starts before Load because the two lines are written while the levels
// are being built.
TEST_F(LevelsContentFile, UnknownLayoutCharacterBecomesEmptyAndTheRestLoads) {
  Json json = Shipped();
  json["Levels"][7]["LevelLayout"][7] = ".?.?.";  // row 2 of a 10-row board
  Write(json);
  engine::LogCapture log;
  const LevelsData data = game::LevelsFile::Load();
  EXPECT_EQ(log.Count(kNotFound), 2u);
  EXPECT_EQ(data.Levels.size(), 30u);
  EXPECT_EQ(GridRows(*data.Levels[7])[2], (std::vector<int>{0, 0, 0, 0, 0}));
}

// [SECTION] the level dump of the command line

TEST(LevelInfo, DumpsRowsFromRowZeroByColumn) {
  LevelsData data;
  Level level;
  level.SetLayout({"...", ".x.", "B..", "..."});
  level.PlayerAllowedHeight = 3;
  level.BoxObstacleCount = 2;
  level.MultipliersCount = 1;
  data.LoadLevels({level});
  const Json info = Json::parse(app::LevelInfoJson(data, 0));
  const Json want = Json::parse(R"({"level": 0, "authored": true, "width": 3, "height": 4,
      "playerAllowedHeight": 3, "grid": [[0, 0, 0], [2, 0, 0], [0, 4, 0], [0, 0, 0]],
      "multipliersCount": 1, "plusObstacleCount": 0, "boxObstacleCount": 2})");
  // Both sides are ordered_json, which keeps its keys in sequence and compares them that way, so
  // the order of the fields in the dump is checked too.
  EXPECT_EQ(info, want);
  EXPECT_EQ(app::LevelInfoJson(data, 0).find('\n'), std::string::npos) << "one line";

  // The list has one level, so number 12 is generated. The dump is made before the replay, and
  // both seed themselves, so neither disturbs the other.
  const Json generated = Json::parse(app::LevelInfoJson(data, 12));
  const Replayed replay = Replay(12);
  EXPECT_EQ(generated["level"], 12);
  EXPECT_EQ(generated["authored"], false);
  EXPECT_EQ(generated["width"], replay.Width);
  EXPECT_EQ(generated["playerAllowedHeight"], replay.PlayerRows);
  EXPECT_EQ(generated["grid"], Json(replay.Grid));
  EXPECT_EQ(generated["boxObstacleCount"], replay.Boxes);
}

TEST(LevelInfo, CommandLineTakesOnlyALevelNumber) {
  // The last entry is the largest 32-bit int, the upper end of what is accepted.
  const std::map<std::string, int> good = {{"0", 0}, {"7", 7}, {"2147483647", 2147483647}};
  for (const auto& [text, number] : good) {
    const app::ParseResult r = app::ParseCommandLine({"--level-info", text});
    ASSERT_TRUE(r.Parsed) << text << ": " << r.Error;
    EXPECT_EQ(r.Parsed->LevelInfo, number);
  }
  // The list includes forms that common number parsers let through: a leading plus sign or space,
  // and digits followed by a letter. The last entry has only digits but does not fit into an int.
  for (const char* text : {"-1", "abc", "", "3x", "+4", " 5", "1.5", "99999999999"}) {
    const app::ParseResult r = app::ParseCommandLine({"--level-info", std::string(text)});
    EXPECT_FALSE(r.Parsed) << text;
    EXPECT_NE(r.Error.find("not a level number"), std::string::npos) << r.Error;
  }
  EXPECT_FALSE(app::ParseCommandLine({"--level-info"}).Parsed);
  // An empty command line is valid and leaves LevelInfo unset, which keeps "not asked for" apart
  // from a request for level 0.
  EXPECT_FALSE(app::ParseCommandLine({}).Parsed->LevelInfo);
  EXPECT_NE(app::HelpText().find("--level-info N"), std::string::npos);
}

}  // namespace
