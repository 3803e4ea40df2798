#pragma once
// ObstacleBox: the obstacle that blocks its slot until the player's units have worn it down.
// Its own behaviour joins it with the obstacles' turn rules; until then the board knows it
// by its kind alone (fullness, free places).

#include "game/levels/base_obstacle.h"

namespace game {

class ObstacleBox final : public BaseObstacle {};

}  // namespace game
