#pragma once
// ObstacleType: what stands in a cell of a level's grid at the start. The numbers are the
// grid values, and they also index the obstacle lists (the layout characters of LevelsData
// and the loader's obstacle templates, entry value - 1), so those lists keep this order.

namespace game {

enum class ObstacleType : int {
  Stone = 1,
  WoodenBox = 2,
  Merge = 3,
  Multiplier = 4,
};

// The grid value of a cell with no obstacle.
inline constexpr int kNoObstacle = 0;
inline constexpr int kObstacleTypeCount = 4;

constexpr int ToGridValue(ObstacleType type) { return static_cast<int>(type); }

}  // namespace game
