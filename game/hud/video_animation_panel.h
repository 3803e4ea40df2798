#pragma once
// VideoAnimationPanel: the entrance of the panel that offers a video. Animate() pops the
// circle in with a whole turn and an elastic swell, fades the backdrop in to 0.8 and, once
// the circle has landed, pops the button in. In the developer mode the key W plays it again.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_image.h"

namespace game {

class VideoAnimationPanel final : public engine::Component {
 public:
  static constexpr float kCircleSeconds = 0.7f;
  static constexpr float kButtonSeconds = 0.2f;
  static constexpr float kButtonDelay = 0.8f;
  static constexpr float kBackdropSeconds = 0.7f;
  static constexpr float kBackdropDelay = 0.2f;
  static constexpr float kBackdropAlpha = 0.8f;

  engine::Ref<engine::GameObject> circle;
  engine::Ref<engine::GameObject> button;
  engine::Ref<engine::UiImage> bg;

  void Animate();
  void Update() override;
};

}  // namespace game
