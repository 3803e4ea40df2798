/*
 * Sweeps an object along local x with an endless restarting tween, from its starting place, say
 * -120, to 120.
 */
#include "game/hud/mask_button_glow.h"

#include "engine/core/transform.h"
#include "engine/runtime/tweens.h"

namespace game {

void MaskButtonGlow::Start() {
  engine::Transform& transform = GetTransform();
  leftX = transform.LocalPosition().x;
  rightX = -leftX;
  engine::Tweens::LocalMoveX(transform, rightX, kSweepSeconds).SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace game
