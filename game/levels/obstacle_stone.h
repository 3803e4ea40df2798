#pragma once
// ObstacleStone: the obstacle that blocks its slot for good; the row merge counts it as a filled slot.
// Its own behaviour joins it with the obstacles' turn rules; until then the board knows it
// by its kind alone (fullness, free places).

#include "game/levels/base_obstacle.h"

namespace game {

class ObstacleStone final : public BaseObstacle {};

}  // namespace game
