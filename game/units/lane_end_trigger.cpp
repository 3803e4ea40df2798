/*
 * Looks for a Unit on the touching collider's own object and ignores colliders without one.
 */
#include "game/units/lane_end_trigger.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/units/unit.h"

namespace game {

void LaneEndTrigger::OnTriggerEnter(engine::Collider& other) {
  if (Unit* unit = other.GetGameObject().GetComponent<Unit>()) unit->ReachLaneEnd();
}

}  // namespace game
