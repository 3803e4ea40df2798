#pragma once
// NullAudioOutput: plays nothing and remembers what it was asked to play, for tests and for
// headless runs. It keeps the same clock a real player would: a track that does not loop ends
// after its clip's length of unpaused time.

#include <string>
#include <vector>

#include "engine/audio/audio_output.h"

namespace engine {

struct EffectPlay {
  std::string Clip;
  float Volume = 0;
  float Pitch = 0;
  bool operator==(const EffectPlay&) const = default;
};

class NullAudioOutput final : public AudioOutput {
 public:
  explicit NullAudioOutput(AudioClipRegistry clips = {});

  const std::vector<EffectPlay>& EffectPlays() const { return effectPlays_; }
  void ClearEffectPlays() { effectPlays_.clear(); }
  // Every track start, in order (the same track twice is two starts).
  const std::vector<std::string>& MusicStarts() const { return musicStarts_; }
  bool MusicLooping() const { return musicLoop_; }
  // Unpaused seconds the current track has played (wrapping when it loops).
  float MusicPosition() const { return musicPosition_; }

 protected:
  void StartEffect(const AudioClip& clip, float volume, float pitch) override;
  bool StartMusic(const AudioClip& clip, bool loop) override;
  void HaltMusic() override;
  void ApplyMusicVolume(float) override {}
  void ApplyPause(bool) override {}
  bool MusicPlaying() const override { return musicPlaying_; }
  void AdvanceMusic(float seconds) override;

 private:
  std::vector<EffectPlay> effectPlays_;
  std::vector<std::string> musicStarts_;
  float musicLength_ = 0;
  float musicPosition_ = 0;
  bool musicLoop_ = false;
  bool musicPlaying_ = false;
};

}  // namespace engine
