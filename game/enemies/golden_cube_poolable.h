#pragma once
// GoldenCubePoolable: the golden cube a broken present box sends to one merge cube (pooled as
// "GoldenCubePoolable"). It hops up out of the box and drops onto its merge cube, the cube for
// column i leaving 0.05 s after the one for column i - 1 so that the row fills from left to
// right, and when it lands the merge cube's value grows by the amount it carries.

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/ui/world_text.h"
#include "game/pools/poolable_object.h"

namespace game {

class PlayerCube;

class GoldenCubePoolable final : public PoolableObject {
 public:
  // [SECTION] the flight, in seconds and world units
  static constexpr float kStaggerSeconds = 0.05f;
  static constexpr float kHopHeight = 2.5f;
  static constexpr float kRiseSeconds = 0.25f;
  static constexpr float kFallSeconds = 0.4f;
  static constexpr float kTravelDelay = 0.15f;
  static constexpr float kTravelSeconds = 0.5f;

  // [SECTION] template fields
  engine::Ref<engine::WorldText> AmountText;

  // Flies from where it stands to merge cube i and adds addedAmount to it there. With no merge
  // cube in column i it goes straight back to the pool.
  void Animate(int32_t addedAmount, int32_t i);
  void Despawn();

  void OnDespawned() override;

 private:
  void Land(const engine::Ref<PlayerCube>& target, int32_t addedAmount);
};

}  // namespace game
