#pragma once
// BaseObstacle: what every obstacle in a board slot has in common — the slot it stands in
// (whose Obstacle points back) and whether it keeps player cubes out of that slot. The kinds
// derive from it; the board's questions tell them apart by their class.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Slot;

class BaseObstacle : public engine::Component {
 public:
  engine::Ref<Slot> ConnectedSlot;
  // Authored per template: no cube may be placed here and the slot is no free place.
  bool BlocksPlacement = true;

 protected:
  BaseObstacle() = default;
};

}  // namespace game
