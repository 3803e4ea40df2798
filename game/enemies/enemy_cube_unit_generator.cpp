#include "game/enemies/enemy_cube_unit_generator.h"

#include "engine/core/game_object.h"
#include "game/enemies/enemy_cube.h"

namespace game {

// Subscribing SpawnUnits to GMgr::TurnStartedEvent (and removing it in OnDestroy) comes with
// the units, together with SpawnUnits itself.
void EnemyCubeUnitGenerator::Awake() { _enemyCube = GetGameObject().GetComponent<EnemyCube>(); }

}  // namespace game
