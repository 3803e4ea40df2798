#pragma once
// LevelsData: the authored levels in play order, and the answer to "which level is number
// n": the authored one while n is inside the list, a freshly generated one after it.
//
// Levels are shared: an authored level is the same object on every call, and a generated
// one stays alive for whoever still holds it (the loader's current level) after the
// generator has moved on to the next.

#include <memory>
#include <vector>

#include "game/levels/level.h"
#include "game/levels/level_generator.h"

namespace game {

class LevelsData {
 public:
  // The layout character of an empty cell.
  static constexpr char kEmptyCell = '.';

  // Entry n is level number n.
  std::vector<std::shared_ptr<Level>> Levels;
  // Makes every level at or beyond the end of Levels.
  game::LevelGenerator LevelGenerator;
  // Entry i is the layout character of ObstacleType i + 1.
  std::vector<char> Obstacles{'#', 'B', '+', 'x'};

  // Authored entry `level`, or a new generated level seeded with `level`. The caller passes
  // the stored level counter. A number below 0 is reported and read as 0.
  std::shared_ptr<const Level> GetLevel(int level);

  // One layout cell as a grid value: 0 for an empty cell; the first position i of the cell's
  // character in Obstacles gives i + 1; any other character gives 0 after the error line
  // "Obstacle not found!, setting to empty".
  int GetObstacle(char obstacle) const;

  // The authoring step: rebuilds Levels from the authored levels in order, turning each
  // layout into its grid, size and corners.
  void LoadLevels(std::vector<Level> authoredLevels);
};

}  // namespace game
