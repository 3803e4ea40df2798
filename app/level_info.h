#pragma once
// The level dump of `korvex --level-info N`: one level as a JSON object on standard output,
// read from the authored content (or generated), without opening the player's save.

#include <string>

#include "game/levels/levels_data.h"

namespace app {

// Level number `level` (0 or more) of `levelsData` as one JSON object on one line:
// level, authored, width, height, playerAllowedHeight, grid (rows from row 0, each a list
// of obstacle values by column), multipliersCount, plusObstacleCount, boxObstacleCount.
std::string LevelInfoJson(game::LevelsData& levelsData, int level);

// Loads the shipped levels and prints level `level`. 0 on success; 2 with one line on
// standard error when the content cannot be used, as the game itself exits then.
int PrintLevelInfo(int level);

}  // namespace app
