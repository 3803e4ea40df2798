/*
 * Turns an object by speed times frame time: 90 over 0.02 s is 1.8 degrees.
 */
#include "game/hud/glow_rotator.h"

#include "engine/core/transform.h"
#include "engine/runtime/time.h"

namespace game {

void GlowRotator::Update() { GetTransform().Rotate(speed * engine::Time::DeltaTime()); }

}  // namespace game
