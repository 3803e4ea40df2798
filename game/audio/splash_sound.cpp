/*
 * Holds splashes back against a time the caller keeps, then plays one at a random pitch.
 */
#include "game/audio/splash_sound.h"

#include "engine/core/random.h"
#include "engine/runtime/time.h"
#include "game/audio/audio_manager.h"

namespace game {

void SplashSound::PlayThrottled(float& nextSplashSound) {
  const float now = engine::Time::GameTime();
  if (now <= nextSplashSound) return;
  // The gap is used up even when there is no manager to play the sound.
  nextSplashSound = now + kGap;
  const int step = engine::Random::Range(kLowestStep, kHighestStep + 1);
  if (AudioManager* audio = AudioManager::Instance())
    audio->Play(FxType::SPLASH, FxPlayMode::FRAME, kVolume, 1.0f + kPitchStep * static_cast<float>(step));
}

}  // namespace game
