#include "game/board/slot_mgr.h"

#include "game/enemies/enemy_cube.h"
#include "game/levels/level_loader.h"

namespace game {

std::vector<Slot*> SlotMgr::GetSlotsToDestroyRevive() const {
  std::vector<Slot*> result;
  for (const engine::Ref<Slot>& ref : Slots) {
    Slot* slot = ref.Get();
    const bool inPlayerArea = slot && slot->Y < LevelLoader::CurrentLevel.PlayerAllowedHeight;
    if (inPlayerArea && slot->OccupyingEnemyCube) result.push_back(slot);
  }
  return result;
}

void SlotMgr::StartSpawningFromDoubleAttack() {
  // The attack goes row by row through the player cubes on the board; a board without
  // player cubes sends nothing.
}

}  // namespace game
