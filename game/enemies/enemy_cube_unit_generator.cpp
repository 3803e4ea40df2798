/*
 * Ties the spawning of enemy units to the turn start, from Awake until OnDestroy, with each batch
 * taken from the pool.
 */
#include "game/enemies/enemy_cube_unit_generator.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/enemies/enemy_cube.h"
#include "game/enemies/enemy_cube_unit.h"
#include "game/gameflow/g_mgr.h"
#include "game/pools/game_pool.h"

namespace game {

void EnemyCubeUnitGenerator::Awake() {
  _enemyCube = GetGameObject().GetComponent<EnemyCube>();
  // Removing first means a repeated Awake does not leave a second subscription, which would double
  // the units sent per turn.
  GMgr::TurnStartedEvent.Remove(this, &EnemyCubeUnitGenerator::SpawnUnits);
  GMgr::TurnStartedEvent.Add(this, &EnemyCubeUnitGenerator::SpawnUnits);
}

void EnemyCubeUnitGenerator::OnDestroy() { GMgr::TurnStartedEvent.Remove(this, &EnemyCubeUnitGenerator::SpawnUnits); }

void EnemyCubeUnitGenerator::SpawnUnits() {
  GamePool* pool = GamePool::Instance();
  if (!pool) return;
  const glm::vec3 from = GetTransform().Position();
  for (int32_t i = 0; i < UnitCount; ++i) {
    const glm::vec3 at{from.x + engine::Random::Range(-kSpread, kSpread), from.y, from.z};
    engine::GameObject* copy = pool->Spawn(_unitName, at, glm::vec3(0.0f, 180.0f, 0.0f));
    // Initialize has to come after the spawn because it reads the copy's position; a missing copy
    // or one without the component is skipped.
    if (auto* unit = copy ? copy->GetComponent<EnemyCubeUnit>() : nullptr) unit->Initialize();
  }
}

}  // namespace game
