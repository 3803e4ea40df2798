#pragma once
// Punch: the shake path of a punch tween. A punch is a run of segments whose offsets swing
// around the starting value with shrinking strength and end back on it; each segment eases
// OutQuad from the previous offset. The segments are laid out once, when the tween is built.

#include <vector>

#include <glm/vec3.hpp>

namespace engine {

struct PunchStep {
  glm::vec3 Offset{0.0f};  // where this segment ends, relative to the start value
  float End = 0.0f;        // seconds from the start of the punch at which the segment ends
};

// n = max(2, trunc(vibrato * duration)) segments; segment i lasts duration * (i + 1) / (n(n+1)/2),
// so the swings get slower as they fade. Elasticity (0..1) scales the backward swings.
std::vector<PunchStep> MakePunchSteps(glm::vec3 punch, float duration, int vibrato, float elasticity);

// The offset `time` seconds into the punch; past the end it is the last offset (zero).
glm::vec3 PunchOffsetAt(const std::vector<PunchStep>& steps, float time);

}  // namespace engine
