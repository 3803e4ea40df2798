/*
 * Blends an object's local scale towards a target through a curve, one step a frame. ScaleTo only
 * records the run; Update counts down the delay, advances the time, and on landing sets the exact
 * target before it calls back.
 */
#include "game/hud/object_scaler.h"

#include <algorithm>
#include <utility>

#include "engine/core/transform.h"
#include "engine/runtime/time.h"

namespace game {

namespace {
constexpr float kShortestTime = 1e-6f;
}

void ObjectScaler::ScaleTo(glm::vec3 scale, const engine::AnimationCurve& curve, float time, float delay,
                           std::function<void()> complete) {
  onComplete = std::move(complete);
  scaleCurve = curve;
  scaleDelay = delay;
  currentScaleTime = 0.0f;
  targetScale = scale;
  targetScaleTime = time > 0.0f ? time : kShortestTime;
  // Read before the delay, so a scale set by others during the wait is overwritten by the first
  // step.
  startScale = GetTransform().LocalScale();
  scaling = true;
}

void ObjectScaler::Update() {
  if (!scaling) return;
  const float dt = engine::Time::DeltaTime();
  // Time left over is not carried on: a delay of 0.03 s at 0.02 s a frame skips two whole frames.
  if (scaleDelay > 0.0f) {
    scaleDelay -= dt;
    return;
  }
  currentScaleTime = std::min(currentScaleTime + dt, targetScaleTime);
  const float progress = currentScaleTime / targetScaleTime;
  const float blend = scaleCurve.Evaluate(progress);
  engine::Transform& transform = GetTransform();
  transform.SetLocalScale(startScale + (targetScale - startScale) * blend);
  if (progress <= kLandAt) return;
  // Cleared before the callback, since a ScaleTo made there sets it again.
  scaling = false;
  transform.SetLocalScale(targetScale);
  // The callback may start the next scale (a punch's way back), so it runs on a copy.
  if (onComplete) {
    std::function<void()> done = std::move(onComplete);
    onComplete = nullptr;
    done();
  }
}

}  // namespace game
