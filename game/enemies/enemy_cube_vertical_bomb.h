#pragma once
// EnemyCubeVerticalBomb: a rocket cube. When the player breaks it, two sweeps start on the game manager
// and run along its whole column, down toward the player and up to the far end, one slot every 0.1 s from its own slot outward,
// while two fire trails fly toward the board's near and far ends. A cube cleared at a level load does nothing.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class EnemyCube;

class EnemyCubeVerticalBomb final : public engine::Component {
 public:
  // How long the sweeps hold the end of the turn.
  static constexpr float kHoldSeconds = 1.0f;
  // The trails start this high above the cube.
  static constexpr float kTrailHeight = 2.0f;

  void Awake() override;
  void OnDestroy() override;

 private:
  void Explode(bool killed);

  engine::Ref<EnemyCube> _enemyCube;
};

}  // namespace game
