#pragma once
// BotPlan: where the bot player drops the offered group. The board is seen as a grid of
// cells; the plan tries every anchor cell at which every cube of the group lands on a free
// player cell and scores it: the most player rows completed first, then the most cubes sent
// into threatened lanes (every cube sends its units up its own lane, and a lane whose enemy
// cube is about to reach the player's rows needs them most), then the lowest rows filled (the
// smallest sum of the rows the cubes land in), and among equal scores one chosen by the bot's
// own seeded generator, so a seed replays the same game.

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include <glm/vec2.hpp>

namespace game {

struct BotBoard {
  struct Cell {
    // A cube may land here: no cube of either side, a player row, no obstacle that blocks.
    bool Placeable = false;
    // Counts towards a full row for the merge: a player cube, a stone or a merge obstacle.
    bool FillsRow = false;
    // Lives of the enemy cube standing here, 0 for none.
    int32_t EnemyLives = 0;
  };

  // An enemy cube this many rows or fewer above the player's rows threatens its lane.
  static constexpr int32_t kThreatRows = 2;

  int32_t Width = 0;
  int32_t Height = 0;
  // Rows 1 to PlayerRows - 1 are the player's.
  int32_t PlayerRows = 0;
  // Row by row from row 0, each by rising column.
  std::vector<Cell> Cells;

  const Cell* At(int32_t x, int32_t y) const;
  // The lives of the threatening enemy cubes of column x: how badly the lane needs units.
  int32_t Threat(int32_t x) const;
};

struct BotChoice {
  glm::ivec2 Anchor{0};
  int32_t RowsCompleted = 0;
  // Sum of the threat of the lanes the cubes land in.
  int32_t ThreatCovered = 0;
  int32_t RowSum = 0;
};

class BotPlan {
 public:
  // The group's cubes as offsets from the anchor; none when the group fits nowhere.
  static std::optional<BotChoice> Choose(const BotBoard& board, const std::vector<glm::ivec2>& shape,
                                         std::mt19937& random);
  // The same question for one anchor; none when the group does not fit there.
  static std::optional<BotChoice> Score(const BotBoard& board, const std::vector<glm::ivec2>& shape,
                                        glm::ivec2 anchor);
};

}  // namespace game
