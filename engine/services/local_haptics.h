#pragma once
// LocalHaptics: the haptics of headless and offscreen runs, where nobody holds anything that
// could buzz: every call is accepted and does nothing, quietly (haptics fire many times a
// second and a log line each would drown everything else). A window installs the SDL
// backend's haptics instead, which rumble a connected game controller (sdl_haptics.h).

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
