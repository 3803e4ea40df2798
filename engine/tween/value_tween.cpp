#include "engine/tween/value_tween.h"

namespace engine {
namespace {

TweenAccessor ColorAccess(std::function<Color()> getter, std::function<void(Color)> setter) {
  TweenAccessor access;
  access.Get = [get = std::move(getter)] { return get().ToVec4(); };
  access.Set = [set = std::move(setter)](glm::vec4 v) { set(Color(v)); };
  access.Components = TweenAxes::All;
  return access;
}

}  // namespace

Tween ValueTween::Of(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  TweenAccessor access;
  access.Get = [get = std::move(getter)] { return glm::vec4(get(), 0.0f, 0.0f, 0.0f); };
  access.Set = [set = std::move(setter)](glm::vec4 v) { set(v.x); };
  access.Components = TweenAxes::X;
  return Tween::OfValue(std::move(access), glm::vec4(end, 0.0f, 0.0f, 0.0f), duration, TweenAxes::X);
}

Tween ValueTween::Of(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                     float duration) {
  TweenAccessor access;
  access.Get = [get = std::move(getter)] { return glm::vec4(get(), 0.0f, 0.0f); };
  access.Set = [set = std::move(setter)](glm::vec4 v) { set(glm::vec2(v.x, v.y)); };
  const uint8_t xy = TweenAxes::X | TweenAxes::Y;
  access.Components = xy;
  return Tween::OfValue(std::move(access), glm::vec4(end, 0.0f, 0.0f), duration, xy);
}

Tween ValueTween::Of(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                     float duration) {
  TweenAccessor access;
  access.Get = [get = std::move(getter)] { return glm::vec4(get(), 0.0f); };
  access.Set = [set = std::move(setter)](glm::vec4 v) { set(glm::vec3(v)); };
  access.Components = TweenAxes::XYZ;
  return Tween::OfValue(std::move(access), glm::vec4(end, 0.0f), duration, TweenAxes::XYZ);
}

Tween ValueTween::Of(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
  return Tween::OfValue(ColorAccess(std::move(getter), std::move(setter)), end.ToVec4(), duration, TweenAxes::All);
}

Tween ValueTween::Alpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                        float duration) {
  return Tween::OfValue(ColorAccess(std::move(getter), std::move(setter)), glm::vec4(0.0f, 0.0f, 0.0f, endAlpha),
                        duration, TweenAxes::W);
}

}  // namespace engine
