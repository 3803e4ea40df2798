/*
 * Plays a decaying swing by walking its segments from the first on each call, carrying the running
 * strength, time window and previous offset in locals, so OffsetAt can be asked for times in any
 * order.
 */
#include "engine/tween/punch.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/tween/ease.h"

namespace engine {
namespace {

glm::vec3 ClampLength(glm::vec3 v, float maxLength) {
  const float length = glm::length(v);
  // The zero test keeps a zero vector out of the division when maxLength is negative.
  if (length <= maxLength || length == 0.0f) return v;
  return v * (std::max(maxLength, 0.0f) / length);
}

}  // namespace

PunchPath::PunchPath(glm::vec3 punch, float duration, int vibrato, float elasticity)
    : punch_(punch),
      duration_(duration),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)),
      segments_(std::max(2, static_cast<int>(std::trunc(static_cast<float>(vibrato) * duration)))) {}

// With vibrato 4, duration 1, elasticity 1 and a punch of length 10, n is 4: segments end at 0.1,
// 0.3, 0.6 and 1.0, with offsets 10, -7.5, 5 and 0.
glm::vec3 PunchPath::OffsetAt(float time) const {
  const int n = segments_;
  const float triangle = static_cast<float>(n * (n + 1)) / 2.0f;
  float strength = glm::length(punch_);
  const float decay = strength / static_cast<float>(n);
  float begin = 0.0f;
  float end = 0.0f;
  glm::vec3 from{0.0f};
  for (int i = 0; i < n; ++i) {
    glm::vec3 offset{0.0f};
    if (i == n - 1) {
      offset = glm::vec3(0.0f);  // lands exactly on the start value
    } else if (i == 0) {
      offset = punch_;
    } else if (i % 2 == 1) {
      offset = -ClampLength(punch_, strength * elasticity_);
    } else {
      offset = ClampLength(punch_, strength);
    }
    strength -= decay;
    end += duration_ * static_cast<float>(i + 1) / triangle;
    // The sum of the parts drifts by float rounding; the path must end exactly at the duration.
    if (i == n - 1) end = duration_;
    // Strict, so a zero duration never divides by an empty segment at time 0.
    if (time < end) {
      const float k = Evaluate(Ease::OutQuad, time - begin, end - begin);
      return from + (offset - from) * k;
    }
    begin = end;
    from = offset;
  }
  return from;
}

}  // namespace engine
