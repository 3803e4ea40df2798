/*
 * Records each request and runs a simple track clock, which starts at zero in StartMusic, moves on
 * in AdvanceMusic and ends finite tracks through HaltMusic.
 */
#include "engine/audio/null_audio_output.h"

#include <cmath>
#include <utility>

namespace engine {

NullAudioOutput::NullAudioOutput(AudioClipRegistry clips) : AudioOutput(std::move(clips)) {}

void NullAudioOutput::StartEffect(const AudioClip& clip, float volume, float pitch) {
  effectPlays_.push_back({clip.Name, volume, pitch});
}

bool NullAudioOutput::StartMusic(const AudioClip& clip, bool loop) {
  musicStarts_.push_back(clip.Name);
  musicLength_ = clip.Length;
  musicPosition_ = 0;
  musicLoop_ = loop;
  musicPlaying_ = true;
  return true;
}

void NullAudioOutput::HaltMusic() {
  musicPlaying_ = false;
  musicPosition_ = 0;
}

void NullAudioOutput::AdvanceMusic(float seconds) {
  if (!musicPlaying_) return;
  musicPosition_ += seconds;
  if (musicPosition_ < musicLength_) return;
  // A looping 10-second track at 10.5 wraps to 0.5; one of zero length halts instead, since fmod
  // by zero gives NaN.
  if (musicLoop_ && musicLength_ > 0) {
    musicPosition_ = std::fmod(musicPosition_, musicLength_);
  } else {
    HaltMusic();
  }
}

}  // namespace engine
