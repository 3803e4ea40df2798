#include "engine/physics/pair_memory.h"

#include <algorithm>

namespace engine {

// Keeps the pairs of this step and the last (the only ones a lookup can still ask about)
// and sizes the table to four times their number, so that a sweep is rare.
void PairMemory::Rebuild() {
  size_t live = 0;
  for (const Entry& e : entries_)
    if (e.Key != 0 && e.Step + 1 >= step_) ++live;
  size_t size = 64;
  while (size < 4 * (live + 1)) size *= 2;
  if (spare_.size() != size) spare_.assign(size, Entry{});
  else std::fill(spare_.begin(), spare_.end(), Entry{});
  entries_.swap(spare_);
  shift_ = 64;
  for (size_t n = entries_.size(); n > 1; n >>= 1) --shift_;
  used_ = 0;
  const size_t mask = entries_.size() - 1;
  for (const Entry& old : spare_) {
    if (old.Key == 0 || old.Step + 1 < step_) continue;
    size_t i = Slot(old.Key);
    while (entries_[i].Key != 0) i = (i + 1) & mask;
    entries_[i] = old;
    ++used_;
  }
}

}  // namespace engine
