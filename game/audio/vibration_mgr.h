#pragma once
// VibrationMgr: the game's one way to the device's haptics. Every member is static.
//
// Effects that fire many times a second (units, cube hits) go through a throttle channel: a
// channel fires at most once per its duration and drops what comes in between. The channels'
// next allowed times live for the whole run (application time, which is game time here); a
// channel is first opened one duration after the clock starts.

#include <array>
#include <cstdint>
#include <optional>

namespace game {

enum class VibrationThrottleType : int32_t { UnitAction = 0, CubeAction = 1 };

class VibrationMgr {
 public:
  VibrationMgr() = delete;

  // Seconds between two haptics of a channel.
  static float ThrottleDuration(VibrationThrottleType type);

  // One short haptic of that intensity and sharpness (0 to 1), unless the player switched
  // vibration off. Android devices get none of these: they buzz rather than tap.
  static void VibrateTransient(float intensity, float sharpness);
  // VibrateTransient(intensity, intensity) if the channel is open, which closes it for its
  // duration; otherwise nothing, and the channel's time stays. Nothing on Android. The channel
  // moves on even while vibration is switched off: only VibrateTransient asks the setting.
  static void VibrateThrottle(VibrationThrottleType type, float intensity);

  // A new run: every channel as at start-up (each test is a run of its own).
  static void ResetThrottles() { THROTTLE_TIMES = {}; }

 private:
  static inline std::array<std::optional<float>, 2> THROTTLE_TIMES{};
};

}  // namespace game
