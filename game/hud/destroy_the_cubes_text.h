#pragma once
// DestroyTheCubesText: the banner that tells a new player what the game is about once the
// tutorial's last step is done. A while after it is started it pops up like the combo banner,
// holds a little longer, and shrinks away. Hidden (scale 0) from its creation.

#include "engine/core/component.h"
#include "engine/time/routine.h"
#include "engine/tween/tween_handle.h"

namespace game {

class DestroyTheCubesText final : public engine::Component {
 public:
  // After the tutorial's last words have had time to be read.
  static constexpr float kStartDelay = 2.4f;
  static constexpr float kGrowSeconds = 0.65f;
  static constexpr float kShrinkAt = 1.5f;
  static constexpr float kShrinkSeconds = 0.35f;

  void Awake() override;
  void OnDestroy() override;

  // Waits kStartDelay, then plays the banner (again from scale 0 if it still plays).
  engine::Routine DelayedAnimationStart();
  // Starts DelayedAnimationStart on this banner.
  void StartAnimation();

 private:
  engine::SequenceHandle _s;
};

}  // namespace game
