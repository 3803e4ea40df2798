#pragma once
// RumbleMotor: one thing that can buzz — a game controller's pair of motors, a phone's
// vibrator. A motor may come and go (a controller plugged in or pulled out), so it is asked
// whether it is there before each rumble.

#include "engine/services/rumble.h"

namespace engine {

class RumbleMotor {
 public:
  virtual ~RumbleMotor() = default;

  // There now and able to rumble; may look for the device, so it is not const.
  virtual bool Available() = 0;
  // Replaces whatever it is playing.
  virtual void Play(const Rumble& rumble) = 0;
  virtual void Stop() = 0;
};

}  // namespace engine
