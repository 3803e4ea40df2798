/*
 * Moves a transform along its path by one step per frame, as a coroutine that waits between steps.
 */
#include "game/util/transform_curve.h"

#include <algorithm>

#include "engine/runtime/time.h"

namespace game {

engine::Routine TransformCurve::Curve(engine::Ref<engine::Transform> transform, glm::vec3 cPoint, glm::vec3 targetPos,
                                      float duration, engine::AnimationCurve curve) {
  engine::Transform* moved = transform.Get();
  if (!moved) co_return;
  float elapsed = 0.0f;
  const glm::vec3 startPos = moved->Position();
  while (elapsed < duration) {
    // Capped so the last step evaluates the curve at 1: 0.49 plus a 0.02 frame gives 0.5 for a
    // duration of 0.5.
    elapsed = std::min(elapsed + engine::Time::DeltaTime(), duration);
    moved->SetPosition(Bezier(startPos, cPoint, targetPos, curve.Evaluate(elapsed / duration)));
    co_await engine::NextFrame();
    // The object may be destroyed during the wait, so the pointer is fetched anew.
    moved = transform.Get();
    if (!moved) co_return;
  }
  moved->SetPosition(targetPos);
}

}  // namespace game
