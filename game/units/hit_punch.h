#pragma once
// HitPunch: the short swell a cube or a box plays when a unit leaves it or hits it — out to
// 1.15 along the punch-in curve, then back to 1 along the punch-out curve, on the object's
// ObjectScaler. A punch still running is left alone: a stream of units reads as one steady
// pulse rather than a stutter.

namespace game {

class ObjectScaler;

class HitPunch {
 public:
  static constexpr float kScale = 1.15f;
  static constexpr float kInSeconds = 0.08f;
  static constexpr float kOutSeconds = 0.07f;

  HitPunch() = delete;
  static void Play(ObjectScaler& scaler);
};

}  // namespace game
