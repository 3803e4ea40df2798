/*
 * Runs one endless yoyo tween on local y, so an object starting at 2 swings between 2 and 1.5.
 */
#include "game/hud/button_move_animation.h"

#include "engine/core/transform.h"
#include "engine/runtime/tweens.h"

namespace game {

void ButtonMoveAnimation::Start() {
  engine::Transform& transform = GetTransform();
  engine::Tweens::LocalMoveY(transform, transform.LocalPosition().y - kDrop, kSeconds)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
