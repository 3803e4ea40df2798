/*
 * Runs one tween from first frame to last: Advance checks the target, waits out the delay, calls
 * Startup if the tween has not started, then steps the clock and lets Apply turn the eased
 * fraction into a write. JumpToEnd and Rewind move the clock and go through the same Apply, while
 * a sequence calls Startup and SeekAndApply itself. Apply computes from start_ and change_, so
 * Startup has to come first. Transform tweens write through the transform's setters; value tweens
 * pass through the accessor as four floats.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <type_traits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"

namespace engine {
namespace {

bool IsAxisAdd(RotateMode mode) { return mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd; }

// The short way round from one angle to another, in [-180, 180).
float ShortestDelta(float degrees) {
  // 270 becomes fmod(450, 360) - 180 = -90. fmod keeps the sign of its input, so -270 gives -90
  // here and needs the added 360 to end at 90.
  float d = std::fmod(degrees + 180.0f, 360.0f);
  if (d < 0.0f) d += 360.0f;
  return d - 180.0f;
}

// Takes the components named in axes from value and keeps the live ones elsewhere, so other code
// can move the remaining axes while the tween runs.
template <class V>
V Merge(V live, const V& value, uint8_t axes) {
  for (int i = 0; i < V::length(); ++i)
    if (axes & (1u << i)) live[i] = value[i];
  return live;
}

glm::vec4 QuatToVec4(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
// The glm::quat constructor takes w first, while the vec4 stores it last.
glm::quat Vec4ToQuat(glm::vec4 v) { return glm::quat(v.w, v.x, v.y, v.z); }

// [SECTION] value types as four floats
glm::vec4 Widen(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
glm::vec4 Widen(glm::vec2 v) { return {v, 0.0f, 0.0f}; }
glm::vec4 Widen(glm::vec3 v) { return {v, 0.0f}; }
glm::vec4 Widen(const Color& v) { return v.ToVec4(); }

template <class V>
V Narrow(const glm::vec4& v);
template <>
float Narrow<float>(const glm::vec4& v) { return v.x; }
template <>
glm::vec2 Narrow<glm::vec2>(const glm::vec4& v) { return {v.x, v.y}; }
template <>
glm::vec3 Narrow<glm::vec3>(const glm::vec4& v) { return glm::vec3(v); }
template <>
Color Narrow<Color>(const glm::vec4& v) { return Color(v); }

// The full mask of a value type, in the same bits as axes_, so WriteValue can tell a whole write
// from a partial one.
template <class V>
constexpr uint8_t ComponentsOf() {
  if constexpr (std::is_same_v<V, float>) return TweenAxes::X;
  if constexpr (std::is_same_v<V, glm::vec2>) return TweenAxes::X | TweenAxes::Y;
  if constexpr (std::is_same_v<V, glm::vec3>) return TweenAxes::XYZ;
  return TweenAxes::All;
}

}  // namespace

// [SECTION] accessor

glm::vec4 TweenAccessor::Get() const {
  return std::visit(
      [](const auto& access) -> glm::vec4 {
        if constexpr (std::is_same_v<std::decay_t<decltype(access)>, std::monostate>) return glm::vec4(0.0f);
        else return Widen(access.Get());
      },
      access_);
}

void TweenAccessor::Set(const glm::vec4& value) const {
  std::visit(
      [&value](const auto& access) {
        using Access = std::decay_t<decltype(access)>;
        // An accessor that was never given a getter and setter ignores writes and reads as zero.
        if constexpr (!std::is_same_v<Access, std::monostate>) access.Set(Narrow<typename Access::Value>(value));
      },
      access_);
}

uint8_t TweenAccessor::Components() const {
  return std::visit(
      [](const auto& access) -> uint8_t {
        using Access = std::decay_t<decltype(access)>;
        if constexpr (std::is_same_v<Access, std::monostate>) return TweenAxes::All;
        else return ComponentsOf<typename Access::Value>();
      },
      access_);
}

// [SECTION] kinds

Tween::Tween(TweenProperty property, float duration, glm::vec4 end, uint8_t axes)
    : timing_(duration, Ease::OutQuad), property_(property), axes_(axes), end_(end) {}

Tween Tween::Timer(float duration) { return Tween(TweenProperty::None, duration, glm::vec4(0.0f), 0); }

Tween Tween::OfTransform(Transform& transform, TweenProperty property, glm::vec3 end, float duration, uint8_t axes) {
  Tween t(property, duration, glm::vec4(end, 0.0f), axes);
  t.transform_ = &transform;
  t.timing_.SetTarget(transform.GetGameObject().Handle());
  return t;
}

Tween Tween::OfRotation(Transform& transform, bool local, glm::vec3 endEuler, float duration, RotateMode mode) {
  Tween t(local ? TweenProperty::LocalRotation : TweenProperty::Rotation, duration, glm::vec4(endEuler, 0.0f),
          TweenAxes::XYZ);
  t.rotateMode_ = mode;
  t.transform_ = &transform;
  t.timing_.SetTarget(transform.GetGameObject().Handle());
  return t;
}

Tween Tween::Punch(Transform& transform, TweenProperty property, glm::vec3 punch, float duration, int vibrato,
                   float elasticity) {
  Tween t = OfTransform(transform, property, glm::vec3(0.0f), duration, TweenAxes::XYZ);
  t.punch_ = PunchPath(punch, duration, vibrato, elasticity);
  // The segments carry their own OutQuad; the punch as a whole runs at an even pace.
  t.timing_.SetEase(Ease::Linear, DefaultOvershoot, 0.0f);
  return t;
}

// No target is set here, so unless the caller sets one on the timing, TargetAlive has no object to
// check.
Tween Tween::OfValue(TweenAccessor accessor, glm::vec4 end, float duration, uint8_t axes) {
  Tween t(TweenProperty::Value, duration, end, axes);
  t.accessor_ = std::move(accessor);
  return t;
}

bool Tween::TargetAlive() const {
  if (timing_.TargetGone()) return false;
  return !UsesTransform() || transform_.Get() != nullptr;
}

// The transform is dereferenced unchecked, so callers confirm that the target is alive before they
// reach this through Startup.
glm::vec4 Tween::Read() const {
  const Transform* t = transform_.Get();
  switch (property_) {
    case TweenProperty::None: return glm::vec4(0.0f);
    case TweenProperty::Value: return accessor_.Get();
    case TweenProperty::Position: return glm::vec4(t->Position(), 0.0f);
    case TweenProperty::LocalPosition: return glm::vec4(t->LocalPosition(), 0.0f);
    case TweenProperty::LocalScale: return glm::vec4(t->LocalScale(), 0.0f);
    case TweenProperty::Rotation:
      // The axis-add modes store the start as a quaternion, x to w; the other modes store Euler
      // degrees. Apply must unpack start_ by the same test.
      return IsAxisAdd(rotateMode_) ? QuatToVec4(t->Rotation()) : glm::vec4(t->EulerAngles(), 0.0f);
    case TweenProperty::LocalRotation:
      return IsAxisAdd(rotateMode_) ? QuatToVec4(t->LocalRotation()) : glm::vec4(t->LocalEulerAngles(), 0.0f);
  }
  return glm::vec4(0.0f);
}

// A Color tween with only the W bit has mask 8 against 15, so it reads the current color, replaces
// alpha and writes the result back.
void Tween::WriteValue(const glm::vec4& value) {
  // Only a partial write (a fade, one channel) needs the live value first.
  if (axes_ == accessor_.Components())
    accessor_.Set(value);
  else
    accessor_.Set(Merge(accessor_.Get(), value, axes_));
}

void Tween::WriteTransform(Transform& t, const glm::vec3& value) const {
  const bool partial = axes_ != TweenAxes::XYZ;
  switch (property_) {
    case TweenProperty::Position: t.SetPosition(partial ? Merge(t.Position(), value, axes_) : value); break;
    case TweenProperty::LocalPosition:
      t.SetLocalPosition(partial ? Merge(t.LocalPosition(), value, axes_) : value);
      break;
    case TweenProperty::LocalScale: t.SetLocalScale(partial ? Merge(t.LocalScale(), value, axes_) : value); break;
    // Rotations ignore the partial flag: OfRotation always sets all three axes.
    case TweenProperty::Rotation: t.SetEulerAngles(value); break;
    case TweenProperty::LocalRotation: t.SetLocalEulerAngles(value); break;
    case TweenProperty::None:
    case TweenProperty::Value: break;
  }
}

void Tween::Startup() {
  timing_.MarkStarted();
  start_ = Read();
  // A punch needs only the start value; its offsets come from punch_, and change_ stays zero.
  if (IsPunch()) return;
  if (IsAxisAdd(rotateMode_) &&
      (property_ == TweenProperty::Rotation || property_ == TweenProperty::LocalRotation)) {
    change_ = end_;  // angles to add, relative by nature
    return;
  }
  const bool euler = property_ == TweenProperty::Rotation || property_ == TweenProperty::LocalRotation;
  if (euler) {
    // Angles read back in [0, 360); float noise turns a hair below 0 into 359.9999, which the
    // full-difference mode would take for a whole extra turn.
    for (int i = 0; i < 3; ++i)
      if (start_[i] > 360.0f - 1e-3f) start_[i] -= 360.0f;
  }
  // From a start of 3, an absolute end of 5 and a relative end of 2 both give a change of 2.
  change_ = (relative_ ? start_ + end_ : end_) - start_;
  // Turning from 350 to 10 gives -340, which wraps to 20, so the object turns forward through 0.
  if (euler && rotateMode_ == RotateMode::Fast && !relative_) {
    // A relative turn asks for exactly that many degrees; only an absolute target wraps.
    for (int i = 0; i < 3; ++i) change_[i] = ShortestDelta(change_[i]);
  }
}

void Tween::Apply(Transform* transform, int extraIncrements) {
  if (property_ == TweenProperty::None) return;
  const bool usesTransform = property_ != TweenProperty::Value;
  if (usesTransform && !transform) return;
  const float eased = timing_.EasedFraction();
  if (IsPunch()) {
    // The offset is added to the captured start, not to the live value, so swings don't build up
    // from frame to frame. Increments play no part.
    WriteTransform(*transform, glm::vec3(start_) + punch_.OffsetAt(eased * timing_.Duration()));
    return;
  }
  // Whole finished increments plus the eased part of the current one: 3 increments at 0.5 give
  // 3.5, so a change of 2 puts the value 7 past the start.
  const float amount = static_cast<float>(timing_.Increments() + extraIncrements) + eased;
  if (!usesTransform) {
    WriteValue(start_ + change_ * amount);
    return;
  }
  const bool rotation = property_ == TweenProperty::Rotation || property_ == TweenProperty::LocalRotation;
  if (rotation && IsAxisAdd(rotateMode_)) {
    const glm::vec3 angles(change_);
    const float degrees = glm::length(angles);
    const glm::quat from = Vec4ToQuat(start_);
    glm::quat q = from;
    // The angles are one turn about one axis: (0, 90, 0) is 90 degrees about Y, and an amount of
    // 0.5 turns 45. With zero length there is no axis to divide out, so the start rotation is
    // written.
    if (degrees > 0.0f) {
      const glm::quat turn = glm::angleAxis(glm::radians(degrees * amount), angles / degrees);
      // Quaternion products apply the right factor first: turn on the left acts in the outer
      // frame, on the right in the object's own.
      q = rotateMode_ == RotateMode::WorldAxisAdd ? turn * from : from * turn;
    }
    if (property_ == TweenProperty::Rotation)
      transform->SetRotation(q);
    else
      transform->SetLocalRotation(q);
    return;
  }
  WriteTransform(*transform, glm::vec3(start_) + glm::vec3(change_) * amount);
}

Tween::Step Tween::Advance(float deltaTime) {
  // Checked before anything is read or written: a destroyed target ends the tween untouched.
  if (timing_.TargetGone()) return Step::TargetLost;
  Transform* transform = nullptr;
  if (UsesTransform()) {
    transform = transform_.Get();
    if (!transform) return Step::TargetLost;
  }
  if (!timing_.ConsumeDelay(deltaTime)) return Step::Running;
  if (!timing_.Started()) {
    Startup();
    timing_.Fire(&TweenCallbacks::OnStart);
    // Callbacks can kill the tween, so the flag is tested after each one; here it stops the first
    // write.
    if (timing_.Killed()) return Step::Killed;
  }
  timing_.Step(deltaTime);
  Apply(transform, 0);
  timing_.Fire(&TweenCallbacks::OnUpdate);
  if (timing_.Killed()) return Step::Killed;
  if (!timing_.Completed()) return Step::Running;
  // The mark keeps OnComplete from firing again if a completed tween is advanced once more.
  if (!timing_.CompleteFired()) {
    timing_.MarkCompleteFired();
    timing_.Fire(&TweenCallbacks::OnComplete);
  }
  return timing_.Killed() ? Step::Killed : Step::Completed;
}

bool Tween::JumpToEnd() {
  if (!TargetAlive()) return false;
  timing_.SkipDelay();
  // A tween still in its delay has no start or change yet; without this the jump would write
  // zeros.
  if (!timing_.Started()) Startup();
  timing_.SeekEnd();
  Apply(transform_.Get(), 0);
  return true;
}

void Tween::Rewind() {
  timing_.Rewind();
  // Before Startup, start_ is still zero, so applying it would overwrite a value the tween never
  // touched.
  if (timing_.Started() && TargetAlive()) Apply(transform_.Get(), 0);
}

// The caller must have run Startup. The clock is set outright, so time can move backward, and if
// the transform is gone Apply writes nothing.
void Tween::SeekAndApply(float playTime, int extraIncrements) {
  timing_.Seek(playTime);
  Apply(transform_.Get(), extraIncrements);
}

}  // namespace engine
