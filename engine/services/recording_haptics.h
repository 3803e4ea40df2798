#pragma once
// RecordingHaptics: keeps every haptic the game asks for, with its arguments and moment, for
// tests ("a transient of 1/1 on the frame the row merged"). Support can be switched to play
// a device with or without continuous haptics.
//
// Call names and arguments: "PlayPreset" {preset name}, "PlayTransient" {intensity,
// sharpness}, "PlayContinuous" {intensity, sharpness, duration}, "Stop" {}.

#include "engine/services/haptics.h"
#include "engine/services/recorded_call.h"

namespace engine {

class RecordingHaptics final : public Haptics {
 public:
  void PlayPreset(HapticPreset preset) override;
  void PlayTransient(float intensity, float sharpness) override;
  void PlayContinuous(float intensity, float sharpness, float durationSeconds) override;
  void Stop() override;
  bool IsSupported() const override { return supported_; }
  bool SupportsContinuous() const override { return supportsContinuous_; }

  void SetSupported(bool supported) { supported_ = supported; }
  void SetSupportsContinuous(bool supports) { supportsContinuous_ = supports; }

  const CallLog& Calls() const { return calls_; }
  CallLog& Calls() { return calls_; }

 private:
  CallLog calls_;
  bool supported_ = true;
  bool supportsContinuous_ = true;
};

}  // namespace engine
