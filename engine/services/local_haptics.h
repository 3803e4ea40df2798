#pragma once
// LocalHaptics: desktop and headless haptics. A desktop has no haptic motor the game could
// sensibly drive (a gamepad's rumble is not what these patterns are designed for), so every
// call is accepted and does nothing, quietly: haptics fire many times a second and a log
// line each would drown everything else.

#include "engine/services/haptics.h"

namespace engine {

class LocalHaptics final : public Haptics {
 public:
  void PlayPreset(HapticPreset) override {}
  void PlayTransient(float, float) override {}
  void PlayContinuous(float, float, float) override {}
  void Stop() override {}
  bool IsSupported() const override { return false; }
  bool SupportsContinuous() const override { return false; }
};

}  // namespace engine
