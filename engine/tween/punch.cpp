#include "engine/tween/punch.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/tween/ease.h"

namespace engine {
namespace {

glm::vec3 ClampLength(glm::vec3 v, float maxLength) {
  const float length = glm::length(v);
  if (length <= maxLength || length == 0.0f) return v;
  return v * (std::max(maxLength, 0.0f) / length);
}

}  // namespace

std::vector<PunchStep> MakePunchSteps(glm::vec3 punch, float duration, int vibrato, float elasticity) {
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  const int n = std::max(2, static_cast<int>(std::trunc(static_cast<float>(vibrato) * duration)));
  const float triangle = static_cast<float>(n * (n + 1)) / 2.0f;
  float strength = glm::length(punch);
  const float decay = strength / static_cast<float>(n);

  std::vector<PunchStep> steps(static_cast<size_t>(n));
  float end = 0.0f;
  for (int i = 0; i < n; ++i) {
    glm::vec3 offset{0.0f};
    if (i == n - 1) {
      offset = glm::vec3(0.0f);  // lands exactly on the start value
    } else if (i == 0) {
      offset = punch;
    } else if (i % 2 == 1) {
      offset = -ClampLength(punch, strength * elasticity);
    } else {
      offset = ClampLength(punch, strength);
    }
    strength -= decay;
    end += duration * static_cast<float>(i + 1) / triangle;
    steps[static_cast<size_t>(i)] = {offset, end};
  }
  // The sum of the parts drifts by float rounding; the path must end exactly at the duration.
  steps.back().End = duration;
  return steps;
}

glm::vec3 PunchOffsetAt(const std::vector<PunchStep>& steps, float time) {
  float begin = 0.0f;
  glm::vec3 from{0.0f};
  for (const PunchStep& step : steps) {
    if (time < step.End) {
      const float k = Evaluate(Ease::OutQuad, time - begin, step.End - begin);
      return from + (step.Offset - from) * k;
    }
    begin = step.End;
    from = step.Offset;
  }
  return steps.empty() ? glm::vec3(0.0f) : steps.back().Offset;
}

}  // namespace engine
