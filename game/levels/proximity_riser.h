#pragma once
// ProximityRiser: lifts an obstacle above an enemy cube that has walked onto its slot, so the
// two never stand inside each other, and lets it down again once the slot is clear. It looks at
// the end of every turn, when the enemies have moved (TurnEndedEvent).

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class BaseObstacle;

class ProximityRiser final : public engine::Component {
 public:
  static constexpr float kMoveSeconds = 0.25f;

  bool inTheAir = false;
  engine::Ref<BaseObstacle> baseObstacle;

  void Awake() override;
  void OnDestroy() override;

  // Up to twice the height of the enemy cube's body, or back down to the board.
  void CheckForProximity();
};

}  // namespace game
