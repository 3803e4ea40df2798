/*
 * Applies the shared rules to each request, then passes it to the backend's virtual hooks. The
 * music volume lives here: setting it or advancing a fade updates the stored value and pushes it
 * to the backend. Update drives fades and notices tracks that have ended.
 */
#include "engine/audio/audio_output.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace engine {

AudioOutput::AudioOutput(AudioClipRegistry clips) : clips_(std::move(clips)) {}

void AudioOutput::PlayEffect(std::string_view clipName, float volume, float pitch) {
  if (paused_) return;
  const AudioClip* clip = clips_.Find(clipName);
  if (!clip) {
    Log::Warning("sound effect \"{}\" not found; nothing plays", clipName);
    return;
  }
  StartEffect(*clip, std::clamp(volume, 0.f, 1.f), std::clamp(pitch, kMinPitch, kMaxPitch));
}

void AudioOutput::PlayMusic(std::string_view clipName, bool loop) {
  const AudioClip* clip = clips_.Find(clipName);
  if (!clip) {
    Log::Warning("music track \"{}\" not found; nothing plays", clipName);
    return;
  }
  ApplyMusicVolume(musicVolume_);
  // A failed start leaves the name empty, so CurrentMusic never names a track that did not start.
  currentMusic_ = StartMusic(*clip, loop) ? clip->Name : std::string();
  // Started while paused (a level loading behind a lost focus): it waits for the resume.
  if (paused_) ApplyPause(true);
}

void AudioOutput::StopMusic() {
  // The volume stays where the fade had got to, and the next track starts at it.
  fade_.Cancel();
  HaltMusic();
  currentMusic_.clear();
}

void AudioOutput::SetMusicVolume(float volume) {
  fade_.Cancel();
  musicVolume_ = std::clamp(volume, 0.f, 1.f);
  ApplyMusicVolume(musicVolume_);
}

void AudioOutput::FadeMusic(float toVolume, float seconds) {
  const float target = std::clamp(toVolume, 0.f, 1.f);
  if (seconds <= 0) {
    SetMusicVolume(target);
    return;
  }
  fade_.Start(musicVolume_, target, seconds);
}

void AudioOutput::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  ApplyPause(paused);
}

void AudioOutput::Update(float realDeltaSeconds) {
  if (paused_ || realDeltaSeconds <= 0) return;
  AdvanceMusic(realDeltaSeconds);
  // Checked after AdvanceMusic, so a track that ends in this step loses its name at once.
  if (!MusicPlaying() && !currentMusic_.empty()) currentMusic_.clear();
  if (fade_.Active()) {
    musicVolume_ = fade_.Advance(realDeltaSeconds);
    ApplyMusicVolume(musicVolume_);
  }
}

}  // namespace engine
