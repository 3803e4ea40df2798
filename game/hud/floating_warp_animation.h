#pragma once
// FloatingWarpAnimation: from its first frame the object swells to 1.1 across (over timeX)
// and up (over timeY) and back, for ever. The two axes run on their own, so with different
// times they drift in and out of step and the object seems to float and wobble.

#include "engine/core/component.h"

namespace game {

class FloatingWarpAnimation final : public engine::Component {
 public:
  static constexpr float kSwell = 1.1f;

  float timeX = 1.0f;
  float timeY = 1.0f;
  bool animateX = true;
  bool animateY = true;

  void Start() override;
};

}  // namespace game
