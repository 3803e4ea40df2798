#pragma once
// Slot: one square of the board, at column X and row Y, and what stands on it: a player or
// merge cube, an enemy cube, an obstacle. A slot may hold a player cube and an obstacle at
// once (a cube just placed on a multiplier). Every reference reads as none once its object
// is gone, which is what "nothing there" means on the board.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class BaseObstacle;
class EnemyCube;
class PlayerCube;

class Slot final : public engine::Component {
 public:
  // The physics layer of the slot objects, which the drop ray test hits.
  static constexpr const char* kLayerName = "Slot";

  int32_t X = 0;
  int32_t Y = 0;
  engine::Ref<PlayerCube> OccupyingPlayerCube;
  engine::Ref<EnemyCube> OccupyingEnemyCube;
  engine::Ref<BaseObstacle> Obstacle;

  // An enemy cube now stands here: a player cube in its way is crushed (a merge cube only
  // hides and keeps its value).
  void OnEnemyCubePlaced(EnemyCube* cube);
};

}  // namespace game
