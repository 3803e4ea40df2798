#pragma once
// ObstacleBox: the obstacle that blocks its slot until the player's units have worn it down.
// It owns its health and the label showing it: on its first frame the health is set from the
// player's power upgrade, shared out among the level's boxes. Being hit and breaking are not
// part of it yet; until then the board knows it by its kind alone (fullness, free places).

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/ui/world_text.h"
#include "game/levels/base_obstacle.h"

namespace game {

class ObstacleBox final : public BaseObstacle {
 public:
  // [SECTION] tuning
  static constexpr int32_t kHitsPerPowerLevel = 3;
  static constexpr int32_t kMinimumTotalHealth = 10;

  // [SECTION] template fields
  engine::Ref<engine::WorldText> HealthText;

  // [SECTION] state
  // Hits left.
  int32_t Health = 10;

  // The health of each box of a level with boxCount boxes at the given power level: the whole
  // level's box health grows with the player's power and is shared out among its boxes
  // (integer division); a level that declares no boxes gives 0.
  static int32_t StartingHealth(int32_t powerLevel, int32_t boxCount);

  void Start() override;

 private:
  void ShowHealth();
};

}  // namespace game
