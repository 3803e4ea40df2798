#pragma once
// EnemyCubeUnitGenerator: the evil cube. At every turn start it sends UnitCount enemy units
// ("EnemyUnit", each an EnemyCubeUnit) down its lane, where each one cancels a unit of the
// player's. It sends for as long as it lives; otherwise it takes hits like a normal cube.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/pools/pool_names.h"

namespace game {

class EnemyCube;

class EnemyCubeUnitGenerator final : public engine::Component {
 public:
  static constexpr const char* _unitName = PoolNames::EnemyUnit;

  // [SECTION] template fields
  // Enemy units sent per turn.
  int32_t UnitCount = 3;
  // They leave the cube this far either side of its centre.
  static constexpr float kSpread = 0.45f;

  void Awake() override;
  void OnDestroy() override;

  // At every turn start: UnitCount enemy units from the cube, turned to face down the lane.
  void SpawnUnits();

 private:
  engine::Ref<EnemyCube> _enemyCube;
};

}  // namespace game
