#pragma once
// Level: one board — its size, the rows that belong to the player, the obstacle in every
// cell at the start and the per-level tuning read by the enemy waves and the board.
//
// Board coordinates: column x from 0 (left) to Width - 1, row y from 0 (the merge row) to
// Height - 1 (where enemies enter). Grid[x][y] holds an ObstacleType value, 0 when empty.
//
// An authored level starts as a picture (its layout, one character per cell) and becomes a
// grid through Initialize(levelsData); a generated one gets its size from the generator and
// its obstacles through AddObstacle. A Level is a plain value: copying it copies the board.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace game {

class LevelsData;

class Level {
 public:
  static constexpr int kDefaultLayoutColumns = 5;
  static constexpr int kDefaultLayoutRows = 10;

  // Rows below this index belong to the player; row 0 is the merge row.
  int32_t PlayerAllowedHeight = 5;
  // [Width][Height]: Grid[x][y].
  std::vector<std::vector<int>> Grid;
  int32_t Width = 0;
  int32_t Height = 0;
  // The board's extent in board space, read by the background fitting.
  glm::vec3 LowerLeftCorner{0.0f};
  glm::vec3 LowerRightCorner{0.0f};
  glm::vec3 UpperLeftCorner{0.0f};
  glm::vec3 UpperRightCorner{0.0f};
  // Name of the enemy cube template the waves force in; empty for none.
  std::string ForceSpawnEnemyCube;
  // The most obstacles of each kind the board keeps re-spawning during play.
  int32_t MultipliersCount = 0;
  int32_t PlusObstacleCount = 0;
  int32_t BoxObstacleCount = 0;  // also divides a box's health
  // Factors on the spawn chances of the bomb and rocket enemy kinds.
  float BombSpawnChance = 1.0f;
  float HorizontalRocketChance = 1.0f;
  float VerticalRocketChance = 1.0f;

  // An untouched level has a 5 x 10 layout with every cell empty.
  Level();

  // Authored levels: size from the layout, grid translated cell by cell through
  // levelsData's obstacle characters, corners. PlayerAllowedHeight keeps its value.
  void Initialize(const LevelsData& levelsData);
  // Generated levels: the given size, an all-empty grid, corners.
  void Initialize(int width, int height, int playerAllowedHeight);

  // Writes an ObstacleType value into cell (x, y), replacing what was there. The counts are
  // not touched. A cell outside the grid is reported and left alone.
  void AddObstacle(int index, int x, int y);

  // The authoring edit: the picture as it reads on screen, one string per board row with the
  // top row (Height - 1) first and the merge row last, one character per column. Rows shorter
  // than the first are completed with empty cells.
  void SetLayout(const std::vector<std::string>& rowsTopFirst);
  // The layout as [column][row], row 0 at the bottom.
  const std::vector<std::vector<char>>& LevelLayout() const { return levelLayout_; }

 private:
  void LoadGrid(const LevelsData& levelsData);
  void ComputeCorners();

  std::vector<std::vector<char>> levelLayout_;
};

}  // namespace game
