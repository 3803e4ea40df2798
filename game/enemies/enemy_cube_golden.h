#pragma once
// EnemyCubeGolden: the coins cube. When the player breaks it, a burst of gold coins flies
// out and the level pays 9 coins on top of the one every broken cube pays: ten in all. Its
// template also carries GoldenCoin children that fly up as it breaks. A cube cleared at a
// level load pays nothing.

#include <cstdint>

#include "game/enemies/enemy_cube_break_effect.h"

namespace game {

class EnemyCube;

class EnemyCubeGolden final : public EnemyCubeBreakEffect {
 public:
  static constexpr int64_t kExtraCoins = 9;
  static constexpr float kBlastHeight = 1.5f;

 protected:
  void OnBroken(EnemyCube& cube) override;
};

}  // namespace game
