#pragma once
// ObstacleMultiplier: the cell that multiplies the value of the player cube placed on it. It
// owns its factor (authored per template) and the label showing it. Hovering and multiplying
// are not part of it yet; until then the board knows it by its kind alone (fullness, free
// places).

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/ui/world_text.h"
#include "game/levels/base_obstacle.h"

namespace game {

class ObstacleMultiplier final : public BaseObstacle {
 public:
  // [SECTION] template fields
  // Factor applied to the placed cube's value.
  int32_t Multiplier = 2;
  engine::Ref<engine::WorldText> MultiplierText;

  void Awake() override;
  void Start() override;
};

}  // namespace game
