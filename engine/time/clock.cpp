/*
 * Turns each frame's reported length into real, unscaled and scaled time, in that order.
 */
#include "engine/time/clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Clock::BeginFrame(double realDelta) {
  ++frameCount_;
  timeScale_ = pendingTimeScale_;
  // Argument order matters: with 0.0 first, a NaN length also becomes 0.
  realDelta = std::max(0.0, realDelta);
  realtime_ += realDelta;
  unscaledDeltaTime_ = paused_ ? 0.0 : std::min(realDelta, kMaximumDeltaTime);
  unscaledTime_ += unscaledDeltaTime_;
  deltaTime_ = unscaledDeltaTime_ * static_cast<double>(timeScale_);
  time_ += deltaTime_;
}

void Clock::SetTimeScale(float scale) {
  // An infinite scale times a paused frame's 0 would leave time_ NaN for good.
  if (!std::isfinite(scale) || scale < 0.f) scale = 0.f;
  pendingTimeScale_ = scale;
}

}  // namespace engine
