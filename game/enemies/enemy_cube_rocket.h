#pragma once
// EnemyCubeRocket: what both rocket cubes share. When the player breaks one, two sweeps start on
// the game manager, one slot every 0.1 s from the rocket's own slot outward, the end of the turn
// is held while they run, and two fire trails fly toward the board's edges. Which line the
// sweeps and trails follow is the kind's own. A cube cleared at a level load does nothing.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class EnemyCube;
class GMgr;
class Level;

class EnemyCubeRocket : public engine::Component {
 public:
  // How long the sweeps hold the end of the turn.
  static constexpr float kHoldSeconds = 1.0f;
  // The trails start this high above the cube.
  static constexpr float kTrailHeight = 2.0f;

  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual void StartSweeps(GMgr& manager, EnemyCube& rocket) = 0;
  virtual void LaunchTrails(glm::vec3 start, const Level& level) = 0;

 private:
  void Explode(bool killed);

  engine::Ref<EnemyCube> _enemyCube;
};

}  // namespace game
