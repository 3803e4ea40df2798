#pragma once
// LaneEndTrigger: a trigger volume at the far end of the lanes. A unit that touches it has
// crossed the board: it pays its coin and leaves play there, wherever the volume stands.

#include "engine/core/component.h"

namespace game {

class LaneEndTrigger final : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
