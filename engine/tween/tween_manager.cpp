#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// Tells managers apart in ids, so that a tween of one manager handed to another's sequence
// never finds a node there whose slot happens to carry the same generation.
uint32_t NextManagerSerial() {
  static uint32_t serial = 0;
  return ++serial;
}

}  // namespace

// [SECTION] busy scope

TweenManager::BusyScope::BusyScope(TweenManager& manager) : manager_(manager) { ++manager_.busy_; }

TweenManager::BusyScope::~BusyScope() {
  if (--manager_.busy_ > 0) return;
  if (!manager_.releases_.empty()) manager_.ReleasePending();
  manager_.Compact();
}

// [SECTION] pool

TweenManager::TweenManager() : self_(this, [](TweenManager*) {}), serial_(NextManagerSerial()) {
  SetCapacity(DefaultCapacity);
}

// Nothing is called on the way out: the world (and whatever the callbacks would touch) has
// gone already when the Runtime drops its tweens. Handles stop resolving first.
TweenManager::~TweenManager() { self_.reset(); }

void TweenManager::SetTimeScale(float scale) { timeScale_ = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f; }

void TweenManager::SetCapacity(size_t tweens) {
  active_.reserve(tweens);
  freeSlots_.reserve(tweens);
  releases_.reserve(std::max<size_t>(tweens / 4, 16));
  picked_.reserve(std::max<size_t>(tweens / 4, 16));
  onKills_.reserve(std::max<size_t>(tweens / 16, 16));
  while (SlotCount() < tweens) AddChunk();
  // A sequence holds a few tweens: lists for a quarter of the capacity, as that many
  // sequences may be out at once.
  const size_t lists = tweens / 4;
  spareItemLists_.reserve(lists);
  while (spareItemLists_.size() < lists) {
    std::vector<SequenceItem>& items = spareItemLists_.emplace_back();
    items.reserve(ItemsPerSequence);
  }
}

void TweenManager::AddChunk() {
  const uint32_t first = SlotCount();
  chunks_.push_back(std::make_unique<Node[]>(ChunkSize));
  // Behind the slots already free, and lowest first, so a fresh pool hands out nodes in
  // memory order (the list is taken from its back).
  freeSlots_.insert(freeSlots_.begin(), ChunkSize, 0);
  for (uint32_t i = 0; i < ChunkSize; ++i) freeSlots_[i] = first + ChunkSize - 1 - i;
}

uint32_t TweenManager::Acquire() {
  if (freeSlots_.empty()) AddChunk();
  const uint32_t slot = freeSlots_.back();
  freeSlots_.pop_back();
  return slot;
}

std::vector<SequenceItem> TweenManager::LendItemList() {
  if (spareItemLists_.empty()) {
    std::vector<SequenceItem> items;
    items.reserve(ItemsPerSequence);
    return items;
  }
  std::vector<SequenceItem> items = std::move(spareItemLists_.back());
  spareItemLists_.pop_back();
  return items;
}

void TweenManager::Free(uint32_t slot) {
  Node& node = NodeAt(slot);
  if (node.State == NodeState::Root) ++staleEntries_;
  if (auto* sequence = std::get_if<Sequence>(&node.Body)) spareItemLists_.push_back(sequence->TakeItemList());
  node.Body.emplace<std::monostate>();
  node.State = NodeState::Free;
  node.Owner = 0;
  ++node.Generation;
  freeSlots_.push_back(slot);
}

TweenManager::Node* TweenManager::Find(TweenId id) {
  if (id.Manager != serial_ || id.Slot >= SlotCount()) return nullptr;
  Node& node = NodeAt(id.Slot);
  return node.Generation == id.Generation && node.State != NodeState::Free ? &node : nullptr;
}

const TweenManager::Node* TweenManager::Find(TweenId id) const {
  if (id.Manager != serial_ || id.Slot >= SlotCount()) return nullptr;
  const Node& node = NodeAt(id.Slot);
  return node.Generation == id.Generation && node.State != NodeState::Free ? &node : nullptr;
}

Playback& TweenManager::TimingOf(Node& node) {
  if (auto* tween = std::get_if<Tween>(&node.Body)) return tween->Timing();
  return std::get<Sequence>(node.Body).Timing();
}

const Playback& TweenManager::TimingOf(const Node& node) {
  if (const auto* tween = std::get_if<Tween>(&node.Body)) return tween->Timing();
  return std::get<Sequence>(node.Body).Timing();
}

void TweenManager::Compact() {
  if (staleEntries_ == 0) return;
  std::erase_if(active_, [this](const ActiveEntry& e) {
    const Node& node = NodeAt(e.Slot);
    return node.Generation != e.Generation || node.State != NodeState::Root;
  });
  staleEntries_ = 0;
}

