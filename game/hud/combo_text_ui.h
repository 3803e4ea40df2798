#pragma once
// ComboTextUI: a banner that pops up, holds and shrinks away — the combo text of a multi-row
// merge and, as the HUD's RageMeterUI, the rage meter's full-meter banner.

#include "engine/core/component.h"
#include "engine/tween/tween_handle.h"

namespace game {

class ComboTextUI final : public engine::Component {
 public:
  // Hidden (scale 0) until it plays.
  void Awake() override;
  // From scale 0 up to 1 over 0.65 s, and at 1.0 s down to 0 over 0.35 s. A banner still
  // playing starts again from 0.
  void StartAnimation();

  void OnDestroy() override;

 private:
  engine::SequenceHandle sequence_;
};

}  // namespace game
