#include "app/level_info.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "game/content/content_error.h"
#include "game/levels/levels_file.h"

namespace app {

std::string LevelInfoJson(game::LevelsData& levelsData, int level) {
  const bool authored = level >= 0 && level < static_cast<int>(levelsData.Levels.size());
  const std::shared_ptr<const game::Level> data = levelsData.GetLevel(level);
  // Rows from the merge row up, as the board is numbered, rather than the grid's columns.
  nlohmann::ordered_json grid = nlohmann::ordered_json::array();
  for (int y = 0; y < data->Height; ++y) {
    nlohmann::ordered_json row = nlohmann::ordered_json::array();
    for (int x = 0; x < data->Width; ++x) row.push_back(data->Grid[x][y]);
    grid.push_back(std::move(row));
  }
  nlohmann::ordered_json info;
  info["level"] = level;
  info["authored"] = authored;
  info["width"] = data->Width;
  info["height"] = data->Height;
  info["playerAllowedHeight"] = data->PlayerAllowedHeight;
  info["grid"] = std::move(grid);
  info["multipliersCount"] = data->MultipliersCount;
  info["plusObstacleCount"] = data->PlusObstacleCount;
  info["boxObstacleCount"] = data->BoxObstacleCount;
  return info.dump();
}

int PrintLevelInfo(int level) {
  try {
    game::LevelsData levelsData = game::LevelsFile::Load();
    const std::string text = LevelInfoJson(levelsData, level) + "\n";
    std::fputs(text.c_str(), stdout);
    return 0;
  } catch (const game::ContentError& e) {
    // The same line and status as a game that cannot start on the same content.
    std::fprintf(stderr, "korvex: %s\n", e.what());
    return 2;
  }
}

}  // namespace app
