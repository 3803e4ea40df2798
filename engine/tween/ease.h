#pragma once
// Ease: the named easing equations tweens use to shape their progress, and the names by
// which content files refer to them. A tween's custom curve is an AnimationCurve instead.

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// Overshoot of the Back eases and amplitude of the Elastic ones when a tween sets neither.
inline constexpr float DefaultOvershoot = 1.70158f;

// The eased fraction of the way from start to end after `elapsed` of `duration` (both in
// the same unit), so value = start + change * Evaluate(...). Not clamped: Back and Elastic
// leave 0..1 on purpose. `period` is the Elastic oscillation period in the same unit as
// `duration`; 0 picks the conventional one (0.3 of the duration, 0.45 for InOutElastic).
// A duration of zero or less counts as already finished and gives 1.
float Evaluate(Ease ease, float elapsed, float duration, float overshootOrAmplitude = DefaultOvershoot,
               float period = 0.0f);

// Names are the enumerator names, case-sensitive ("OutBack").
std::optional<Ease> EaseFromName(std::string_view name);
// Empty for a value outside the enumeration.
std::string_view EaseName(Ease ease);

}  // namespace engine
