#pragma once
// EnemyCubeHorizontalBomb: the rocket that sweeps its whole row, left and right, while its two
// fire trails fly toward the board's left and right edges.

#include "game/enemies/enemy_cube_rocket.h"

namespace game {

class EnemyCubeHorizontalBomb final : public EnemyCubeRocket {
 protected:
  void StartSweeps(GMgr& manager, EnemyCube& rocket) override;
  void LaunchTrails(glm::vec3 start, const Level& level) override;
};

}  // namespace game
