#pragma once
// EconomyTemplates: the coin bursts and reward items of the economy, all showing the gold
// coin drawn in code (CoinImage):
//   "UICoinsAnimation"   the HUD's coin award burst, in the menu pool's folder
//   "LevelCompleteCoins" the level completed dialog's payout burst, to be placed in the dialog
//   "RewardIcon", "RewardText"  the items OldGenericRewardAnimator copies

#include <memory>

#include "engine/core/templates.h"
#include "engine/render/texture.h"

namespace game {

class EconomyTemplates {
 public:
  static constexpr const char* kLevelCompleteCoins = "LevelCompleteCoins";
  static constexpr const char* kRewardIcon = "RewardIcon";
  static constexpr const char* kRewardText = "RewardText";
  // Coins in each burst: the award of 500 coins flies 50, the largest the HUD asks for below
  // 500, and the level completed dialog flies 50.
  static constexpr int kBurstCoins = 50;
  // Coin sides in reference units (a 1080-wide canvas); the bursts pop them to 0.7 of it.
  static constexpr float kHudCoinSize = 110.0f;
  static constexpr float kDialogCoinSize = 120.0f;
  static constexpr float kRewardTextSize = 84.0f;

  // With the coin picture to share (drawing one takes longer than the rest of registering),
  // or with one of its own.
  static void Register(engine::Templates& templates, std::shared_ptr<const engine::Texture> coin);
  static void Register(engine::Templates& templates);
};

}  // namespace game
