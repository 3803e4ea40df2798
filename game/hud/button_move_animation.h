#pragma once
// ButtonMoveAnimation: from its first frame the object bobs for ever, 0.5 down and back up
// again over a second each way, so a button (or any prop) that wants the eye seems to breathe.

#include "engine/core/component.h"

namespace game {

class ButtonMoveAnimation final : public engine::Component {
 public:
  static constexpr float kDrop = 0.5f;
  static constexpr float kSeconds = 1.0f;

  void Start() override;
};

}  // namespace game
