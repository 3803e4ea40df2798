#pragma once
// MaskButtonGlow: a shine sweeping across a button. From its first frame the object moves
// from where it stands (leftX) to the mirror of that place across its parent's middle
// (rightX) over 1.5 s, and starts again from leftX, for ever.

#include "engine/core/component.h"

namespace game {

class MaskButtonGlow final : public engine::Component {
 public:
  static constexpr float kSweepSeconds = 1.5f;

  // Set on the first frame.
  float leftX = 0.0f;
  float rightX = 0.0f;

  void Start() override;
};

}  // namespace game
