#pragma once
// SplashSound: the soft splash of things landing or leaving play — units, enemy units, the plus
// cube's small cubes. Each kind keeps its own "next splash" time, so a hundred units leaving
// at once still sound as one splash, at most ten a second, each at a slightly varied pitch.

namespace game {

class SplashSound {
 public:
  static constexpr float kGap = 0.1f;
  static constexpr float kVolume = 0.6f;
  static constexpr float kPitchStep = 0.1f;
  // Pitch steps -2 to 5: 0.8 to 1.5.
  static constexpr int kLowestStep = -2;
  static constexpr int kHighestStep = 5;

  SplashSound() = delete;

  // Plays SPLASH unless the kind's last splash is less than kGap ago; moves nextSplashSound.
  static void PlayThrottled(float& nextSplashSound);
};

}  // namespace game
