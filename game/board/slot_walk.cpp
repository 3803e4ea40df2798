/*
 * Finds the iterator's next live matching slot, staying put if the current one qualifies.
 */
#include "game/board/slot_walk.h"

#include "game/board/slot.h"

namespace game {

void SlotWalk::Iterator::SkipToLive() {
  while (at_ != end_) {
    const Slot* slot = at_->Get();
    if (slot && (row_ == kAnyRow || slot->Y == row_)) return;
    ++at_;
  }
}

}  // namespace game
