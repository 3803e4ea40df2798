// Where the bot drops a group: rows completed first, then the lowest rows, ties by its seed.

#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/devtools/bot_plan.h"

namespace {

using game::BotBoard;
using game::BotPlan;

// Rows from the top down as the eye reads a board; '#' fills a row (cube, stone, plus cube),
// 'x' is taken but fills nothing (a box), '.' is free, a digit is an enemy cube with that many
// lives. Row 0 is the merge row.
BotBoard Board(const std::vector<std::string>& topDown, int playerRows) {
  BotBoard board;
  board.Height = static_cast<int32_t>(topDown.size());
  board.Width = static_cast<int32_t>(topDown.front().size());
  board.PlayerRows = playerRows;
  for (int y = 0; y < board.Height; ++y) {
    const std::string& row = topDown[static_cast<size_t>(board.Height - 1 - y)];
    for (char c : row) {
      const bool player = y >= 1 && y < playerRows;
      const int lives = c >= '1' && c <= '9' ? c - '0' : 0;
      board.Cells.push_back({c == '.' && player, c == '#', lives});
    }
  }
  return board;
}

const std::vector<glm::ivec2> kPair{{0, 0}, {1, 0}};
const std::vector<glm::ivec2> kColumn{{0, 0}, {0, 1}};

struct PlanCase {
  std::string Name;
  std::vector<std::string> Rows;
  std::vector<glm::ivec2> Shape;
  glm::ivec2 Anchor;
  int RowsCompleted;
};

void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.Name; }

class BotPlanChoice : public ::testing::TestWithParam<PlanCase> {};

TEST_P(BotPlanChoice, TakesTheBestScore) {
  const PlanCase& c = GetParam();
  std::mt19937 random(7);
  const auto choice = BotPlan::Choose(Board(c.Rows, 4), c.Shape, random);
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->Anchor, c.Anchor);
  EXPECT_EQ(choice->RowsCompleted, c.RowsCompleted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BotPlanChoice,
    ::testing::Values(
        PlanCase{"CompletesARowOverFillingLower", {".....", ".....", ".....", "###..", "#####"}, kPair, {3, 1}, 1},
        PlanCase{"CompletesTwoRowsOverOne", {".....", ".....", "####.", "####.", "#####"}, kColumn, {4, 1}, 2},
        PlanCase{"TwoRowsBeatOneEvenHigherUp", {".....", "###..", "####.", "####.", "#####"}, kColumn, {4, 1}, 2},
        PlanCase{"ABoxFillsNoRow", {".....", ".....", ".....", "#x#..", "#####"}, kPair, {3, 1}, 0},
        // The enemy two rows above the player's rows threatens its lane; three rows up it does not.
        PlanCase{"ThreatenedLanesBeforeLowerRows", {".....", "9....", ".....", ".....", ".....", "#.#..", "#####"},
                 kPair, {0, 2}, 0},
        PlanCase{"ALaneTooFarAwayIsNoThreat", {"9....", ".....", ".....", ".....", ".....", "#.#..", "#####"}, kPair,
                 {3, 1}, 0},
        PlanCase{"RowsStillComeFirst", {"..9..", ".....", ".....", "###..", "#####"}, kPair, {3, 1}, 1},
        PlanCase{"LowestRowsWhenNothingCompletes", {".....", ".....", ".....", "#.#..", "#####"}, kPair, {3, 1}, 0}),
    [](const ::testing::TestParamInfo<PlanCase>& param) { return param.param.Name; });

TEST(BotPlan, NothingWhenTheGroupFitsNowhere) {
  std::mt19937 random(1);
  EXPECT_FALSE(BotPlan::Choose(Board({".....", "#.#.#", "#.#.#", "#.#.#", "#####"}, 4), kPair, random));
  // The enemy rows above the player's are never a target.
  EXPECT_FALSE(BotPlan::Choose(Board({".....", "#####", "#####", "#####", "#####"}, 4), kPair, random));
}

TEST(BotPlan, TiesAreBrokenByTheSeedTheSameWayEveryTime) {
  const BotBoard board = Board({".....", ".....", ".....", ".....", "#####"}, 4);
  std::set<int> anchors;
  for (uint32_t seed = 0; seed < 40; ++seed) {
    std::mt19937 a(seed), b(seed);
    const auto first = BotPlan::Choose(board, kPair, a);
    const auto again = BotPlan::Choose(board, kPair, b);
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->Anchor, again->Anchor);
    EXPECT_EQ(first->Anchor.y, 1);
    anchors.insert(first->Anchor.x);
  }
  EXPECT_EQ(anchors, (std::set<int>{0, 1, 2, 3}));
}

}  // namespace
