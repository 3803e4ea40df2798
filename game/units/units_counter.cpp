/*
 * Looks for the label on its own object, at Awake.
 */
#include "game/units/units_counter.h"

#include "engine/core/game_object.h"

namespace game {

void UnitsCounter::Awake() { CountText = GetGameObject().GetComponent<engine::UiText>(); }

}  // namespace game
