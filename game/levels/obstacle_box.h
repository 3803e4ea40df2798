#pragma once
// ObstacleBox: the obstacle that blocks its slot until the player's units have worn it down.
// On its first frame its health is set from the player's power upgrade, shared out among the
// level's boxes. Every unit that touches it leaves a splat, takes one health off it and goes;
// the box punches and shows what is left, and at 0 it breaks into fragments with a coin
// pop-up (a picture only: breaking a box pays nothing) and frees its slot.

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/ui/world_text.h"
#include "game/hud/object_scaler.h"
#include "game/levels/base_obstacle.h"

namespace game {

class ObstacleBox final : public BaseObstacle {
 public:
  // [SECTION] tuning
  static constexpr int32_t kHitsPerPowerLevel = 3;
  static constexpr int32_t kMinimumTotalHealth = 10;
  static constexpr float kHitHaptic = 0.4f;
  static constexpr float kBreakHaptic = 1.0f;

  // [SECTION] template fields
  engine::Ref<engine::WorldText> HealthText;

  // [SECTION] state
  // Hits left.
  int32_t Health = 10;

  // The health of each box of a level with boxCount boxes at the given power level: the whole
  // level's box health grows with the player's power and is shared out among its boxes
  // (integer division); a level that declares no boxes gives 0.
  static int32_t StartingHealth(int32_t powerLevel, int32_t boxCount);

  void Awake() override;
  void Start() override;
  // A unit: one hit. Anything else passes unnoticed.
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void ShowHealth();
  void Break();

  engine::Ref<ObjectScaler> _punchScaler;
};

}  // namespace game