TweenHandle TweenManager::Add(Tween tween) {
  const uint32_t slot = Acquire();
  Node& node = NodeAt(slot);
  node.Body.emplace<Tween>(std::move(tween));
  node.State = NodeState::Root;
  active_.push_back({slot, node.Generation});
  return TweenHandle(self_, IdOf(slot));
}

SequenceHandle TweenManager::AddSequence() {
  const uint32_t slot = Acquire();
  Node& node = NodeAt(slot);
  node.Body.emplace<Sequence>(LendItemList());
  node.State = NodeState::Root;
  active_.push_back({slot, node.Generation});
  return SequenceHandle(self_, IdOf(slot));
}

size_t TweenManager::ActiveCount() const {
  size_t count = 0;
  for (const ActiveEntry& e : active_) {
    const Node& node = NodeAt(e.Slot);
    if (node.Generation == e.Generation && node.State == NodeState::Root && !TimingOf(node).Killed()) ++count;
  }
  return count;
}

// [SECTION] frame

Tween::Step TweenManager::Advance(Node& node, float deltaTime) {
  if (auto* tween = std::get_if<Tween>(&node.Body)) return tween->Advance(deltaTime);
  return std::get<Sequence>(node.Body).Advance(deltaTime, *this);
}

bool TweenManager::TargetAlive(Node& node) const {
  if (auto* tween = std::get_if<Tween>(&node.Body)) return tween->TargetAlive();
  return !TimingOf(node).TargetGone();
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  BusyScope busy(*this);
  const float scaled = deltaTime * timeScale_;
  // Tweens made by callbacks during this loop are appended and wait for the next frame.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    const ActiveEntry entry = active_[i];
    Node& node = NodeAt(entry.Slot);
    if (node.Generation != entry.Generation || node.State != NodeState::Root) continue;
    Playback& timing = TimingOf(node);
    if (timing.Killed()) continue;
    Tween::Step step = Tween::Step::Running;
    if (timing.Paused() || timing.Completed()) {
      // Not moving, but a destroyed target still ends it.
      if (TargetAlive(node)) continue;
      step = Tween::Step::TargetLost;
    } else {
      step = Advance(node, timing.Independent() ? unscaledDeltaTime : scaled);
    }
    const TweenId id{entry.Slot, entry.Generation, serial_};
    if (step == Tween::Step::TargetLost) {
      // Ends quietly: nothing more is written and only OnKill is told.
      End(node, id, false);
    } else if (step == Tween::Step::Completed && timing.AutoKill() && timing.Completed()) {
      // Re-checked: an OnComplete that restarted its own tween keeps it alive.
      End(node, id, false);
    }
  }
}

// [SECTION] ending

void TweenManager::End(Node& node, TweenId id, bool complete) {
  Playback& timing = TimingOf(node);
  if (timing.Killed()) return;
  timing.MarkKilled();  // first: a callback below that kills it again finds it dead
  if (complete && !timing.Endless() && !timing.CompleteFired()) JumpToEndAndComplete(node);
  releases_.push_back(id);
}

bool TweenManager::JumpToEndAndComplete(Node& node) {
  auto* tween = std::get_if<Tween>(&node.Body);
  const bool landed = tween ? tween->JumpToEnd() : std::get<Sequence>(node.Body).JumpToEnd(*this);
  if (!landed) return false;
  Playback& timing = TimingOf(node);
  timing.MarkCompleteFired();
  timing.Fire(&TweenCallbacks::OnComplete);
  return true;
}

void TweenManager::ReleasePending() {
  // OnKill callbacks run in here: kills they ask for join the queue instead of nesting.
  busy_ = 1;
  for (size_t i = 0; i < releases_.size(); ++i) {
    const TweenId id = releases_[i];
    Node* node = Find(id);
    if (!node) continue;
    if (auto* sequence = std::get_if<Sequence>(&node->Body)) {
      // Nested tweens end with their sequence, and are told first.
      for (const SequenceItem& item : sequence->Items()) {
        if (item.IsCallback) continue;
        if (auto onKill = TimingOf(NodeAt(item.Slot)).TakeOnKill()) onKills_.push_back(std::move(onKill));
        Free(item.Slot);
      }
    }
    if (auto onKill = TimingOf(*node).TakeOnKill()) onKills_.push_back(std::move(onKill));
    Free(id.Slot);
    // Not re-entered: kills the callbacks ask for only join releases_.
    for (auto& onKill : onKills_) onKill();
    onKills_.clear();
  }
  releases_.clear();
  busy_ = 0;
}

void TweenManager::EndPicked(size_t first, bool complete) {
  BusyScope busy(*this);
  // By index: a callback's own kill appends behind this stretch, and may move the list.
  for (size_t i = first; i < picked_.size(); ++i) {
    const TweenId id = picked_[i];
    if (Node* node = Find(id)) End(*node, id, complete);
  }
  picked_.resize(first);
}

