#pragma once
// Rumble: a haptic as a pair of rumble motors plays it — a game controller's heavy, slow
// motor (Low) and its light, quick one (High), each from 0 to 1, for a number of
// milliseconds. A phone's single vibrator plays the stronger of the two (Strength).
//
// How the game's haptics become rumbles: intensity sets the strength, sharpness moves it from
// the heavy motor to the light one and shortens it (a sharp tap is brief and light, a dull
// thud longer and heavy). No transient is shorter than 30 ms: a motor needs about that long to
// spin up at all. Presets are fixed rumbles from the lightest tick (Selection) to a long
// heavy buzz (Failure).

#include <cstdint>

#include "engine/services/haptics.h"

namespace engine {

struct Rumble {
  static constexpr uint32_t kShortestMs = 30;
  static constexpr uint32_t kLongestMs = 10000;

  float Low = 0;
  float High = 0;
  uint32_t Milliseconds = 0;

  float Strength() const { return Low > High ? Low : High; }
  bool operator==(const Rumble&) const = default;

  static Rumble ForPreset(HapticPreset preset);
  // intensity and sharpness are clamped to [0, 1].
  static Rumble ForTransient(float intensity, float sharpness);
  // The transient's balance held for the given time, clamped to [0, kLongestMs].
  static Rumble ForContinuous(float intensity, float sharpness, float seconds);
};

}  // namespace engine
