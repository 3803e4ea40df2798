#pragma once
// TweenHandle and SequenceHandle: what game code keeps of a running tween or sequence. A
// handle is an id (pool slot, generation) and a weak reference to the manager that made it,
// never a pointer into the pool, so it is safe to keep and use after its tween or even its
// manager has ended: it then reads as inactive and every call does nothing.
// The setters chain at build time:
//   Tweens::Move(transform, {2, 0, 4}, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(...);

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/ease.h"
#include "engine/tween/playback.h"

namespace engine {

class AnimationCurve;
class Object;
class TweenManager;

struct TweenId {
  uint32_t Slot = 0;
  uint32_t Generation = 0;
  uint32_t Manager = 0;  // 0: the empty handle
  bool operator==(const TweenId&) const = default;
};

class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(std::weak_ptr<TweenManager> manager, TweenId id) : manager_(std::move(manager)), id_(id) {}

  TweenId Id() const { return id_; }

  // [SECTION] state
  // Not yet ended: not killed, not auto-killed after completing, target still there.
  bool IsActive() const;
  // Active, not paused and not complete (a tween waiting out its delay is playing).
  bool IsPlaying() const;
  bool IsComplete() const;
  // Play time so far (without the delay) and total length; a cycle's only when asked.
  float Elapsed(bool includeLoops = true) const;
  // Infinity for endless loops.
  float Duration(bool includeLoops = true) const;

  // [SECTION] control
  // complete = false: stops where it is, no OnComplete. complete = true: jumps to its end and
  // fires OnComplete (a sequence's inner callbacks do not fire). Endless loops only stop in
  // place. OnKill fires either way.
  void Kill(bool complete = false) const;
  // To the end and OnComplete without killing (auto-kill then ends it as a normal finish).
  // withCallbacks plays the rest of a sequence at once, so its inner callbacks fire too.
  void Complete(bool withCallbacks = false) const;
  void Pause() const;
  void Play() const;
  // From the start again, delay included; start values are kept from the first start.
  void Restart() const;

  // [SECTION] options, usually set right after building
  TweenHandle SetDelay(float seconds) const;
  // The end becomes start + the given end, decided when the tween starts (single tweens).
  TweenHandle SetRelative(bool relative = true) const;
  // -1 loops forever.
  TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
  TweenHandle SetEase(Ease ease, float overshootOrAmplitude = DefaultOvershoot, float period = 0.0f) const;
  // fraction = curve(elapsed / duration)
  TweenHandle SetEase(const AnimationCurve& curve) const;
  // A callback may kill, complete or restart tweens (its own included) and start new ones
  // (they first move on the next frame), but must not replace itself while it runs. It is kept
  // in the tween's pooled node; captures of up to two pointers' size (a Ref or two, a vec3)
  // fit std::function's own room, larger ones take a heap block when the callback is made.
  TweenHandle OnStart(std::function<void()> callback) const;
  TweenHandle OnUpdate(std::function<void()> callback) const;
  TweenHandle OnComplete(std::function<void()> callback) const;
  TweenHandle OnKill(std::function<void()> callback) const;
  // The object KillTarget finds this tween by; once it is destroyed the tween ends quietly.
  // Transform tweens target their GameObject already.
  TweenHandle SetTarget(const Object& target) const;
  // independent = true: runs on unscaled real time, ignoring both time scales.
  TweenHandle SetUpdate(bool independent) const;
  // false: a completed tween stays active (not playing, restartable) until it is killed.
  TweenHandle SetAutoKill(bool autoKill) const;

 protected:
  TweenManager* Manager() const;
  Playback* Timing() const;
  bool IsNested() const;

  std::weak_ptr<TweenManager> manager_;
  TweenId id_;
};

class SequenceHandle : public TweenHandle {
 public:
  SequenceHandle() = default;
  SequenceHandle(std::weak_ptr<TweenManager> manager, TweenId id) : TweenHandle(std::move(manager), id) {}

  // [SECTION] layout, before the first update
  // At the current end.
  SequenceHandle Append(const TweenHandle& tween) const;
  // Where the last tween, callback or interval added starts (a tween's own delay included).
  SequenceHandle Join(const TweenHandle& tween) const;
  SequenceHandle Insert(float time, const TweenHandle& tween) const;
  SequenceHandle AppendCallback(std::function<void()> callback) const;
  SequenceHandle InsertCallback(float time, std::function<void()> callback) const;
  SequenceHandle AppendInterval(float seconds) const;
  // Shifts everything already laid out later by `seconds`.
  SequenceHandle PrependInterval(float seconds) const;

  // The shared options, returning the sequence so that layout calls can follow.
  SequenceHandle SetDelay(float seconds) const;
  SequenceHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
  SequenceHandle SetEase(Ease ease, float overshootOrAmplitude = DefaultOvershoot, float period = 0.0f) const;
  SequenceHandle SetEase(const AnimationCurve& curve) const;
  SequenceHandle OnStart(std::function<void()> callback) const;
  SequenceHandle OnUpdate(std::function<void()> callback) const;
  SequenceHandle OnComplete(std::function<void()> callback) const;
  SequenceHandle OnKill(std::function<void()> callback) const;
  SequenceHandle SetTarget(const Object& target) const;
  SequenceHandle SetUpdate(bool independent) const;
  SequenceHandle SetAutoKill(bool autoKill) const;
};

}  // namespace engine
