#pragma once
// EnemyCubeUnitGenerator: the evil cube. At every turn start it sends UnitCount enemy units
// ("EnemyUnit", each an EnemyCubeUnit) down its lane, where each one cancels a unit of the
// player's. Those enemy units, and the sending on TurnStartedEvent, come with the units
// (they need UnitsMgr and Unit); until then the evil cube wears its look and takes hits like
// a normal one.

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

  void Awake() override;

 private:
  engine::Ref<EnemyCube> _enemyCube;
};

}  // namespace game
