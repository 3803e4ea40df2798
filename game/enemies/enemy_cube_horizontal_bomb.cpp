/*
 * Supplies the row-wise sweeps and trails for the rocket base class. Both sweeps are started as
 * routines on the manager, one after the other without waiting.
 */
#include "game/enemies/enemy_cube_horizontal_bomb.h"

#include "game/enemies/enemy_effects.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/level.h"

namespace game {

void EnemyCubeHorizontalBomb::StartSweeps(GMgr& manager, EnemyCube& rocket) {
  manager.StartRoutine(manager.DestroyCubesToTheLeft(rocket));
  manager.StartRoutine(manager.DestroyCubesToTheRight(rocket));
}

void EnemyCubeHorizontalBomb::LaunchTrails(glm::vec3 start, const Level& level) {
  // Only the target x differs between the trails; keeping start.z holds them on the rocket's row.
  EnemyEffects::LaunchFireTrail(start, level.LowerLeftCorner.x, start.z);
  EnemyEffects::LaunchFireTrail(start, level.LowerRightCorner.x, start.z);
}

}  // namespace game
