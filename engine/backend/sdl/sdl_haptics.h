#pragma once
// The device's haptics over SDL: on a phone its vibrator (SdlHapticDevice), on the desktop the
// rumble of a connected game controller (SdlControllerRumble). Without either, every haptic
// is counted as dropped and does nothing (RumbleHaptics).

#include <memory>

#include "engine/services/rumble_haptics.h"

namespace engine {

std::unique_ptr<RumbleHaptics> OpenSdlHaptics();

}  // namespace engine
