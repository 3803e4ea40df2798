#pragma once
// SdlAudioOutput: the game's sound through SDL2_mixer. Effects play on 32 mixer channels so
// they overlap; a pitch other than 1 plays a resampled copy of the clip, cached per clip and
// pitch step, so a burst of randomly pitched splashes costs one resample per step. Music is
// one Mix_Music stream whose volume the shared fade drives. SDL stays out of this header.

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_output.h"

namespace engine {

class SdlAudioOutput final : public AudioOutput {
 public:
  static constexpr int kChannels = 32;
  // Pitches are cached in steps of 1/kPitchSteps: finer than an ear tells apart.
  static constexpr int kPitchSteps = 100;

  // Opens the default audio device. Empty, with the reason in error, when there is none.
  static std::unique_ptr<SdlAudioOutput> TryOpen(const AudioClipRegistry& clips, std::string& error);
  ~SdlAudioOutput() override;

  // Sample frames of the chunk that plays clipName at pitch (0 if the clip cannot be loaded);
  // loads and caches it like a play would.
  long ChunkFrames(std::string_view clipName, float pitch);
  // Mixer channels sounding right now.
  int PlayingChannels() const;
  // Frames per second the mixer works at (the device itself may differ; SDL converts).
  int DeviceRate() const;

 protected:
  void StartEffect(const AudioClip& clip, float volume, float pitch) override;
  bool StartMusic(const AudioClip& clip, bool loop) override;
  void HaltMusic() override;
  void ApplyMusicVolume(float volume) override;
  void ApplyPause(bool paused) override;
  bool MusicPlaying() const override;

 private:
  struct Mixer;
  SdlAudioOutput(const AudioClipRegistry& clips, std::unique_ptr<Mixer> mixer);

  std::unique_ptr<Mixer> mixer_;
};

// The game's audio: SDL2_mixer when a device opens, else silence through a NullAudioOutput
// and one warning line saying so.
std::unique_ptr<AudioOutput> OpenAudioOutput(const AudioClipRegistry& clips);

}  // namespace engine
