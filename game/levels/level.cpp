/*
 * Builds the board grid from a layout picture or from a given size. Both Initialize overloads set
 * Width and Height first, because the grid fill and the corners are derived from them, and both
 * discard obstacles added earlier. SetLayout changes only the picture, which reaches Grid at the
 * next Initialize(levelsData).
 */
#include "game/levels/level.h"

#include "engine/core/log.h"
#include "game/levels/levels_data.h"

namespace game {

Level::Level()
    : levelLayout_(kDefaultLayoutColumns, std::vector<char>(kDefaultLayoutRows, LevelsData::kEmptyCell)) {}

void Level::Initialize(const LevelsData& levelsData) {
  Width = static_cast<int>(levelLayout_.size());
  // A layout set from no rows has no columns, so front() must not be read then.
  Height = Width > 0 ? static_cast<int>(levelLayout_.front().size()) : 0;
  Grid.assign(Width, std::vector<int>(Height, kNoObstacle));
  LoadGrid(levelsData);
  ComputeCorners();
}

void Level::Initialize(int width, int height, int playerAllowedHeight) {
  Width = width;
  Height = height;
  PlayerAllowedHeight = playerAllowedHeight;
  Grid.assign(Width, std::vector<int>(Height, kNoObstacle));
  ComputeCorners();
}

void Level::AddObstacle(int index, int x, int y) {
  if (x < 0 || x >= Width || y < 0 || y >= Height) {
    engine::Log::Error("AddObstacle: cell ({}, {}) is outside the {} x {} grid", x, y, Width, Height);
    return;
  }
  Grid[x][y] = index;
}

void Level::SetLayout(const std::vector<std::string>& rowsTopFirst) {
  const int rows = static_cast<int>(rowsTopFirst.size());
  const int columns = rows > 0 ? static_cast<int>(rowsTopFirst.front().size()) : 0;
  levelLayout_.assign(columns, std::vector<char>(rows, LevelsData::kEmptyCell));
  // With 10 rows, text row 0 goes to y = 9 and text row 9 to y = 0. Characters past the first
  // row's length are dropped.
  for (int text = 0; text < rows; ++text) {
    // The first text row is the top of the board.
    const int y = rows - 1 - text;
    const std::string& row = rowsTopFirst[text];
    for (int x = 0; x < columns && x < static_cast<int>(row.size()); ++x) levelLayout_[x][y] = row[x];
  }
}

void Level::LoadGrid(const LevelsData& levelsData) {
  for (int x = 0; x < Width; ++x)
    for (int y = 0; y < Height; ++y) Grid[x][y] = levelsData.GetObstacle(levelLayout_[x][y]);
}

void Level::ComputeCorners() {
  // A cell is 2 units wide and deep: a 5 x 10 board spans x from 0.5 to 10.5 and z from 0 to 20.
  const float right = 2.0f * static_cast<float>(Width) + 0.5f;
  const float top = static_cast<float>(2 * Height);
  LowerLeftCorner = {0.5f, 0.0f, 0.0f};
  LowerRightCorner = {right, 0.0f, 0.0f};
  UpperLeftCorner = {0.5f, 0.0f, top};
  UpperRightCorner = {right, 0.0f, top};
}

}  // namespace game
