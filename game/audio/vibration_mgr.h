#pragma once
// VibrationMgr: the game's one way to the device's haptics. Every member is static.

namespace game {

class VibrationMgr {
 public:
  VibrationMgr() = delete;

  // One short haptic of that intensity and sharpness (0 to 1), unless the player switched
  // vibration off. Android devices get none of these: they buzz rather than tap.
  static void VibrateTransient(float intensity, float sharpness);
};

}  // namespace game