int TweenManager::KillMatching(ObjectHandle target, ObjectHandle alsoTarget, bool complete) {
  // Chosen first, killed after: tweens that OnComplete callbacks start on the same target
  // are new and stay.
  const size_t first = picked_.size();
  for (const ActiveEntry& e : active_) {
    Node& node = NodeAt(e.Slot);
    if (node.Generation != e.Generation || node.State != NodeState::Root) continue;
    const Playback& timing = TimingOf(node);
    if (timing.Killed() || timing.Target().Serial == 0) continue;
    if (timing.Target() == target || timing.Target() == alsoTarget) picked_.push_back({e.Slot, e.Generation, serial_});
  }
  const int count = static_cast<int>(picked_.size() - first);
  EndPicked(first, complete);
  return count;
}

int TweenManager::KillTarget(const Object& target, bool complete) {
  return KillMatching(target.Handle(), target.Handle(), complete);
}

int TweenManager::KillTarget(const Transform& target, bool complete) {
  return KillMatching(target.GetGameObject().Handle(), target.Handle(), complete);
}

void TweenManager::KillAll(bool complete) {
  const size_t first = picked_.size();
  for (const ActiveEntry& e : active_) {
    const Node& node = NodeAt(e.Slot);
    if (node.Generation == e.Generation && node.State == NodeState::Root) picked_.push_back({e.Slot, e.Generation, serial_});
  }
  EndPicked(first, complete);
}

// [SECTION] handle requests

void TweenManager::Kill(TweenId id, bool complete) {
  Node* node = Find(id);
  if (!node) return;
  if (node->State == NodeState::Nested) {
    Log::Warning("tween: a tween inside a sequence ends with its sequence; kill the sequence instead");
    return;
  }
  BusyScope busy(*this);
  End(*node, id, complete);
}

void TweenManager::Complete(TweenId id, bool withCallbacks) {
  Node* node = Find(id);
  if (!node) return;
  if (node->State == NodeState::Nested) {
    Log::Warning("tween: a tween inside a sequence completes with its sequence");
    return;
  }
  Playback& timing = TimingOf(*node);
  if (timing.Killed() || timing.Endless() || timing.CompleteFired()) return;
  BusyScope busy(*this);
  Tween::Step step = Tween::Step::Completed;
  if (withCallbacks) {
    // Plays the rest in one step; the extra cycle only makes sure rounding cannot stop it short.
    timing.SkipDelay();
    step = Advance(*node, timing.FullDuration() - timing.Elapsed() + timing.Duration());
  } else if (!JumpToEndAndComplete(*node)) {
    step = Tween::Step::TargetLost;
  } else if (timing.Killed()) {
    step = Tween::Step::Killed;
  }
  if (step == Tween::Step::TargetLost || (step == Tween::Step::Completed && timing.AutoKill() && timing.Completed()))
    End(*node, id, false);
}

void TweenManager::Restart(TweenId id) {
  Node* node = Find(id);
  if (!node || node->State != NodeState::Root) return;
  Playback& timing = TimingOf(*node);
  if (timing.Killed()) return;
  if (auto* tween = std::get_if<Tween>(&node->Body))
    tween->Rewind();
  else
    std::get<Sequence>(node->Body).Rewind(*this);
  timing.SetPaused(false);
}

Sequence* TweenManager::SequenceToBuild(TweenId sequence) {
  Node* node = Find(sequence);
  auto* body = node ? std::get_if<Sequence>(&node->Body) : nullptr;
  if (!body || body->Timing().Killed()) {
    Log::Warning("tween sequence: the sequence has already ended; nothing added");
    return nullptr;
  }
  return body->CanAdd() ? body : nullptr;
}

void TweenManager::AddToSequence(TweenId sequence, TweenId tween, Placement placement, float time) {
  Sequence* target = SequenceToBuild(sequence);
  if (!target) return;
  Node* node = Find(tween);
  if (!node || TimingOf(*node).Killed()) {
    Log::Warning("tween sequence: the tween to add has already ended");
    return;
  }
  auto* body = std::get_if<Tween>(&node->Body);
  if (!body) {
    Log::Warning("tween sequence: sequences cannot be nested in sequences");
    return;
  }
  Playback& timing = body->Timing();
  if (node->State != NodeState::Root || timing.DelayDone() || timing.Started()) {
    Log::Warning("tween sequence: the tween is already playing or in a sequence");
    return;
  }
  if (timing.Endless()) {
    Log::Warning("tween sequence: an endless tween plays its loop once inside a sequence");
    timing.SetLoops(1, timing.Loop());
  }
  float at = time;
  if (placement == Placement::Append) at = target->EndTime();
  if (placement == Placement::Join) at = target->LastInsertTime();
  target->AddTween(at, timing.Delay(), timing.FullDuration(), tween.Slot);
  timing.SetDelay(0.0f);  // now part of the item's place on the timeline
  node->State = NodeState::Nested;
  node->Owner = sequence.Slot;
  ++staleEntries_;
}

}  // namespace engine
