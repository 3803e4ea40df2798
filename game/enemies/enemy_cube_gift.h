#pragma once
// EnemyCubeGift: the present box. When the player breaks it, confetti bursts from it and a
// golden cube flies from it into the merge cube of every column, each adding 3 to that merge
// cube's value when it lands. A cube cleared at a level load does nothing.

#include <cstdint>

#include "game/enemies/enemy_cube_break_effect.h"

namespace game {

class EnemyCube;

class EnemyCubeGift final : public EnemyCubeBreakEffect {
 public:
  static constexpr int32_t kAddedAmount = 3;
  static constexpr float kConfettiHeight = 2.0f;

 protected:
  void OnBroken(EnemyCube& cube) override;
};

}  // namespace game
