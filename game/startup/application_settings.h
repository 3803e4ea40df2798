#pragma once
// ApplicationSettings: the settings the start-up applies once before the game scene opens —
// frame rate, vertical sync, quality, sleep timeout, single touch, the tween pool — and,
// outside the developer mode, the log switch.

namespace game {

class ApplicationSettings {
 public:
  ApplicationSettings() = delete;

  static constexpr int kTargetFrameRate = 60;
  static constexpr int kVSyncCount = 1;
  static constexpr int kQualityLevel = 0;
  static constexpr int kTweenCapacity = 500;
  static constexpr int kSequenceCapacity = 300;

  static void Apply();
};

}  // namespace game
