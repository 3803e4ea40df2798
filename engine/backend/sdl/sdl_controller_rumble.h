#pragma once
// SdlControllerRumble: the rumble motors of a game controller connected to the desktop,
// through SDL's game-controller rumble. It holds the game controller subsystem for its life.
// The first connected controller that can rumble is opened when a haptic first needs it, and
// again after it is pulled out and another (or the same) is plugged in; the list of
// joysticks is looked at again only when its length changes, so a controller without motors
// costs nothing per call. SDL keeps its list of devices current as the platform pumps events
// each frame, and ends a rumble when its time is up. SDL stays out of this header.

#include <memory>

#include "engine/services/rumble_motor.h"

namespace engine {

class SdlControllerRumble final : public RumbleMotor {
 public:
  SdlControllerRumble();
  ~SdlControllerRumble() override;
  SdlControllerRumble(const SdlControllerRumble&) = delete;
  SdlControllerRumble& operator=(const SdlControllerRumble&) = delete;

  bool Available() override;
  void Play(const Rumble& rumble) override;
  void Stop() override;

 private:
  struct Device;
  std::unique_ptr<Device> device_;
};

}  // namespace engine
