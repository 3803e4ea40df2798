#pragma once
// BaseObstacle: what every obstacle in a board slot has in common — the slot it stands in
// (whose Obstacle points back) and whether it keeps player cubes out of that slot. The kinds
// derive from it; the board's questions tell them apart by their class. It also owns the
// grow-in with which the labelled kinds show up on the board.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/runtime/tweens.h"
#include "engine/tween/ease.h"

namespace game {

class Slot;

class BaseObstacle : public engine::Component {
 public:
  // [SECTION] appearance tuning
  static constexpr float kAppearDelay = 0.5f;
  static constexpr float kAppearSeconds = 0.5f;

  engine::Ref<Slot> ConnectedSlot;
  // Authored per template: no cube may be placed here and the slot is no free place.
  bool BlocksPlacement = true;

 protected:
  BaseObstacle() = default;

  // Grows from nothing a moment after the board is built, so the player sees what is new on it.
  // Whatever tween still runs on the obstacle is completed first, or it would fight the grow-in.
  void PlayAppearance() {
    engine::Transform& transform = GetTransform();
    engine::Tweens::Kill(transform, true);
    transform.SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(transform, 1.0f, kAppearSeconds).SetDelay(kAppearDelay).SetEase(engine::Ease::OutBack);
  }
};

}  // namespace game
