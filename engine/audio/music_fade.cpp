/*
 * Interpolates linearly by elapsed time: from 1 to 0 over 2 seconds, 0.5 seconds in gives 0.75.
 */
#include "engine/audio/music_fade.h"

#include <algorithm>

namespace engine {

void MusicFade::Start(float fromVolume, float toVolume, float seconds) {
  from_ = fromVolume;
  to_ = toVolume;
  duration_ = std::max(seconds, 0.f);
  elapsed_ = 0;
  active_ = true;
}

float MusicFade::Advance(float seconds) {
  if (!active_) return to_;
  elapsed_ += std::max(seconds, 0.f);
  // Also catches a zero duration before the division below.
  if (elapsed_ >= duration_) {
    active_ = false;
    return to_;
  }
  return from_ + (to_ - from_) * (elapsed_ / duration_);
}

}  // namespace engine
