#pragma once
// FormationMover: once activated (by a call, or by the Q key), moves its object straight
// ahead along its own forward axis at Speed world units per second, for good.

#include "engine/core/component.h"

namespace game {

class FormationMover final : public engine::Component {
 public:
  float Speed = 1.0f;
  bool isMoving = false;

  void Update() override;
  void Activate() { isMoving = true; }
};

}  // namespace game
