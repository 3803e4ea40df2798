#pragma once
// EnemyCubeLifeText: the number of lives an enemy cube has left, in its label, standing on
// top of the body as the body's height follows the lives. It reads the cube after the
// frame's hits (LateUpdate), so the number is never a hit behind, whatever order the hit
// listeners run in.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/world_text.h"

namespace game {

class EnemyCube;

class EnemyCubeLifeText final : public engine::Component {
 public:
  static constexpr int kFullSizeDigits = 2;

  // [SECTION] template fields
  engine::Ref<engine::WorldText> Text;
  // The label's size for numbers of up to kFullSizeDigits digits; longer ones shrink to keep
  // within the width of one or two digits, so they never run into the next column.
  float FullSize = 1.0f;
  // How tall the body stands under an unscaled ScalingWrapper, and how far above its top the
  // label lies.
  float BodyHeight = 1.0f;
  float Lift = 0.0f;

  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Ref<EnemyCube> _enemyCube;
  int32_t shownLife_ = 0;
  bool shown_ = false;
};

}  // namespace game
