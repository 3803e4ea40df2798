#include "engine/tween/playback.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Float frame times summed over a cycle fall a hair short of round numbers (60 steps of 1/60 s
// make 0.99999994 s): a cycle ends once it is within this share of its length, so a 1 s tween
// at 60 frames a second ends on frame 60 like a 1 s routine wait, not on frame 61.
constexpr float kCycleSlack = 1e-5f;

}  // namespace

float EaseSettings::Fraction(float position, float duration) const {
  if (Curve) return Curve->Evaluate(duration > 0.0f ? position / duration : 1.0f);
  return Evaluate(Kind, position, duration, Overshoot, Period);
}

Playback::Playback(float duration, Ease defaultEase) : duration_(duration > 0.0f ? duration : 0.0f) {
  easing_.Kind = defaultEase;
}

void Playback::SetLoops(int loops, LoopType type) {
  loops_ = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
  loopType_ = type;
}

float Playback::FullDuration() const {
  if (Endless()) return std::numeric_limits<float>::infinity();
  return duration_ * static_cast<float>(loops_);
}

void Playback::SetEase(Ease ease, float overshoot, float period) {
  easing_.Kind = ease;
  easing_.Overshoot = overshoot;
  easing_.Period = period;
  easing_.Curve.reset();
}

void Playback::SetEase(const AnimationCurve& curve) { easing_.Curve = curve; }

bool Playback::FinishDelay(float& deltaTime) {
  if (delay_ <= 0.0f) {
    delayDone_ = true;
    return true;
  }
  delayElapsed_ += deltaTime;
  if (delayElapsed_ <= delay_) return false;
  delayDone_ = true;
  deltaTime = delayElapsed_ - delay_;
  return true;
}

void Playback::Step(float playTime) {
  if (completed_) return;
  if (duration_ <= 0.0f) {
    // Nothing to repeat: a zero-length tween is over on its first step, loops or not.
    completed_ = true;
    cycle_ = loops_ > 1 ? loops_ - 1 : 0;
    position_ = 0.0f;
    return;
  }
  position_ += playTime;
  const float slack = duration_ * kCycleSlack;
  if (position_ + slack >= duration_) {
    const float whole = std::floor((position_ + slack) / duration_);
    cycle_ += static_cast<int>(whole);
    position_ -= whole * duration_;
    // Float rounding can leave the remainder a hair outside the cycle.
    if (position_ < 0.0f) position_ = 0.0f;
    if (position_ >= duration_) {
      position_ = 0.0f;
      ++cycle_;
    }
  }
  if (!Endless() && cycle_ >= loops_) SeekEnd();
}

void Playback::Seek(float playTime) {
  cycle_ = 0;
  position_ = 0.0f;
  completed_ = false;
  Step(playTime > 0.0f ? playTime : 0.0f);
}

void Playback::SeekEnd() {
  completed_ = true;
  cycle_ = loops_ > 1 ? loops_ - 1 : 0;
  position_ = duration_;
}

void Playback::Rewind() {
  delayElapsed_ = 0.0f;
  delayDone_ = false;
  cycle_ = 0;
  position_ = 0.0f;
  completed_ = false;
  completeFired_ = false;
}

}  // namespace engine
