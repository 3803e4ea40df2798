/*
 * Plays rumbles on the first SDL haptic device. Available opens it on demand and keeps the handle,
 * which Play and Stop then use; until that has succeeded, both do nothing.
 */
#include "engine/backend/sdl/sdl_haptic_device.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

struct SdlHapticDevice::Device {
  bool Initialised = false;
  SDL_Haptic* Haptic = nullptr;
  int ScannedDevices = -1;  // the device count at the last look, -1 before the first

  void Close() {
    if (Haptic) SDL_HapticClose(Haptic);
    Haptic = nullptr;
  }

  void Open() {
    const int count = SDL_NumHaptics();
    if (count == ScannedDevices) return;
    // Stored before the attempt, so a device that fails to open or cannot rumble is not tried
    // again on each call, only once the count differs.
    ScannedDevices = count;
    if (count <= 0) return;
    Haptic = SDL_HapticOpen(0);
    if (!Haptic) return;
    if (!SDL_HapticRumbleSupported(Haptic) || SDL_HapticRumbleInit(Haptic) != 0) Close();
  }
};

SdlHapticDevice::SdlHapticDevice() : device_(std::make_unique<Device>()) {
  device_->Initialised = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
  if (!device_->Initialised) Log::Warning("no haptic device ({}); haptics stay off", SDL_GetError());
}

SdlHapticDevice::~SdlHapticDevice() {
  // The subsystem is released only if it started, and after the handle opened from it.
  if (!device_->Initialised) return;
  device_->Close();
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool SdlHapticDevice::Available() {
  if (!device_->Initialised) return false;
  if (!device_->Haptic) device_->Open();
  return device_->Haptic != nullptr;
}

void SdlHapticDevice::Play(const Rumble& rumble) {
  if (device_->Haptic) SDL_HapticRumblePlay(device_->Haptic, rumble.Strength(), rumble.Milliseconds);
}

void SdlHapticDevice::Stop() {
  if (device_->Haptic) SDL_HapticRumbleStop(device_->Haptic);
}

}  // namespace engine
