#pragma once
// Haptics: the device's haptic feedback — preset patterns, one-off (transient) taps shaped by
// intensity and sharpness, and continuous buzzes of a given length. When and which haptic to
// play is the game's business; this only plays what it is told, where the device can.

#include <string_view>

namespace engine {

enum class HapticPreset {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  Rigid,
  Soft,
};

std::string_view HapticPresetName(HapticPreset preset);

class Haptics {
 public:
  virtual ~Haptics() = default;

  virtual void PlayPreset(HapticPreset preset) = 0;
  // intensity and sharpness in [0, 1].
  virtual void PlayTransient(float intensity, float sharpness) = 0;
  virtual void PlayContinuous(float intensity, float sharpness, float durationSeconds) = 0;
  // Stops a continuous haptic that is still running.
  virtual void Stop() = 0;

  // The device can play haptics at all.
  virtual bool IsSupported() const = 0;
  // The device can play continuous haptics (callers fall back to a preset where it cannot).
  virtual bool SupportsContinuous() const = 0;
};

}  // namespace engine
