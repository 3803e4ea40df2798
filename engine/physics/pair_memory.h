#pragma once
// PairMemory: which collider pairs touched in the previous physics step, so that only pairs
// that begin to touch raise a contact. Pairs are keyed by the two colliders' registrations.
// One open-addressing table of (key, last step seen): a pair that goes on touching costs one
// probe per step, and the table is swept of pairs that stopped only when it fills up, into a
// spare buffer of the same size, so a steady game never allocates here.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PairMemory {
 public:
  // Registrations are never 0, so neither is a key.
  static uint64_t Key(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
  }

  void BeginStep() { ++step_; }
  // Whether the pair touched in the previous step (without recording anything).
  bool TouchedLastStep(uint64_t key) const {
    if (entries_.empty()) return false;
    const size_t mask = entries_.size() - 1;
    for (size_t i = Slot(key);; i = (i + 1) & mask) {
      if (entries_[i].Key == key) return entries_[i].Step + 1 == step_;
      if (entries_[i].Key == 0) return false;
    }
  }
  // Records that the pair touches in this step; true when it touched in the previous step too.
  bool Touch(uint64_t key) {
    if ((used_ + 1) * 2 > entries_.size()) Rebuild();
    const size_t mask = entries_.size() - 1;
    for (size_t i = Slot(key);; i = (i + 1) & mask) {
      Entry& e = entries_[i];
      if (e.Key == key) {
        const bool before = e.Step + 1 >= step_;  // the last step or, for a repeat, this one
        e.Step = step_;
        return before;
      }
      if (e.Key == 0) {
        e = {key, step_};
        ++used_;
        return false;
      }
    }
  }

 private:
  struct Entry {
    uint64_t Key = 0;  // 0 = empty
    uint32_t Step = 0;
  };

  size_t Slot(uint64_t key) const {
    // Fibonacci hashing: the registrations come in runs; the top bits of the product do not.
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  void Rebuild();

  std::vector<Entry> entries_;  // the size is a power of two
  std::vector<Entry> spare_;
  size_t used_ = 0;  // occupied entries, stale ones included
  uint32_t step_ = 1;
  int shift_ = 64;  // 64 - log2(entries_.size())
};

}  // namespace engine
