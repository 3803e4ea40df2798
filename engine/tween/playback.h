#pragma once
// Playback: the clock every tween and sequence runs on. It owns the timing settings (delay,
// duration, loops, ease, time source, auto-kill, kill target, callbacks) and the running state
// (time spent in the delay, the current cycle and the time inside it, paused / killed /
// completed), and turns them into the eased fraction the value code applies. It knows
// nothing of what is being tweened.

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/object.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType {
  Restart,      // every cycle replays from the same start value
  Yoyo,         // odd cycles run backwards
  Incremental,  // every cycle continues from where the previous one ended
};

// Kept in the tween itself, which lives in the manager's reused nodes: setting a callback
// takes no heap block (a callable whose captures fit std::function's own room takes none
// either).
struct TweenCallbacks {
  std::function<void()> OnStart;     // once, when the delay is over and the start value is read
  std::function<void()> OnUpdate;    // after every applied step
  std::function<void()> OnComplete;  // when a finite tween reaches its end (or is killed completing)
  std::function<void()> OnKill;      // when the tween ends, for any reason
};

struct EaseSettings {
  Ease Kind = Ease::OutQuad;
  float Overshoot = DefaultOvershoot;  // also the amplitude of the elastic eases
  float Period = 0.0f;                 // elastic period in seconds; 0 = the conventional one
  std::optional<AnimationCurve> Curve;  // when set, replaces Kind: fraction = Curve(x); shares its keys

  // The eased fraction after `position` of `duration` seconds.
  float Fraction(float position, float duration) const;
};

class Playback {
 public:
  Playback(float duration, Ease defaultEase);

  // [SECTION] settings
  float Delay() const { return delay_; }
  void SetDelay(float seconds) { delay_ = seconds > 0.0f ? seconds : 0.0f; }
  float Duration() const { return duration_; }
  // Sequences grow while they are built.
  void SetDuration(float seconds) { duration_ = seconds > 0.0f ? seconds : 0.0f; }
  int Loops() const { return loops_; }
  LoopType Loop() const { return loopType_; }
  // 0 counts as 1; any negative count is endless.
  void SetLoops(int loops, LoopType type);
  bool Endless() const { return loops_ < 0; }
  // Every cycle, without the delay; infinity for endless loops.
  float FullDuration() const;
  const EaseSettings& Easing() const { return easing_; }
  void SetEase(Ease ease, float overshoot, float period);
  void SetEase(const AnimationCurve& curve);
  bool Independent() const { return independent_; }
  void SetIndependent(bool independent) { independent_ = independent; }
  bool AutoKill() const { return autoKill_; }
  void SetAutoKill(bool autoKill) { autoKill_ = autoKill; }
  ObjectHandle Target() const { return target_; }
  void SetTarget(ObjectHandle target) { target_ = target; }
  // A set target that has been destroyed ends the tween before it touches anything.
  bool TargetGone() const { return target_.Serial != 0 && ObjectTable::Resolve(target_) == nullptr; }

  TweenCallbacks& Callbacks() { return callbacks_; }
  void Fire(std::function<void()> TweenCallbacks::*which) const {
    if (callbacks_.*which) (callbacks_.*which)();
  }
  std::function<void()> TakeOnKill() { return std::exchange(callbacks_.OnKill, nullptr); }

  // [SECTION] running state
  // Consumes frame time while the delay lasts: false while it does. Once the accumulated time
  // has passed the delay (strictly), true with deltaTime cut to the excess, which counts in
  // the same update. (A bool and an in-out float: this runs for every tween every frame.)
  bool ConsumeDelay(float& deltaTime) {
    if (delayDone_) return true;
    return FinishDelay(deltaTime);
  }
  void SkipDelay() { delayDone_ = true; }
  bool DelayDone() const { return delayDone_; }
  // Started: the delay is over and the start values have been read (sticks across Restart).
  bool Started() const { return started_; }
  void MarkStarted() { started_ = true; }

  // Moves the play time forward across cycle boundaries; stops at the end of a finite count.
  void Step(float playTime);
  // Absolute play time from the start of the first cycle (a tween inside a sequence).
  void Seek(float playTime);
  void SeekEnd();
  // Back to before the delay, keeping the start values (Restart).
  void Rewind();

  int Cycle() const { return cycle_; }
  float Position() const { return position_; }
  bool Completed() const { return completed_; }
  // Play time over every cycle so far, without the delay.
  float Elapsed() const { return static_cast<float>(cycle_) * duration_ + position_; }
  // The time inside the cycle as the ease sees it: yoyo runs odd cycles backwards.
  float MirroredPosition() const {
    return loopType_ == LoopType::Yoyo && (cycle_ % 2) == 1 ? duration_ - position_ : position_;
  }
  // Whole changes already added by earlier cycles of an incremental loop.
  int Increments() const { return loopType_ == LoopType::Incremental ? cycle_ : 0; }
  float EasedFraction() const { return easing_.Fraction(MirroredPosition(), duration_); }

  bool Paused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }
  bool Killed() const { return killed_; }
  void MarkKilled() { killed_ = true; }
  bool CompleteFired() const { return completeFired_; }
  void MarkCompleteFired() { completeFired_ = true; }

 private:
  bool FinishDelay(float& deltaTime);

  float delay_ = 0.0f;
  float duration_ = 0.0f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  EaseSettings easing_;
  ObjectHandle target_;
  TweenCallbacks callbacks_;

  float delayElapsed_ = 0.0f;
  float position_ = 0.0f;
  int cycle_ = 0;
  bool independent_ = false;
  bool autoKill_ = true;
  bool delayDone_ = false;
  bool started_ = false;
  bool completed_ = false;
  bool completeFired_ = false;
  bool paused_ = false;
  bool killed_ = false;
};

}  // namespace engine
