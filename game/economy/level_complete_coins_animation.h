#pragma once
// LevelCompleteCoinsAnimation: the payout burst of the level completed dialog. Its coins
// burst out around the dialog's coin icon, fly one after another to the balance panel and
// shrink away as they arrive. The burst belongs to the dialog and stops with it.
//
// The dialog calls Animate(coinsAnimationTarget, 50, 400, true) at its payout.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class UiRect;
}

namespace game {

class LevelCompleteCoinsAnimation final : public engine::Component {
 public:
  // [SECTION] timing, in seconds from the start of a burst; the fast variant in brackets
  static constexpr float kStagger = 0.014f;      // (0.007) between two coins bursting out
  static constexpr float kFlyStagger = 0.024f;   // (0.012) between two coins flying off
  static constexpr float kFlyStart = 0.2f;       // (0.1) plus one stagger per coin
  static constexpr float kVanishStart = 0.7f;    // (0.35) plus one stagger per coin
  static constexpr float kBurstSeconds = 0.2f;
  static constexpr float kPopSeconds = 0.1f;
  static constexpr float kPopScale = 0.7f;
  static constexpr float kFlySeconds = 0.4f;
  static constexpr float kVanishSeconds = 0.2f;

  // [SECTION] template fields
  // The coin images, hidden at scale 0 until they fly.
  std::vector<engine::Ref<engine::UiRect>> coins;

  void OnDestroy() override;

  // Bursts the smaller of `amount` and the number of coins out to random points within
  // `radius` reference units, then flies them to the target's pivot (where it is at this
  // call) and shrinks them there. A burst still flying is stopped first; an amount of 0 or less shows
  // nothing.
  void Animate(engine::Ref<engine::UiRect> target, int32_t amount, float radius, bool fast);

 private:
  engine::SequenceHandle sequence_;
};

}  // namespace game
