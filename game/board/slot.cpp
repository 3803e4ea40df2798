/*
 * Records the arriving enemy cube first, then destroys the player cube the slot holds.
 */
#include "game/board/slot.h"

#include "game/board/player_cube.h"
#include "game/enemies/enemy_cube.h"

namespace game {

void Slot::OnEnemyCubePlaced(EnemyCube* cube) {
  OccupyingEnemyCube = cube;
  if (PlayerCube* playerCube = OccupyingPlayerCube.Get()) playerCube->DestroyCube(true);
}

}  // namespace game
