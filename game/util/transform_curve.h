#pragma once
// TransformCurve: a routine that moves an object along a quadratic Bezier path, from where it
// is when the routine starts, through a control point, to a target, in `duration` seconds of
// game time shaped by a curve (progress 0..1 -> path parameter). It lands exactly on the
// target; a duration of 0 or less jumps there at once. It ends early, without a move, if the
// object is destroyed on the way.
//
//   StartRoutine(TransformCurve::Curve(coin.GetTransform(), control, target, 0.6f, curve));

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/time/routine.h"
#include "engine/tween/animation_curve.h"

namespace game {

class TransformCurve {
 public:
  static engine::Routine Curve(engine::Ref<engine::Transform> transform, glm::vec3 cPoint, glm::vec3 targetPos,
                               float duration, engine::AnimationCurve curve);

  // The point at parameter t of the path start -> control -> target.
  static glm::vec3 Bezier(glm::vec3 start, glm::vec3 control, glm::vec3 target, float t) {
    const float u = 1.0f - t;
    return u * u * start + 2.0f * u * t * control + t * t * target;
  }
};

}  // namespace game
