#pragma once
// ScreenTextAnimation: the floating one-line message of the HUD ("Not enough money!", the
// developer notices). It pops up at a point given in fractions of the screen, drifts up,
// fades and switches itself off. One message at a time: a new one cuts the running one short
// wherever it is and starts again from nothing.

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "game/util/scene_singleton.h"

namespace engine {
class UiText;
}

namespace game {

class ScreenTextAnimation final : public SceneSingleton<ScreenTextAnimation> {
 public:
  static constexpr float kPopSeconds = 0.2f;
  static constexpr float kRiseSeconds = 1.5f;
  // Screen pixels the message drifts up.
  static constexpr float kRisePixels = 100.0f;
  static constexpr float kFadeAt = 2.4f;
  static constexpr float kFadeSeconds = 0.5f;

  engine::Ref<engine::UiText> messageText;

  // Registers and switches its object off until the first message.
  void Awake() override;
  void OnDestroy() override;

  // The message at (x, y) fractions of the screen ((0.5, 0.5) is its centre); nothing without
  // a floating message in the scene.
  static void Animate(const std::string& message, float x_percentage_pos, float y_percentage_pos);
  // The message with its centre at a screen point (pixels, from the bottom-left corner).
  void Initialize(const std::string& message, glm::vec2 startPosition);
  void Deactivate();

 private:
  engine::SequenceHandle sequence;
};

}  // namespace game
