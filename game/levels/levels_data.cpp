/*
 * Hands out levels by number and turns layout characters into grid values.
 */
#include "game/levels/levels_data.h"

#include "engine/core/log.h"

namespace game {

std::shared_ptr<const Level> LevelsData::GetLevel(int level) {
  if (level < 0) {
    engine::Log::Error("GetLevel: level {} is below 0, playing level 0", level);
    level = 0;
  }
  // With 30 authored levels, 29 is the last one taken from the list and 30 is the first generated.
  if (level < static_cast<int>(Levels.size())) return Levels[level];
  return LevelGenerator.CreateRandomLevel(level);
}

int LevelsData::GetObstacle(char obstacle) const {
  if (obstacle == kEmptyCell) return kNoObstacle;
  for (size_t i = 0; i < Obstacles.size(); ++i)
    if (Obstacles[i] == obstacle) return static_cast<int>(i) + 1;
  engine::Log::Error("Obstacle not found!, setting to empty");
  return kNoObstacle;
}

void LevelsData::LoadLevels(std::vector<Level> authoredLevels) {
  Levels.clear();
  Levels.reserve(authoredLevels.size());
  for (Level& level : authoredLevels) {
    // Initialize is given this object, so Obstacles must be filled before LoadLevels is called.
    level.Initialize(*this);
    Levels.push_back(std::make_shared<Level>(std::move(level)));
  }
}

}  // namespace game
