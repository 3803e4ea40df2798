#pragma once
// SlotMgr: the board's grid of slots and the questions and turn operations on it. Slots are
// listed row by row from row 0, each row by rising X.

#include <vector>

#include "engine/core/ref.h"
#include "game/board/slot.h"
#include "game/util/scene_singleton.h"

namespace game {

class SlotMgr : public SceneSingleton<SlotMgr> {
 public:
  std::vector<engine::Ref<Slot>> Slots;

  ~SlotMgr() override = default;

  // The slots of the player area (rows 0 to PlayerAllowedHeight - 1), row by row, that hold
  // an enemy cube: what a revive clears.
  std::vector<Slot*> GetSlotsToDestroyRevive() const;

  // The rage meter's second attack: every player cube on the board sends its units again.
  // Virtual so that a test can stand in for the board and watch when the attack comes.
  virtual void StartSpawningFromDoubleAttack();
};

}  // namespace game
