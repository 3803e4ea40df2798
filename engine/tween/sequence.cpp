#include "engine/tween/sequence.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// A frame that spans more cycles than this (a tiny looping sequence after a stall) skips
// the older ones silently instead of replaying each.
constexpr int MaxCyclesPerUpdate = 16;

}  // namespace

Sequence::Sequence(std::vector<SequenceItem> items) : timing_(0.0f, Ease::Linear), items_(std::move(items)) {
  items_.clear();
}

std::vector<SequenceItem> Sequence::TakeItemList() {
  items_.clear();  // the callbacks go now, with whatever they hold
  return std::move(items_);
}

bool Sequence::CanAdd() const {
  if (!locked_) return true;
  Log::Warning("tween sequence: cannot add items after its first update; build it completely before it plays");
  return false;
}

void Sequence::AddTween(float insertTime, float ownDelay, float length, uint32_t slot) {
  SequenceItem& item = items_.emplace_back();
  item.Start = std::max(insertTime, 0.0f) + ownDelay;
  item.Length = length;
  item.Slot = slot;
  // Where the tween itself starts, its delay included: a joined tween starts with it.
  lastInsertTime_ = item.Start;
  timing_.SetDuration(std::max(timing_.Duration(), item.Start + length));
}

void Sequence::AddCallback(float time, std::function<void()> callback) {
  SequenceItem& item = items_.emplace_back();
  item.Start = std::max(time, 0.0f);
  item.Callback = std::move(callback);
  item.IsCallback = true;
  lastInsertTime_ = item.Start;
  timing_.SetDuration(std::max(timing_.Duration(), item.Start));
}

void Sequence::AddInterval(float seconds) {
  lastInsertTime_ = timing_.Duration();
  timing_.SetDuration(timing_.Duration() + std::max(seconds, 0.0f));
}

void Sequence::PrependInterval(float seconds) {
  seconds = std::max(seconds, 0.0f);
  for (SequenceItem& item : items_) item.Start += seconds;
  lastInsertTime_ = 0.0f;
  timing_.SetDuration(timing_.Duration() + seconds);
}

void Sequence::Lock() {
  if (locked_) return;
  locked_ = true;
  // Start order, ties in insertion order: the order items are applied in. An insertion sort
  // is stable without the scratch buffer std::stable_sort would allocate.
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    auto place = std::upper_bound(items_.begin(), it, it->Start,
                                  [](float start, const SequenceItem& item) { return start < item.Start; });
    std::rotate(place, it, it + 1);
  }
}

float Sequence::TimeNow() const {
  const EaseSettings& e = timing_.Easing();
  // A linear sequence maps its clock straight onto the timeline, so callback times compare
  // exactly with the time that has passed.
  if (!e.Curve && e.Kind == Ease::Linear) return timing_.MirroredPosition();
  return timing_.Duration() * timing_.EasedFraction();
}

float Sequence::CycleEndTime(int cycle) const {
  return timing_.Loop() == LoopType::Yoyo && cycle % 2 == 1 ? 0.0f : timing_.Duration();
}

Tween::Step Sequence::Advance(float deltaTime, TweenManager& pool) {
  Lock();
  if (timing_.TargetGone()) return Tween::Step::TargetLost;
  if (!timing_.ConsumeDelay(deltaTime)) return Tween::Step::Running;
  if (!timing_.Started()) {
    timing_.MarkStarted();
    timing_.Fire(&TweenCallbacks::OnStart);
    if (timing_.Killed()) return Tween::Step::Killed;
  }
  const int fromCycle = timing_.Cycle();
  timing_.Step(deltaTime);
  const Tween::Step moved = CatchUp(fromCycle, pool);
  if (moved != Tween::Step::Running) return moved;
  timing_.Fire(&TweenCallbacks::OnUpdate);
  if (timing_.Killed()) return Tween::Step::Killed;
  if (!timing_.Completed()) return Tween::Step::Running;
  if (!timing_.CompleteFired()) {
    timing_.MarkCompleteFired();
    timing_.Fire(&TweenCallbacks::OnComplete);
  }
  return timing_.Killed() ? Tween::Step::Killed : Tween::Step::Completed;
}

Tween::Step Sequence::CatchUp(int fromCycle, TweenManager& pool) {
  const int toCycle = timing_.Cycle();
  int cycle = fromCycle;
  if (toCycle - cycle > MaxCyclesPerUpdate) {
    cycle = toCycle - 1;
    const Tween::Step begun = BeginCycle(cycle, pool);
    if (begun != Tween::Step::Running) return begun;
  }
  while (cycle < toCycle) {
    const Tween::Step finished = MoveTo(CycleEndTime(cycle), cycle, pool, true, false);
    if (finished != Tween::Step::Running) return finished;
    ++cycle;
    const Tween::Step begun = BeginCycle(cycle, pool);
    if (begun != Tween::Step::Running) return begun;
  }
  return MoveTo(TimeNow(), cycle, pool, true, false);
}

