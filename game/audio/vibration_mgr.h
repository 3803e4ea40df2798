#pragma once
// VibrationMgr: the game's one way to the device's haptics. Every member is static.
//
// Effects that fire many times a second (units, cube hits) go through a throttle channel: a
// channel fires at most once per its duration and drops what comes in between. The channels'
// next allowed times live for the whole run (application time, which is game time here); a
// channel is first opened one duration after the clock starts.
//
// The player's vibration setting (GameSettings) silences every operation but one: a repeated
// preset (VibrateContinously) asks it only when it starts. Android devices get no transient
// haptics, throttled or not: their motors buzz rather than tap; presets still play there.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/services/haptics.h"
#include "engine/time/routine.h"
#include "game/audio/vibration_type.h"

namespace game {

class VibrationMgr {
 public:
  VibrationMgr() = delete;

  // Seconds between two haptics of a channel.
  static float ThrottleDuration(VibrationThrottleType type);
  // The preset a kind plays: none for None, Failure for a value outside the list.
  static std::optional<engine::HapticPreset> ToType(VibrationType type);

  // The preset of that kind, unless the player switched vibration off.
  static void Vibrate(VibrationType type);
  // One short haptic of that intensity and sharpness (0 to 1), unless the player switched
  // vibration off. Nothing on Android.
  static void VibrateTransient(float intensity, float sharpness);
  // VibrateTransient(intensity, intensity) if the channel is open, which closes it for its
  // duration; otherwise nothing, and the channel's time stays. Nothing on Android. The channel
  // moves on even while vibration is switched off: only VibrateTransient asks the setting.
  static void VibrateThrottle(VibrationThrottleType type, float intensity);
  // A routine for the caller to run on one of its own objects (it ends with that object):
  // waits initialDelay seconds of game time, then plays the preset `count` times, `delay`
  // seconds apart. Ends at once if vibration is off when it starts; not asked again after.
  static engine::Routine VibrateContinously(VibrationType type, int32_t count, float delay, float initialDelay);
  // A continuous haptic of that intensity, sharpness and length, unless vibration is off;
  // a device without continuous haptics plays the Selection preset instead.
  static void ContinousHaptic(float intensity, float sharpness, float duration);
  // Ends a continuous haptic still running, whatever the setting.
  static void StopContinousHaptic();

  // A new run: every channel as at start-up (each test is a run of its own).
  static void ResetThrottles() { THROTTLE_TIMES = {}; }

 private:
  static inline std::array<std::optional<float>, 2> THROTTLE_TIMES{};
};

}  // namespace game
