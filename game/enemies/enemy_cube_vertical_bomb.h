#pragma once
// EnemyCubeVerticalBomb: the rocket that sweeps its whole column, down toward the player and up to
// the far end, while its two fire trails fly toward the board's near and far ends.

#include "game/enemies/enemy_cube_rocket.h"

namespace game {

class EnemyCubeVerticalBomb final : public EnemyCubeRocket {
 protected:
  void StartSweeps(GMgr& manager, EnemyCube& rocket) override;
  void LaunchTrails(glm::vec3 start, const Level& level) override;
};

}  // namespace game
