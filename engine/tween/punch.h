#pragma once
// Punch: the shake path of a punch tween. A punch is a run of segments whose offsets swing
// around the starting value with shrinking strength and end back on it; each segment eases
// OutQuad from the previous offset. The path is a handful of numbers: the segments are worked
// out as they are walked, so a punch keeps nothing on the heap.

#include <glm/vec3.hpp>

namespace engine {

class PunchPath {
 public:
  PunchPath() = default;
  // n = max(2, trunc(vibrato * duration)) segments; segment i lasts duration * (i + 1) / (n(n+1)/2),
  // so the swings get slower as they fade. Elasticity (0..1) scales the backward swings.
  PunchPath(glm::vec3 punch, float duration, int vibrato, float elasticity);

  // No segments: not a punch.
  bool Empty() const { return segments_ == 0; }
  int Segments() const { return segments_; }
  // The offset `time` seconds into the punch; past the end it is the last offset (zero).
  glm::vec3 OffsetAt(float time) const;

 private:
  glm::vec3 punch_{0.0f};
  float duration_ = 0.0f;
  float elasticity_ = 1.0f;
  int segments_ = 0;
};

}  // namespace engine
