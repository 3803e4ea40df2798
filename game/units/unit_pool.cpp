/*
 * Scans Units in order for a live object that is switched off; the active flag is the only record
 * of what is out.
 */
#include "game/units/unit_pool.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

Unit* UnitPool::Spawn() {
  for (const engine::Ref<Unit>& ref : Units) {
    Unit* unit = ref.Get();
    if (!unit || unit->GetGameObject().ActiveSelf()) continue;
    unit->GetGameObject().SetActive(true);
    return unit;
  }
  return nullptr;
}

void UnitPool::Despawn(Unit& unit) {
  unit.GetGameObject().SetActive(false);
  unit.GetTransform().SetPosition(kParkedPosition);
}

}  // namespace game
