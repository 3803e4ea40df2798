/*
 * Gives each enabled axis its own endless yoyo tween: with times of 1 and 1.5 they cycle in 2 s
 * and 3 s, meeting every 6 s.
 */
#include "game/hud/floating_warp_animation.h"

#include "engine/core/transform.h"
#include "engine/runtime/tweens.h"

namespace game {

void FloatingWarpAnimation::Start() {
  engine::Transform& transform = GetTransform();
  if (animateX) engine::Tweens::ScaleX(transform, kSwell, timeX).SetLoops(-1, engine::LoopType::Yoyo);
  if (animateY) engine::Tweens::ScaleY(transform, kSwell, timeY).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
