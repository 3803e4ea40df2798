#pragma once
// TweenManager: owns every tween and sequence of the running game and advances them once
// per frame (frame step 6, after Update and routines, before LateUpdate). Tweens live in a
// pool of nodes with stable addresses, reused through a free list, and are updated in the
// order they were made; a steady frame allocates nothing and calls no callback that is not
// set. Kills asked for while tween code runs (inside any tween callback) stop the tween at
// once, but its OnKill and the release of its slot wait until that code has returned.
//
// Nothing a tween needs is made per tween once the game is warm: nodes, their callbacks and
// punch paths live in the pool, the item lists of sequences are lent out and taken back, and
// kills sort their matches in lists kept for the purpose. Starting, playing and ending any
// kind of tween, sequence or delayed call then takes no heap block (a callback whose captures
// do not fit std::function's own room still takes one, when it is made).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class Object;
class Transform;

class TweenManager {
 public:
  static constexpr size_t DefaultCapacity = 200;
  // Items a lent sequence list has room for from the start; a longer sequence grows its list,
  // which keeps the room when it comes back.
  static constexpr size_t ItemsPerSequence = 8;

  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // One frame: normal tweens advance by deltaTime (the engine's scaled frame time) times
  // the tween time scale; independent ones by the unscaled real frame time.
  void Update(float deltaTime, float unscaledDeltaTime);

  // The global tween time scale, on top of the engine's.
  void SetTimeScale(float scale);
  float TimeScale() const { return timeScale_; }
  // Preallocation only: room for this many tweens (and a share of them laid out in
  // sequences) without growing.
  void SetCapacity(size_t tweens);

  TweenHandle Add(Tween tween);
  SequenceHandle AddSequence();

  // Kills every root tween or sequence whose target is this object (tweens nested in a
  // sequence are not matched). A Transform stands for its GameObject, which is what
  // transform tweens target. Returns how many were killed.
  int KillTarget(const Object& target, bool complete = false);
  int KillTarget(const Transform& target, bool complete = false);
  void KillAll(bool complete = false);

  // Root tweens and sequences not yet ended.
  size_t ActiveCount() const;

 private:
  friend class TweenHandle;
  friend class SequenceHandle;
  friend class Sequence;

  enum class NodeState : uint8_t { Free, Root, Nested };
  enum class Placement { Append, Join, Insert };

  struct Node {
    uint32_t Generation = 1;
    NodeState State = NodeState::Free;
    uint32_t Owner = 0;  // the sequence's slot, while nested
    std::variant<std::monostate, Tween, Sequence> Body;
  };
  struct ActiveEntry {
    uint32_t Slot;
    uint32_t Generation;
  };

  // Marks a stretch of tween code (a frame, a kill, a completion): releases wait for its end.
  class BusyScope {
   public:
    explicit BusyScope(TweenManager& manager);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    TweenManager& manager_;
  };

  // [SECTION] pool
  uint32_t Acquire();
  void Free(uint32_t slot);
  // Nodes live in fixed chunks: stable addresses while callbacks add tweens, contiguous runs
  // for the frame loop, and an index that is a shift and a mask.
  static constexpr uint32_t ChunkBits = 6;
  static constexpr uint32_t ChunkSize = 1u << ChunkBits;
  Node& NodeAt(uint32_t slot) { return chunks_[slot >> ChunkBits][slot & (ChunkSize - 1)]; }
  const Node& NodeAt(uint32_t slot) const { return chunks_[slot >> ChunkBits][slot & (ChunkSize - 1)]; }
  std::vector<SequenceItem> LendItemList();
  uint32_t SlotCount() const { return static_cast<uint32_t>(chunks_.size()) << ChunkBits; }
  void AddChunk();
  TweenId IdOf(uint32_t slot) const { return {slot, NodeAt(slot).Generation, serial_}; }
  Node* Find(TweenId id);
  const Node* Find(TweenId id) const;
  // Of a node in use (a free node has no body).
  static Playback& TimingOf(Node& node);
  static const Playback& TimingOf(const Node& node);
  Tween& NestedTween(uint32_t slot) { return std::get<Tween>(NodeAt(slot).Body); }
  void Compact();

  // [SECTION] running
  Tween::Step Advance(Node& node, float deltaTime);
  bool TargetAlive(Node& node) const;
  // Stops the tween now (completing it when asked) and queues its release.
  void End(Node& node, TweenId id, bool complete);
  // Straight to the end, then OnComplete; false (and nothing fired) when a target is gone.
  bool JumpToEndAndComplete(Node& node);
  void ReleasePending();
  int KillMatching(ObjectHandle target, ObjectHandle alsoTarget, bool complete);
  // Ends the roots picked_ holds from `first` on, then forgets them (kills run inside kills'
  // callbacks, each on its own stretch of the list).
  void EndPicked(size_t first, bool complete);

  // [SECTION] handle requests
  void Kill(TweenId id, bool complete);
  void Complete(TweenId id, bool withCallbacks);
  void Restart(TweenId id);
  void AddToSequence(TweenId sequence, TweenId tween, Placement placement, float time);
  Sequence* SequenceToBuild(TweenId sequence);

  // What handles hold: it owns nothing and expires with the manager, so a handle kept after
  // its manager has gone reads as inactive instead of reaching freed memory.
  std::shared_ptr<TweenManager> self_;
  std::vector<std::unique_ptr<Node[]>> chunks_;
  std::vector<uint32_t> freeSlots_;
  std::vector<ActiveEntry> active_;  // root tweens in creation order; stale entries skipped
  std::vector<TweenId> releases_;
  std::vector<std::vector<SequenceItem>> spareItemLists_;
  std::vector<TweenId> picked_;                 // the roots a kill has chosen
  std::vector<std::function<void()>> onKills_;  // of the tweens one release ends
  size_t staleEntries_ = 0;
  int busy_ = 0;
  float timeScale_ = 1.0f;
  uint32_t serial_;
};

}  // namespace engine
