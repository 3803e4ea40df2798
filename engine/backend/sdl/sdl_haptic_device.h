#pragma once
// SdlHapticDevice: the device's own vibrator through SDL's haptic API, which is how a phone
// buzzes. It holds the haptic subsystem for its life and opens haptic device 0 with simple
// rumble when a haptic first needs it (looking again only when the number of devices
// changes). The vibrator plays each rumble's Strength for its length.
//
// Android: SDL lists the phone's vibrator as haptic device 0 once the subsystem is up. The
// app's AndroidManifest.xml must ask for the permission
//   <uses-permission android:name="android.permission.VIBRATE" />
// or SDL finds no device and every haptic is dropped. See README.md, "Android build".
// On a Linux desktop the haptic devices are force-feedback joysticks, which the controller
// rumble already plays; that is why the desktop does not use this.

#include <memory>

#include "engine/services/rumble_motor.h"

namespace engine {

class SdlHapticDevice final : public RumbleMotor {
 public:
  SdlHapticDevice();
  ~SdlHapticDevice() override;
  SdlHapticDevice(const SdlHapticDevice&) = delete;
  SdlHapticDevice& operator=(const SdlHapticDevice&) = delete;

  bool Available() override;
  void Play(const Rumble& rumble) override;
  void Stop() override;

 private:
  struct Device;
  std::unique_ptr<Device> device_;
};

}  // namespace engine
