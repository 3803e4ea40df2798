/*
 * Turns handle calls into work on the pooled node the handle names. Each call looks the node up
 * afresh from the id, so a handle whose tween or manager has ended reads as inactive and its
 * setters change nothing. Simple options are written straight into the node's Playback, while
 * kills, completions, restarts and sequence layout go to the manager, which has to queue releases
 * or change the node's state. Setters return a copy of the handle, and all copies name the same
 * node.
 */
#include "engine/tween/tween_handle.h"

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace engine {

// [SECTION] resolving

// Null once the manager has gone: its weak reference expires with it.
TweenManager* TweenHandle::Manager() const { return manager_.lock().get(); }

Playback* TweenHandle::Timing() const {
  TweenManager* manager = Manager();
  if (!manager) return nullptr;
  // Freeing a slot raises its generation: an id holding slot 5, generation 1 no longer matches
  // once the node is at generation 2, even if a new tween lives there.
  TweenManager::Node* node = manager->Find(id_);
  if (!node) return nullptr;
  Playback& timing = TweenManager::TimingOf(*node);
  // A killed node keeps its slot until the manager's busy scope ends, so Find can still return it.
  // Hiding it here makes the handle read as ended at once.
  return timing.Killed() ? nullptr : &timing;
}

bool TweenHandle::IsNested() const {
  TweenManager* manager = Manager();
  const TweenManager::Node* node = manager ? manager->Find(id_) : nullptr;
  return node && node->State == TweenManager::NodeState::Nested;
}

// [SECTION] state

bool TweenHandle::IsActive() const { return Timing() != nullptr; }

bool TweenHandle::IsPlaying() const {
  const Playback* timing = Timing();
  // Playing goes by the flags alone, so it stays true while the delay runs.
  return timing && !timing->Paused() && !timing->Completed();
}

bool TweenHandle::IsComplete() const {
  const Playback* timing = Timing();
  return timing && timing->Completed();
}

float TweenHandle::Elapsed(bool includeLoops) const {
  const Playback* timing = Timing();
  if (!timing) return 0.0f;
  return includeLoops ? timing->Elapsed() : timing->Position();
}

float TweenHandle::Duration(bool includeLoops) const {
  const Playback* timing = Timing();
  if (!timing) return 0.0f;
  return includeLoops ? timing->FullDuration() : timing->Duration();
}

// [SECTION] control

void TweenHandle::Kill(bool complete) const {
  // Outside tween code the release happens before this returns, OnKill included; inside a callback
  // both wait. Nested tweens are refused with a warning.
  if (TweenManager* manager = Manager()) manager->Kill(id_, complete);
}

void TweenHandle::Complete(bool withCallbacks) const {
  if (TweenManager* manager = Manager()) manager->Complete(id_, withCallbacks);
}

void TweenHandle::Pause() const {
  if (Playback* timing = Timing()) timing->SetPaused(true);
}

void TweenHandle::Play() const {
  // Clears the pause only. A completed tween kept alive stays put, since the frame loop skips it
  // too; Restart moves it again.
  if (Playback* timing = Timing()) timing->SetPaused(false);
}

void TweenHandle::Restart() const {
  // Also lifts a pause. Nested tweens are ignored without a warning.
  if (TweenManager* manager = Manager()) manager->Restart(id_);
}

// [SECTION] options

TweenHandle TweenHandle::SetDelay(float seconds) const {
  // AddToSequence has already moved the delay into the item's place on the timeline and zeroed the
  // tween's own, so a new one would not shift that item.
  if (IsNested()) {
    Log::Warning("tween: set a tween's delay before adding it to a sequence");
    return *this;
  }
  if (Playback* timing = Timing()) timing->SetDelay(seconds);
  return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
  TweenManager* manager = Manager();
  TweenManager::Node* node = manager ? manager->Find(id_) : nullptr;
  // Only a Tween body has this option; for a sequence get_if gives null and the call does nothing.
  if (auto* tween = node ? std::get_if<Tween>(&node->Body) : nullptr) tween->SetRelative(relative);
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
  // The sequence took the tween's full duration when it was added, so a later change of loops
  // would no longer fit the layout.
  if (IsNested()) {
    Log::Warning("tween: set a tween's loops before adding it to a sequence");
    return *this;
  }
  if (Playback* timing = Timing()) timing->SetLoops(loops, type);
  return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease, float overshootOrAmplitude, float period) const {
  if (Playback* timing = Timing()) timing->SetEase(ease, overshootOrAmplitude, period);
  return *this;
}

TweenHandle TweenHandle::SetEase(const AnimationCurve& curve) const {
  if (Playback* timing = Timing()) timing->SetEase(curve);
  return *this;
}

TweenHandle TweenHandle::OnStart(std::function<void()> callback) const {
  // One callback is kept per event: setting another replaces the first.
  if (Playback* timing = Timing()) timing->Callbacks().OnStart = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
  if (Playback* timing = Timing()) timing->Callbacks().OnUpdate = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  if (Playback* timing = Timing()) timing->Callbacks().OnComplete = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::OnKill(std::function<void()> callback) const {
  // Has no effect once the tween is marked killed, even if its release is still pending.
  if (Playback* timing = Timing()) timing->Callbacks().OnKill = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::SetTarget(const Object& target) const {
  if (Playback* timing = Timing()) timing->SetTarget(target.Handle());
  return *this;
}

TweenHandle TweenHandle::SetUpdate(bool independent) const {
  if (Playback* timing = Timing()) timing->SetIndependent(independent);
  return *this;
}

TweenHandle TweenHandle::SetAutoKill(bool autoKill) const {
  // Turning this on after the tween has completed does not end it by itself: the frame loop checks
  // the flag only on the step that completes.
  if (Playback* timing = Timing()) timing->SetAutoKill(autoKill);
  return *this;
}

// [SECTION] sequence layout

SequenceHandle SequenceHandle::Append(const TweenHandle& tween) const {
  // The time is ignored for Append and Join. With the end at 1.0, a tween of delay 0.2 and length
  // 0.5 is added at 1.0 with both values, then its own delay becomes 0.
  if (TweenManager* manager = Manager()) manager->AddToSequence(id_, tween.Id(), TweenManager::Placement::Append, 0.0f);
  return *this;
}

SequenceHandle SequenceHandle::Join(const TweenHandle& tween) const {
  if (TweenManager* manager = Manager()) manager->AddToSequence(id_, tween.Id(), TweenManager::Placement::Join, 0.0f);
  return *this;
}

SequenceHandle SequenceHandle::Insert(float time, const TweenHandle& tween) const {
  if (TweenManager* manager = Manager()) manager->AddToSequence(id_, tween.Id(), TweenManager::Placement::Insert, time);
  return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float time, std::function<void()> callback) const {
  TweenManager* manager = Manager();
  // Null when the sequence has ended or no longer accepts additions; the callback is then dropped.
  if (Sequence* sequence = manager ? manager->SequenceToBuild(id_) : nullptr)
    sequence->AddCallback(time, std::move(callback));
  return *this;
}

SequenceHandle SequenceHandle::AppendCallback(std::function<void()> callback) const {
  TweenManager* manager = Manager();
  // The end is read now, so items appended later do not move this callback.
  if (Sequence* sequence = manager ? manager->SequenceToBuild(id_) : nullptr)
    sequence->AddCallback(sequence->EndTime(), std::move(callback));
  return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
  TweenManager* manager = Manager();
  if (Sequence* sequence = manager ? manager->SequenceToBuild(id_) : nullptr) sequence->AddInterval(seconds);
  return *this;
}

SequenceHandle SequenceHandle::PrependInterval(float seconds) const {
  TweenManager* manager = Manager();
  if (Sequence* sequence = manager ? manager->SequenceToBuild(id_) : nullptr) sequence->PrependInterval(seconds);
  return *this;
}

// [SECTION] shared options, returning the sequence

SequenceHandle SequenceHandle::SetDelay(float seconds) const {
  // The base call is qualified because the plain name would call this method again. Its
  // TweenHandle result is dropped in favour of the sequence type.
  TweenHandle::SetDelay(seconds);
  return *this;
}
SequenceHandle SequenceHandle::SetLoops(int loops, LoopType type) const {
  TweenHandle::SetLoops(loops, type);
  return *this;
}
SequenceHandle SequenceHandle::SetEase(Ease ease, float overshootOrAmplitude, float period) const {
  TweenHandle::SetEase(ease, overshootOrAmplitude, period);
  return *this;
}
SequenceHandle SequenceHandle::SetEase(const AnimationCurve& curve) const {
  TweenHandle::SetEase(curve);
  return *this;
}
SequenceHandle SequenceHandle::OnStart(std::function<void()> callback) const {
  TweenHandle::OnStart(std::move(callback));
  return *this;
}
SequenceHandle SequenceHandle::OnUpdate(std::function<void()> callback) const {
  TweenHandle::OnUpdate(std::move(callback));
  return *this;
}
SequenceHandle SequenceHandle::OnComplete(std::function<void()> callback) const {
  TweenHandle::OnComplete(std::move(callback));
  return *this;
}
SequenceHandle SequenceHandle::OnKill(std::function<void()> callback) const {
  TweenHandle::OnKill(std::move(callback));
  return *this;
}
SequenceHandle SequenceHandle::SetTarget(const Object& target) const {
  // KillTarget finds the sequence by this target, not by those of its nested tweens.
  TweenHandle::SetTarget(target);
  return *this;
}
SequenceHandle SequenceHandle::SetUpdate(bool independent) const {
  TweenHandle::SetUpdate(independent);
  return *this;
}
SequenceHandle SequenceHandle::SetAutoKill(bool autoKill) const {
  TweenHandle::SetAutoKill(autoKill);
  return *this;
}

}  // namespace engine
