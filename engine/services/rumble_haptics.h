#pragma once
// RumbleHaptics: the game's haptics played on rumble motors (see rumble.h for how each kind
// becomes a rumble). The motors are asked in the order given and the first one there plays;
// when none is there (a desktop without a controller), the call is counted as dropped and
// nothing else happens, quietly: haptics fire many times a second. Nothing allocates per call.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/services/haptics.h"
#include "engine/services/rumble_motor.h"

namespace engine {

class RumbleHaptics final : public Haptics {
 public:
  explicit RumbleHaptics(std::vector<std::unique_ptr<RumbleMotor>> motors);

  void PlayPreset(HapticPreset preset) override;
  void PlayTransient(float intensity, float sharpness) override;
  void PlayContinuous(float intensity, float sharpness, float durationSeconds) override;
  // Stops every motor that is there.
  void Stop() override;
  bool IsSupported() const override;
  // A motor that rumbles at all rumbles for as long as it is told.
  bool SupportsContinuous() const override { return IsSupported(); }

  // Calls that found no motor, since the start.
  int64_t Dropped() const { return dropped_; }

 private:
  void Play(const Rumble& rumble);
  RumbleMotor* FirstAvailable() const;

  std::vector<std::unique_ptr<RumbleMotor>> motors_;
  int64_t dropped_ = 0;
};

}  // namespace engine
