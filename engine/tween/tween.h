#pragma once
// Tween: one value moving from a start to an end over time — a transform's position, local
// position, rotation or scale (whole or one axis), a punch of position or scale, or any
// float / vec2 / vec3 / Color reached through a getter and a setter. It reads its start value
// when it actually starts (after its delay), checks that its target still exists before
// every write, and applies what its Playback says. The TweenManager owns and drives it; a
// Sequence drives the tweens nested in it. A tween is a plain value that keeps nothing on the
// heap of its own, so building one and handing it to the manager takes no heap block.

#include <cstdint>
#include <functional>
#include <variant>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/playback.h"
#include "engine/tween/punch.h"

namespace engine {

// How a rotation tween gets from its start to its end.
enum class RotateMode {
  Fast,           // Euler angles, each axis the short way round
  FastBeyond360,  // Euler angles, the full difference: 0 -> -360 is one whole turn
  WorldAxisAdd,   // turns by the given angles about the world axes (axis = direction, angle = length)
  LocalAxisAdd,   // the same about the object's own axes
};

enum class TweenProperty : uint8_t {
  None,  // time only: delayed calls
  Position,
  LocalPosition,
  LocalScale,
  Rotation,
  LocalRotation,
  Value,  // getter / setter
};

// Which components a tween writes: the others are read live at every step.
namespace TweenAxes {
inline constexpr uint8_t X = 1;
inline constexpr uint8_t Y = 2;
inline constexpr uint8_t Z = 4;
inline constexpr uint8_t W = 8;
inline constexpr uint8_t XYZ = X | Y | Z;
inline constexpr uint8_t All = X | Y | Z | W;
}  // namespace TweenAxes

// A getter and a setter of one value type, kept as they were given.
template <class V>
struct ValueAccess {
  using Value = V;
  std::function<V()> Get;
  std::function<void(V)> Set;
};

// A generic tween's way to its value: read and written as four floats, so one code path
// serves float, vec2, vec3 and Color, while the getter and setter stay the caller's own
// (wrapping them in four-float adapters would put every value tween on the heap).
class TweenAccessor {
 public:
  TweenAccessor() = default;
  template <class V>
  explicit TweenAccessor(ValueAccess<V> access) : access_(std::move(access)) {}

  glm::vec4 Get() const;
  void Set(const glm::vec4& value) const;
  // The components the value type has.
  uint8_t Components() const;

 private:
  std::variant<std::monostate, ValueAccess<float>, ValueAccess<glm::vec2>, ValueAccess<glm::vec3>,
               ValueAccess<Color>>
      access_;
};

class Tween {
 public:
  enum class Step { Running, Completed, Killed, TargetLost };

  // [SECTION] kinds
  static Tween Timer(float duration);
  static Tween OfTransform(Transform& transform, TweenProperty property, glm::vec3 end, float duration,
                           uint8_t axes = TweenAxes::XYZ);
  static Tween OfRotation(Transform& transform, bool local, glm::vec3 endEuler, float duration, RotateMode mode);
  // property is LocalScale or LocalPosition.
  static Tween Punch(Transform& transform, TweenProperty property, glm::vec3 punch, float duration, int vibrato,
                     float elasticity);
  static Tween OfValue(TweenAccessor accessor, glm::vec4 end, float duration, uint8_t axes);

  Playback& Timing() { return timing_; }
  const Playback& Timing() const { return timing_; }
  // End becomes start + given end, decided when the tween starts.
  void SetRelative(bool relative) { relative_ = relative; }
  bool IsPunch() const { return !punch_.Empty(); }

  // [SECTION] running
  // A root tween's frame: delay, start-up, loops, then OnStart / OnUpdate / OnComplete.
  Step Advance(float deltaTime);
  // Kill with completion: straight to the end value, no callbacks. False when the target is gone.
  bool JumpToEnd();
  // Restart: back to the start value, silently; the delay plays again.
  void Rewind();

  // [SECTION] inside a sequence (the sequence fires the callbacks)
  bool TargetAlive() const;
  void Startup();
  // Applies the value `playTime` seconds in; `extraIncrements` adds whole changes for a
  // sequence that loops incrementally.
  void SeekAndApply(float playTime, int extraIncrements);

 private:
  Tween(TweenProperty property, float duration, glm::vec4 end, uint8_t axes);

  bool UsesTransform() const { return property_ != TweenProperty::None && property_ != TweenProperty::Value; }
  glm::vec4 Read() const;
  void WriteValue(const glm::vec4& value);
  void WriteTransform(Transform& transform, const glm::vec3& value) const;
  // transform: the live target of a transform tween (nothing is written when it is null).
  void Apply(Transform* transform, int extraIncrements);

  Playback timing_;
  TweenProperty property_;
  RotateMode rotateMode_ = RotateMode::Fast;
  uint8_t axes_;
  bool relative_ = false;
  Ref<Transform> transform_;
  glm::vec4 end_;     // as given: absolute, or an offset when relative
  glm::vec4 start_{0.0f};
  glm::vec4 change_{0.0f};
  TweenAccessor accessor_;
  PunchPath punch_;
};

}  // namespace engine
