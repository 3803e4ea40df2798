/*
 * Builds tweens and hands them to the running Runtime's TweenManager, which Runtime::Frame updates
 * after Update and the routines and before LateUpdate. Move and scale calls go through
 * AddTransform, the single-axis ones by way of AddAxis, which turns an axis index into a one-bit
 * mask. Rotation, punch, value and timer tweens are built by their own factories and added
 * directly. Nothing is stored here, so a Runtime must be running whenever a tween is started or
 * killed.
 */
#include "engine/runtime/tweens.h"

#include "engine/core/transform.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tween.h"

namespace engine {
namespace {

// A component of `end` counts only if its bit is set in `axes`: bit 0 for x, bit 1 for y, bit 2
// for z.
TweenHandle AddTransform(Transform& transform, TweenProperty property, glm::vec3 end, float duration,
                         uint8_t axes) {
  return Tweens::Manager().Add(Tween::OfTransform(transform, property, end, duration, axes));
}

// One axis: the end goes in that component, the others are never written.
TweenHandle AddAxis(Transform& transform, TweenProperty property, int axis, float end, float duration) {
  // The zeros are only fillers, kept off the transform by the mask. `axis` must be 0, 1 or 2,
  // since it both indexes the vector and picks the bit: MoveZ to 4 gives ends (0, 0, 4) and mask 1
  // << 2 = 4.
  glm::vec3 ends(0.0f);
  ends[axis] = end;
  return AddTransform(transform, property, ends, duration, static_cast<uint8_t>(1u << axis));
}

}  // namespace

// Asks for the current Runtime each time, so no reference to a manager is kept here past the life
// of the Runtime that owns it.
TweenManager& Tweens::Manager() { return Runtime::Current().GetTweens(); }

// [SECTION] transforms

TweenHandle Tweens::Move(Transform& transform, glm::vec3 end, float duration) {
  return AddTransform(transform, TweenProperty::Position, end, duration, TweenAxes::XYZ);
}
TweenHandle Tweens::MoveX(Transform& transform, float end, float duration) {
  return AddAxis(transform, TweenProperty::Position, 0, end, duration);
}
TweenHandle Tweens::MoveY(Transform& transform, float end, float duration) {
  return AddAxis(transform, TweenProperty::Position, 1, end, duration);
}
TweenHandle Tweens::MoveZ(Transform& transform, float end, float duration) {
  return AddAxis(transform, TweenProperty::Position, 2, end, duration);
}
// Differs from Move only in the property: the end is a local position, so it stays relative to the
// parent if the parent moves.
TweenHandle Tweens::LocalMove(Transform& transform, glm::vec3 end, float duration) {
  return AddTransform(transform, TweenProperty::LocalPosition, end, duration, TweenAxes::XYZ);
}
TweenHandle Tweens::LocalMoveX(Transform& transform, float end, float duration) {
  return AddAxis(transform, TweenProperty::LocalPosition, 0, end, duration);
}
TweenHandle Tweens::LocalMoveY(Transform& transform, float end, float duration) {
  return AddAxis(transform, TweenProperty::LocalPosition, 1, end, duration);
}
TweenHandle Tweens::LocalMoveZ(Transform& transform, float end, float duration) {
  return AddAxis(transform, TweenProperty::LocalPosition, 2, end, duration);
}

// The `false` selects world rotation; LocalRotate passes `true` and is otherwise the same.
TweenHandle Tweens::Rotate(Transform& transform, glm::vec3 endEuler, float duration, RotateMode mode) {
  return Manager().Add(Tween::OfRotation(transform, false, endEuler, duration, mode));
}
TweenHandle Tweens::LocalRotate(Transform& transform, glm::vec3 endEuler, float duration, RotateMode mode) {
  return Manager().Add(Tween::OfRotation(transform, true, endEuler, duration, mode));
}

TweenHandle Tweens::Scale(Transform& transform, glm::vec3 end, float duration) {
  return AddTransform(transform, TweenProperty::LocalScale, end, duration, TweenAxes::XYZ);
}
// An end of 2 becomes (2, 2, 2) and takes the vector overload, so the three axes share one tween
// and one handle.
TweenHandle Tweens::Scale(Transform& transform, float end, float duration) {
  return Scale(transform, glm::vec3(end), duration);
}
TweenHandle Tweens::ScaleX(Transform& transform, float end, float duration) {
  return AddAxis(transform, TweenProperty::LocalScale, 0, end, duration);
}
TweenHandle Tweens::ScaleY(Transform& transform, float end, float duration) {
  return AddAxis(transform, TweenProperty::LocalScale, 1, end, duration);
}
TweenHandle Tweens::ScaleZ(Transform& transform, float end, float duration) {
  return AddAxis(transform, TweenProperty::LocalScale, 2, end, duration);
}

// `punch` is an offset around the scale found at start-up, not an end value as in Scale.
TweenHandle Tweens::PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Manager().Add(Tween::Punch(transform, TweenProperty::LocalScale, punch, duration, vibrato, elasticity));
}
TweenHandle Tweens::PunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato,
                                  float elasticity) {
  return Manager().Add(Tween::Punch(transform, TweenProperty::LocalPosition, punch, duration, vibrato, elasticity));
}

// [SECTION] getter / setter

TweenHandle Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  // Both callables move into the tween and run in later frames, long after this call has returned.
  // Whatever they capture by reference must outlive the tween; a captured local of the caller
  // would dangle.
  return Manager().Add(ValueTween::Of(std::move(getter), std::move(setter), end, duration));
}

TweenHandle Tweens::To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                       float duration) {
  return Manager().Add(ValueTween::Of(std::move(getter), std::move(setter), end, duration));
}

TweenHandle Tweens::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                       float duration) {
  return Manager().Add(ValueTween::Of(std::move(getter), std::move(setter), end, duration));
}

TweenHandle Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
  return Manager().Add(ValueTween::Of(std::move(getter), std::move(setter), end, duration));
}

TweenHandle Tweens::Fade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                         float duration) {
  // As only alpha is driven, other code may change the colour channels during the fade without
  // having them reset to old values.
  return Manager().Add(ValueTween::Alpha(std::move(getter), std::move(setter), endAlpha, duration));
}

// [SECTION] sequences, delayed calls, kills

SequenceHandle Tweens::NewSequence() { return Manager().AddSequence(); }

// A delayed call is a timer tween whose completion runs the callback. With the default flag it
// still fires while the time scale is 0; with ignoreTimeScale false it waits for game time to
// move. No target is set here, so Kill(target) can find it only after the caller chains SetTarget,
// which suits a callback that touches an object.
TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
  return Manager()
      .Add(Tween::Timer(seconds))
      .SetEase(Ease::Linear)
      .SetUpdate(ignoreTimeScale)
      .OnComplete(std::move(callback));
}

int Tweens::Kill(const Object& target, bool complete) { return Manager().KillTarget(target, complete); }
// Transform tweens are filed under their GameObject, so a Transform needs this overload to reach
// them.
int Tweens::Kill(const Transform& target, bool complete) { return Manager().KillTarget(target, complete); }
void Tweens::KillAll(bool complete) { Manager().KillAll(complete); }

}  // namespace engine
