#pragma once
// EnemyCubeBreakEffect: what a special kind does when the player breaks its cube (a bomb's
// blast, a rocket's sweeps, a present's golden cubes, a coins cube's pay). It listens to the
// cube on its own object just before the cube goes; a cube cleared at a level load was not
// broken by the player, so it does nothing.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class EnemyCube;

class EnemyCubeBreakEffect : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual void OnBroken(EnemyCube& cube) = 0;

 private:
  void OnCubeDestroyed(bool killed);

  engine::Ref<EnemyCube> _enemyCube;
};

}  // namespace game
