/*
 * Builds tweens over a getter and setter pair. Each factory moves the pair into one type-erased
 * accessor, pads its end value to a vec4 and passes an axes mask naming the components that count.
 * The zeros used as padding therefore never act as targets.
 */
#include "engine/tween/value_tween.h"

namespace engine {
namespace {

// V is deduced from both std::function arguments, so a getter and setter of different value types
// fail to compile instead of converting silently.
template <class V>
TweenAccessor Access(std::function<V()> getter, std::function<void(V)> setter) {
  return TweenAccessor(ValueAccess<V>{std::move(getter), std::move(setter)});
}

}  // namespace

Tween ValueTween::Of(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  return Tween::OfValue(Access(std::move(getter), std::move(setter)), glm::vec4(end, 0.0f, 0.0f, 0.0f), duration,
                        TweenAxes::X);
}

Tween ValueTween::Of(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                     float duration) {
  return Tween::OfValue(Access(std::move(getter), std::move(setter)), glm::vec4(end, 0.0f, 0.0f), duration,
                        TweenAxes::X | TweenAxes::Y);
}

Tween ValueTween::Of(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                     float duration) {
  return Tween::OfValue(Access(std::move(getter), std::move(setter)), glm::vec4(end, 0.0f), duration,
                        TweenAxes::XYZ);
}

Tween ValueTween::Of(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
  return Tween::OfValue(Access(std::move(getter), std::move(setter)), end.ToVec4(), duration, TweenAxes::All);
}

// The end value sits in w because that is where Color keeps its alpha as a vec4; the W mask leaves
// the three zeros before it unused.
Tween ValueTween::Alpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                        float duration) {
  return Tween::OfValue(Access(std::move(getter), std::move(setter)), glm::vec4(0.0f, 0.0f, 0.0f, endAlpha), duration,
                        TweenAxes::W);
}

}  // namespace engine
