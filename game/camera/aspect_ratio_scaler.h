#pragma once
// AspectRatioScaler: gives its object a uniform scale per screen class on its first frame.

#include <string>

#include "engine/core/component.h"

namespace game {

class AspectRatioScaler final : public engine::Component {
 public:
  // Shown to the author; the game never sets it.
  std::string currentAspectRatio;
  float RATIO_TALL = 1.0f;
  float RATIO_NORMAL = 1.0f;
  float RATIO_TABLETS = 1.0f;

  void Start() override { Scale(); }
  void Scale();
};

}  // namespace game
