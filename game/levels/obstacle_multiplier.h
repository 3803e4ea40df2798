#pragma once
// ObstacleMultiplier: the obstacle that multiplies the value of the player cube placed on it.
// Its own behaviour joins it with the obstacles' turn rules; until then the board knows it
// by its kind alone (fullness, free places).

#include "game/levels/base_obstacle.h"

namespace game {

class ObstacleMultiplier final : public BaseObstacle {};

}  // namespace game
