/*
 * Supplies the column form of the rocket's two steps; the trails keep the start's x and take their
 * end z from the level's corners.
 */
#include "game/enemies/enemy_cube_vertical_bomb.h"

#include "game/enemies/enemy_effects.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/level.h"

namespace game {

void EnemyCubeVerticalBomb::StartSweeps(GMgr& manager, EnemyCube& rocket) {
  // Two separate routines let both directions advance together.
  manager.StartRoutine(manager.DestroyCubesAbove(rocket));
  manager.StartRoutine(manager.DestroyCubesBelow(rocket));
}

void EnemyCubeVerticalBomb::LaunchTrails(glm::vec3 start, const Level& level) {
  EnemyEffects::LaunchFireTrail(start, start.x, level.LowerLeftCorner.z);
  EnemyEffects::LaunchFireTrail(start, start.x, level.UpperLeftCorner.z);
}

}  // namespace game
