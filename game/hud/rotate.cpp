/*
 * Multiplies by the frame time; a zero speed or zero axis mix stops the turn.
 */
#include "game/hud/rotate.h"

#include "engine/core/transform.h"
#include "engine/runtime/time.h"

namespace game {

void Rotate::Update() { GetTransform().Rotate(eulerAngles * speed * engine::Time::DeltaTime()); }

}  // namespace game
