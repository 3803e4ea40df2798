#pragma once
// ObstacleMerge: the obstacle that is swallowed by a row merge and raises the merge cube of its column.
// Its own behaviour joins it with the obstacles' turn rules; until then the board knows it
// by its kind alone (fullness, free places).

#include "game/levels/base_obstacle.h"

namespace game {

class ObstacleMerge final : public BaseObstacle {};

}  // namespace game
