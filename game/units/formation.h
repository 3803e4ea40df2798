#pragma once
// Formation: a scene's record of a group of units — what they are made from, where they hang
// and which they are. It holds them for whoever arranges them; it has no behaviour.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/units/unit.h"
#include "game/util/scene_singleton.h"

namespace game {

class Formation final : public SceneSingleton<Formation> {
 public:
  std::string UnitTemplate;
  engine::Ref<engine::Transform> UnitsParent;
  std::vector<engine::Ref<Unit>> Units;
};

}  // namespace game
