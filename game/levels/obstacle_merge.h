#pragma once
// ObstacleMerge: the obstacle ("Plus Cube") that is swallowed by a row merge and raises the
// merge cube of its column. It owns how many small cubes it is worth, set from the level number
// when it is created, and the label showing it. The burst itself is not part of it yet; until
// then the board knows it by its kind alone (fullness, free places).

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/ui/world_text.h"
#include "game/levels/base_obstacle.h"

namespace game {

class ObstacleMerge final : public BaseObstacle {
 public:
  // [SECTION] template fields
  engine::Ref<engine::WorldText> MergeText;

  // [SECTION] state
  // Small cubes sent when merged, each +1 on the merge cube.
  int32_t BonusUnits = 0;

  // Later levels make a plus cube worth more: 4 up to level total 29, then one more per 20 levels
  // up to 7 from 70 on.
  static int32_t BonusUnitsFor(int32_t levelTotal);

  void Awake() override;
  void Start() override;
};

}  // namespace game
