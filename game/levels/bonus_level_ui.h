#pragma once
// BonusLevelUI: the banner that pops up when the player starts a bonus level. It grows in,
// and a moment later its text fades out; the banner itself keeps its full size afterwards
// (with nothing left to see). Hidden (scale 0) from its creation.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/ui_text.h"

namespace game {

class BonusLevelUI final : public engine::Component {
 public:
  static constexpr float kTextShowSeconds = 0.05f;
  static constexpr float kGrowSeconds = 0.75f;
  static constexpr float kTextFadeAt = 1.33f;
  static constexpr float kTextFadeSeconds = 0.45f;

  engine::Ref<engine::UiText> Text;

  void Awake() override;
  // Starts over from scale 0 if the previous animation still runs.
  void StartAnimation();

 private:
  engine::SequenceHandle _s;
};

}  // namespace game
