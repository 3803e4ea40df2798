/*
 * Scales speed by the frame time, so the turn rate holds at any frame rate.
 */
#include "game/hud/player_shop_rotator.h"

#include "engine/core/transform.h"
#include "engine/runtime/time.h"

namespace game {

void PlayerShopRotator::Update() { GetTransform().Rotate(speed * engine::Time::DeltaTime()); }

}  // namespace game
