#pragma once
// AudioOutput: where the game's sound goes — overlapping one-shot effects with a volume and a
// pitch, and one music track with a volume that can be set or faded. The rules every backend
// shares (unknown clips, clamping, fades, pause) live here; a backend only starts and stops
// sounds. NullAudioOutput records what was asked, SdlAudioOutput plays it through SDL2_mixer.

#include <string>
#include <string_view>

#include "engine/audio/audio_clip_registry.h"
#include "engine/audio/music_fade.h"

namespace engine {

class AudioOutput {
 public:
  static constexpr float kMinPitch = 0.1f;
  static constexpr float kMaxPitch = 4.f;

  explicit AudioOutput(AudioClipRegistry clips);
  virtual ~AudioOutput() = default;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  const AudioClipRegistry& Clips() const { return clips_; }

  // A one-shot play on top of whatever sounds already. Volume in [0, 1]; pitch 2 plays an
  // octave higher in half the time (clamped to [kMinPitch, kMaxPitch]). An unknown clip is
  // one warning line and nothing plays. Effects asked for while paused are dropped: they
  // belong to game time, which stands still too.
  void PlayEffect(std::string_view clipName, float volume, float pitch);

  // Replaces the current track, at the current music volume. An unknown clip: one warning line.
  void PlayMusic(std::string_view clipName, bool loop);
  void StopMusic();
  // Sets the volume at once and ends any fade in progress.
  void SetMusicVolume(float volume);
  float MusicVolume() const { return musicVolume_; }
  // Ramps the music volume from where it stands to toVolume over real seconds (see Update).
  void FadeMusic(float toVolume, float seconds);
  bool IsFading() const { return fade_.Active(); }
  bool IsMusicPlaying() const { return MusicPlaying(); }
  const std::string& CurrentMusic() const { return currentMusic_; }

  // Focus lost or app minimised: everything holds where it is until resumed.
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }

  // Once per frame with the unscaled frame time: advances fades.
  void Update(float realDeltaSeconds);

 protected:
  virtual void StartEffect(const AudioClip& clip, float volume, float pitch) = 0;
  // Answers false when the backend could not start the track.
  virtual bool StartMusic(const AudioClip& clip, bool loop) = 0;
  virtual void HaltMusic() = 0;
  virtual void ApplyMusicVolume(float volume) = 0;
  virtual void ApplyPause(bool paused) = 0;
  virtual bool MusicPlaying() const = 0;
  // Time passing for a backend that keeps its own clock (the null one ends finite tracks).
  virtual void AdvanceMusic(float /*seconds*/) {}

 private:
  AudioClipRegistry clips_;
  MusicFade fade_;
  std::string currentMusic_;
  float musicVolume_ = 1;
  bool paused_ = false;
};

}  // namespace engine