Tween::Step Sequence::BeginCycle(int cycle, TweenManager& pool) {
  for (SequenceItem& item : items_) item.CompleteFired = false;
  if (timing_.Loop() == LoopType::Yoyo) {
    // The turn happens where the last leg ended; its end callbacks have fired already.
    cycleFresh_ = false;
    return Tween::Step::Running;
  }
  // Back to the timeline's start, newest items first, so that a tween that began where an
  // earlier one ended is undone before the earlier one.
  const int increments = timing_.Loop() == LoopType::Incremental ? cycle : 0;
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (it->IsCallback || it->AppliedAt < 0.0f) continue;
    Tween& tween = pool.NestedTween(it->Slot);
    if (!tween.TargetAlive()) return Tween::Step::TargetLost;
    tween.SeekAndApply(0.0f, increments);
    it->AppliedAt = 0.0f;
  }
  time_ = 0.0f;
  cycleFresh_ = true;
  return Tween::Step::Running;
}

Tween::Step Sequence::MoveTo(float to, int cycle, TweenManager& pool, bool fire, bool force) {
  const float from = time_;
  const bool fresh = cycleFresh_;
  cycleFresh_ = false;
  if (to >= from) {
    for (SequenceItem& item : items_) {
      if (item.IsCallback) {
        const bool crossed = item.Start <= to && (item.Start > from || (fresh && item.Start == from));
        if (fire && crossed && item.Callback) {
          item.Callback();
          if (timing_.Killed()) return Tween::Step::Killed;
        }
        continue;
      }
      if (to < item.Start) continue;
      const float local = std::min(to - item.Start, item.Length);
      if (local == item.AppliedAt && !force) continue;
      const Tween::Step applied = ApplyItem(item, local, cycle, pool, fire, true);
      if (applied != Tween::Step::Running) return applied;
    }
  } else {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
      SequenceItem& item = *it;
      if (item.IsCallback) {
        const bool crossed = item.Start >= to && item.Start < from;
        if (fire && crossed && item.Callback) {
          item.Callback();
          if (timing_.Killed()) return Tween::Step::Killed;
        }
        continue;
      }
      if (item.AppliedAt < 0.0f) continue;
      const float local = std::clamp(to - item.Start, 0.0f, item.Length);
      if (local == item.AppliedAt && !force) continue;
      const Tween::Step applied = ApplyItem(item, local, cycle, pool, fire, false);
      if (applied != Tween::Step::Running) return applied;
    }
  }
  time_ = to;
  return Tween::Step::Running;
}

Tween::Step Sequence::ApplyItem(SequenceItem& item, float local, int cycle, TweenManager& pool, bool fire,
                                bool forward) {
  Tween& tween = pool.NestedTween(item.Slot);
  if (!tween.TargetAlive()) return Tween::Step::TargetLost;
  Playback& nested = tween.Timing();
  if (!nested.Started()) {
    tween.Startup();  // the start value is whatever the object holds when the item is reached
    if (fire) {
      nested.Fire(&TweenCallbacks::OnStart);
      if (timing_.Killed()) return Tween::Step::Killed;
    }
  }
  tween.SeekAndApply(local, timing_.Loop() == LoopType::Incremental ? cycle : 0);
  item.AppliedAt = local;
  if (fire) {
    nested.Fire(&TweenCallbacks::OnUpdate);
    if (timing_.Killed()) return Tween::Step::Killed;
  }
  if (forward && local >= item.Length && !item.CompleteFired) {
    item.CompleteFired = true;
    if (fire) {
      nested.Fire(&TweenCallbacks::OnComplete);
      if (timing_.Killed()) return Tween::Step::Killed;
    }
  }
  return Tween::Step::Running;
}

bool Sequence::JumpToEnd(TweenManager& pool) {
  Lock();
  if (timing_.TargetGone()) return false;
  timing_.SkipDelay();
  timing_.MarkStarted();
  timing_.SeekEnd();
  // Incremental cycles shift every item, so all of them are written again at the last cycle.
  const bool force = timing_.Loop() == LoopType::Incremental;
  return MoveTo(TimeNow(), timing_.Cycle(), pool, false, force) == Tween::Step::Running;
}

void Sequence::Rewind(TweenManager& pool) {
  Lock();
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    it->CompleteFired = false;
    if (it->IsCallback || it->AppliedAt < 0.0f) continue;
    Tween& tween = pool.NestedTween(it->Slot);
    if (tween.TargetAlive()) tween.SeekAndApply(0.0f, 0);
    it->AppliedAt = 0.0f;
  }
  time_ = 0.0f;
  cycleFresh_ = true;
  timing_.Rewind();
}

}  // namespace engine
