#pragma once
// EnemyCubeRocket: what both rocket cubes share. When the player breaks one, two sweeps start on
// the game manager, one slot every 0.1 s from the rocket's own slot outward, the end of the turn
// is held while they run, and two fire trails fly toward the board's edges. Which line the
// sweeps and trails follow is the kind's own.

#include <glm/vec3.hpp>

#include "game/enemies/enemy_cube_break_effect.h"

namespace game {

class EnemyCube;
class GMgr;
class Level;

class EnemyCubeRocket : public EnemyCubeBreakEffect {
 public:
  // How long the sweeps hold the end of the turn.
  static constexpr float kHoldSeconds = 1.0f;
  // The trails start this high above the cube.
  static constexpr float kTrailHeight = 2.0f;

 protected:
  void OnBroken(EnemyCube& rocket) override;
  virtual void StartSweeps(GMgr& manager, EnemyCube& rocket) = 0;
  virtual void LaunchTrails(glm::vec3 start, const Level& level) = 0;
};

}  // namespace game
