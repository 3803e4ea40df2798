/*
 * Drives the motors of one open game controller through SDL. Available does the finding: it drops
 * a detached controller, scans when none is held and reports whether one is open. Play and Stop
 * use the handle it left and do nothing without one, so Available has to run first.
 */
#include "engine/backend/sdl/sdl_controller_rumble.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

Uint16 MotorSpeed(float share) {
  return static_cast<Uint16>(std::lround(std::clamp(share, 0.0f, 1.0f) * 0xFFFF));
}

}  // namespace

struct SdlControllerRumble::Device {
  bool Initialised = false;
  SDL_GameController* Controller = nullptr;
  int ScannedJoysticks = -1;  // the joystick count at the last look, -1 before the first

  void Close() {
    if (Controller) SDL_GameControllerClose(Controller);
    Controller = nullptr;
  }

  // The first game controller with motors, or none.
  void Scan() {
    const int count = SDL_NumJoysticks();
    if (count == ScannedJoysticks) return;
    ScannedJoysticks = count;
    for (int i = 0; i < count && !Controller; ++i) {
      if (!SDL_IsGameController(i)) continue;
      SDL_GameController* controller = SDL_GameControllerOpen(i);
      if (!controller) continue;
      if (SDL_GameControllerHasRumble(controller)) Controller = controller;
      else SDL_GameControllerClose(controller);
    }
  }
};

SdlControllerRumble::SdlControllerRumble() : device_(std::make_unique<Device>()) {
  device_->Initialised = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!device_->Initialised) Log::Warning("no game controllers ({}); haptics stay off", SDL_GetError());
}

SdlControllerRumble::~SdlControllerRumble() {
  // A failed start left nothing to undo; otherwise the controller is closed while its subsystem
  // still runs.
  if (!device_->Initialised) return;
  device_->Close();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlControllerRumble::Available() {
  if (!device_->Initialised) return false;
  // Without the reset, swapping one controller for another between two calls would leave the count
  // at 1, and Scan would return early.
  if (device_->Controller && !SDL_GameControllerGetAttached(device_->Controller)) {
    device_->Close();
    device_->ScannedJoysticks = -1;  // look again: another controller may be there
  }
  if (!device_->Controller) device_->Scan();
  return device_->Controller != nullptr;
}

void SdlControllerRumble::Play(const Rumble& rumble) {
  if (!device_->Controller) return;
  SDL_GameControllerRumble(device_->Controller, MotorSpeed(rumble.Low), MotorSpeed(rumble.High), rumble.Milliseconds);
}

void SdlControllerRumble::Stop() {
  if (device_->Controller) SDL_GameControllerRumble(device_->Controller, 0, 0, 0);
}

}  // namespace engine
