#pragma once
// UnitPool: a fixed set of unit objects placed in a scene, lent out by switching them on and
// taken back by switching them off far below the board. The game itself takes its units from
// the game pool; this is for scenes that bring their own.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "game/units/unit.h"
#include "game/util/scene_singleton.h"

namespace game {

class UnitPool final : public SceneSingleton<UnitPool> {
 public:
  static constexpr glm::vec3 kParkedPosition{0.0f, 0.0f, -9999.0f};

  std::vector<engine::Ref<Unit>> Units;

  // The first unit that is switched off, now switched on; none when every one is out.
  Unit* Spawn();
  void Despawn(Unit& unit);
};

}  // namespace game
