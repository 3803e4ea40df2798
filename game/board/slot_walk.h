#pragma once
// SlotWalk: the live slots of the board's list, optionally of one row, walked in place without
// building a list (the turn asks these questions every frame of a drag). Its iterators skip
// slots that are gone. Written by hand rather than as a std::views pipeline, which not every
// compiler we build with (clang 14 with libstdc++ 12, the fuzzing build) accepts.

#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/core/ref.h"

namespace game {

class Slot;

class SlotWalk {
 public:
  static constexpr int32_t kAnyRow = INT32_MIN;

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Slot*;
    using difference_type = std::ptrdiff_t;
    using pointer = Slot**;
    using reference = Slot*;

    Iterator() = default;
    Iterator(const engine::Ref<Slot>* at, const engine::Ref<Slot>* end, int32_t row) : at_(at), end_(end), row_(row) {
      SkipToLive();
    }
    Slot* operator*() const { return at_->Get(); }
    Iterator& operator++() {
      ++at_;
      SkipToLive();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    void SkipToLive();

    const engine::Ref<Slot>* at_ = nullptr;
    const engine::Ref<Slot>* end_ = nullptr;
    int32_t row_ = kAnyRow;
  };

  explicit SlotWalk(const std::vector<engine::Ref<Slot>>& slots, int32_t row = kAnyRow)
      : first_(slots.data()), last_(slots.data() + slots.size()), row_(row) {}

  Iterator begin() const { return {first_, last_, row_}; }
  Iterator end() const { return {last_, last_, row_}; }
  bool empty() const { return begin() == end(); }

 private:
  const engine::Ref<Slot>* first_;
  const engine::Ref<Slot>* last_;
  int32_t row_;
};

}  // namespace game
