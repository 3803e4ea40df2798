#include "game/hud/video_animation_panel.h"

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/devtools/developer_tools.h"

namespace game {

void VideoAnimationPanel::Animate() {
  engine::Transform* buttonTransform = button ? &button->GetTransform() : nullptr;
  engine::Transform* circleTransform = circle ? &circle->GetTransform() : nullptr;
  // Played again before it has ended, it starts over instead of fighting its own tweens.
  for (engine::Transform* transform : {buttonTransform, circleTransform}) {
    if (!transform) continue;
    engine::Tweens::Kill(*transform);
    transform->SetLocalScale(glm::vec3(0.0f));
  }
  if (circleTransform) {
    engine::Tweens::Rotate(*circleTransform, {0.0f, 0.0f, -360.0f}, kCircleSeconds, engine::RotateMode::FastBeyond360)
        .SetRelative();
    engine::Tweens::Scale(*circleTransform, 1.0f, kCircleSeconds).SetEase(engine::Ease::OutElastic);
  }
  if (buttonTransform)
    engine::Tweens::Scale(*buttonTransform, 1.0f, kButtonSeconds).SetEase(engine::Ease::OutBack).SetDelay(kButtonDelay);
  if (engine::UiImage* image = bg.Get()) {
    engine::Tweens::Kill(*image);
    engine::UiTweens::Fade(*image, kBackdropAlpha, kBackdropSeconds).SetDelay(kBackdropDelay);
  }
}

void VideoAnimationPanel::Update() {
  // Like the HUD's developer keys: a player's keyboard does not replay the entrance.
  if (!DeveloperTools::DebugMode) return;
  if (engine::Runtime::Current().GetInput().GetKeyDown(engine::KeyCode::W)) Animate();
}

}  // namespace game
