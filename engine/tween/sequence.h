#pragma once
// Sequence: tweens and callbacks laid out on one timeline and played as a single tween.
// A tween is placed at its insertion time plus its own delay; the sequence lasts until its
// latest item ends. Each update applies the items in order of start time (ties in insertion
// order); a callback fires on the update that crosses its time (one at 0 on the first
// update). The layout is frozen by the first update: later additions are refused. Nested
// tweens stay in the TweenManager's pool (so handles to them keep answering) but only the
// sequence moves them. The list of items is lent by the manager and handed back when the
// sequence ends, so laying out a sequence takes no heap block once the game is warm.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/tween/playback.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenManager;

struct SequenceItem {
  float Start = 0.0f;   // seconds from the start of the sequence
  float Length = 0.0f;  // a tween's every cycle; 0 for a callback
  uint32_t Slot = 0;    // the nested tween's pool slot
  std::function<void()> Callback;
  bool IsCallback = false;
  // Where this cycle has taken the item: its local time when last applied (-1: not reached).
  float AppliedAt = -1.0f;
  bool CompleteFired = false;
};

class Sequence {
 public:
  // items: an empty list, with room to lay out in.
  explicit Sequence(std::vector<SequenceItem> items);

  // The list, emptied, for the next sequence; this one has no items afterwards.
  std::vector<SequenceItem> TakeItemList();

  Playback& Timing() { return timing_; }
  const Playback& Timing() const { return timing_; }
  const std::vector<SequenceItem>& Items() const { return items_; }

  // [SECTION] building; the manager vets the tween before it calls AddTween
  // False (and a log line) once the sequence has had its first update.
  bool CanAdd() const;
  float EndTime() const { return timing_.Duration(); }
  // Where the last tween (its own delay included), callback or interval starts: Join puts the
  // next tween there.
  float LastInsertTime() const { return lastInsertTime_; }
  void AddTween(float insertTime, float ownDelay, float length, uint32_t slot);
  void AddCallback(float time, std::function<void()> callback);
  void AddInterval(float seconds);
  void PrependInterval(float seconds);

  // [SECTION] running
  Tween::Step Advance(float deltaTime, TweenManager& pool);
  // Kill with completion: every nested tween to where the end leaves it, no callbacks.
  // False when a nested target is gone.
  bool JumpToEnd(TweenManager& pool);
  // Restart: silently back to the beginning; the delay plays again.
  void Rewind(TweenManager& pool);

 private:
  void Lock();
  // The timeline position the current cycle and time stand for (ease and yoyo applied).
  float TimeNow() const;
  float CycleEndTime(int cycle) const;
  Tween::Step CatchUp(int fromCycle, TweenManager& pool);
  Tween::Step BeginCycle(int cycle, TweenManager& pool);
  Tween::Step MoveTo(float to, int cycle, TweenManager& pool, bool fire, bool force);
  Tween::Step ApplyItem(SequenceItem& item, float local, int cycle, TweenManager& pool, bool fire, bool forward);

  Playback timing_;
  std::vector<SequenceItem> items_;
  float time_ = 0.0f;  // timeline position the items were last brought to
  float lastInsertTime_ = 0.0f;
  bool cycleFresh_ = true;  // no move yet in this cycle: callbacks at its start are still due
  bool locked_ = false;
};

}  // namespace engine
