/*
 * Links a derived effect to the EnemyCube on the same object, passing only player kills on to
 * OnBroken. DestroyCube raises the event before it releases the slot, so OnBroken can still read
 * the cube's slot and position.
 */
#include "game/enemies/enemy_cube_break_effect.h"

#include "engine/core/game_object.h"
#include "game/enemies/enemy_cube.h"

namespace game {

void EnemyCubeBreakEffect::Awake() {
  _enemyCube = GetGameObject().GetComponent<EnemyCube>();
  if (EnemyCube* cube = _enemyCube.Get())
    cube->BeforeCubeDestroyedEvent.Add(this, &EnemyCubeBreakEffect::OnCubeDestroyed);
}

void EnemyCubeBreakEffect::OnDestroy() {
  if (EnemyCube* cube = _enemyCube.Get())
    cube->BeforeCubeDestroyedEvent.Remove(this, &EnemyCubeBreakEffect::OnCubeDestroyed);
}

void EnemyCubeBreakEffect::OnCubeDestroyed(bool killed) {
  if (!killed) return;
  if (EnemyCube* cube = _enemyCube.Get()) OnBroken(*cube);
}

}  // namespace game
