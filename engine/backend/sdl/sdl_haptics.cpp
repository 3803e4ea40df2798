#include "engine/backend/sdl/sdl_haptics.h"

#include <utility>
#include <vector>

#include "engine/backend/sdl/sdl_controller_rumble.h"
#include "engine/backend/sdl/sdl_haptic_device.h"

namespace engine {

std::unique_ptr<RumbleHaptics> OpenSdlHaptics() {
  std::vector<std::unique_ptr<RumbleMotor>> motors;
  // A controller in the player's hands comes first; a phone falls back to its own vibrator.
  motors.push_back(std::make_unique<SdlControllerRumble>());
#if defined(__ANDROID__)
  motors.push_back(std::make_unique<SdlHapticDevice>());
#endif
  return std::make_unique<RumbleHaptics>(std::move(motors));
}

}  // namespace engine
