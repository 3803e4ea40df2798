#pragma once
// ObjectScaler: scales its own object from where it stands to a target scale along a curve,
// after an optional delay, and calls back when it lands. The punches of cubes and boxes and the
// shrinking of fragments use it with the curves of the Const asset. A new ScaleTo while one
// runs starts again from the current scale; StopScaling leaves the object where it is.

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/tween/animation_curve.h"

namespace game {

class ObjectScaler final : public engine::Component {
 public:
  // Lands when 99 % of the way through; the last hundredth would only read as a stutter.
  static constexpr float kLandAt = 0.99f;

  glm::vec3 startScale{0.0f};
  glm::vec3 targetScale{0.0f};
  float currentScaleTime = 0.0f;
  float targetScaleTime = 1.0f;
  engine::AnimationCurve scaleCurve;
  bool scaling = false;
  float scaleDelay = 0.0f;
  std::function<void()> onComplete;

  // time <= 0 lands on the next frame after the delay.
  void ScaleTo(glm::vec3 scale, const engine::AnimationCurve& curve, float time, float delay = 0.0f,
               std::function<void()> complete = {});
  bool IsScaling() const { return scaling; }
  void StopScaling() { scaling = false; }

  void Update() override;
};

}  // namespace game
