#pragma once
// SmoothDamp: critically damped smoothing of a value toward a target with a time constant,
// carrying its velocity from one step to the next (the usual smooth-damp of game engines,
// with no speed limit). It reaches the target without overshooting it.

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace game {

inline glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                            float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A close fit of e^-x that stays stable for large steps.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const glm::vec3 change = current - target;
  const glm::vec3 step = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * step) * decay;
  glm::vec3 output = target + (change + step) * decay;
  // Past the target: stop on it.
  if (glm::dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = deltaTime > 0.0f ? (output - target) / deltaTime : glm::vec3(0.0f);
  }
  return output;
}

}  // namespace game
