#pragma once
// CameraFollow: makes its object trail a target at a fixed offset. Every frame it covers the
// fraction smoothSpeed of the way left (so the speed follows the frame rate); the frozen axes
// keep the value they had before the frame's move. LerpImmediately jumps there at once.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class CameraFollow final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  // Clamped to 0..1.
  float smoothSpeed = 0.1f;
  glm::vec3 offset{0.0f};
  glm::vec3 extraOffset{0.0f};
  float ExtraOffsetMultiplier = 1.0f;
  bool freezeX = false;
  bool freezeY = false;
  bool freezeZ = false;

  void Update() override;
  // Straight to the followed position, every axis (nothing is frozen).
  void LerpImmediately();

 private:
  // Where the offsets put it from the target; false without a target.
  bool Desired(glm::vec3& out) const;
};

}  // namespace game
