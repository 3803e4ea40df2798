// The rocket cubes' sweeps: a blast that runs along a row or a column one slot at a time,
// breaking the enemy cubes it meets and stripping armour whole. They run on the game manager
// rather than on the rocket, which is gone by the end of the frame it broke in.

#include <utility>

#include "engine/core/game_object.h"
#include "game/audio/vibration_mgr.h"
#include "game/board/slot.h"
#include "game/board/slot_mgr.h"
#include "game/enemies/enemy_cube.h"
#include "game/enemies/enemy_cube_armor.h"
#include "game/gameflow/g_mgr.h"

namespace game {
namespace {

std::vector<engine::Ref<Slot>> Refs(const std::vector<Slot*>& slots) {
  std::vector<engine::Ref<Slot>> refs;
  refs.reserve(slots.size());
  for (Slot* slot : slots) refs.emplace_back(slot);
  return refs;
}

// What the sweep does to one slot: nothing when it is empty; a shell with armour left takes
// the blast and loses all of it; anything else breaks. The rocket's own slot comes first,
// while the rocket is still being destroyed in it: it buzzes, and breaking it again does
// nothing.
void BlastSlot(const Slot& slot) {
  EnemyCube* cube = slot.OccupyingEnemyCube.Get();
  if (!cube) return;
  if (EnemyCubeArmor::TryStrip(*cube)) return;
  VibrationMgr::VibrateTransient(GMgr::kBlastHaptic, GMgr::kBlastHaptic);
  cube->DestroyCube(true);
}

}  // namespace

engine::Routine GMgr::DestroyCubesToTheLeft(const EnemyCube& firstCube) const { return SweepRow(firstCube, -1); }
engine::Routine GMgr::DestroyCubesToTheRight(const EnemyCube& firstCube) const { return SweepRow(firstCube, 1); }
engine::Routine GMgr::DestroyCubesAbove(const EnemyCube& firstCube) const { return SweepColumn(firstCube, 1); }
engine::Routine GMgr::DestroyCubesBelow(const EnemyCube& firstCube) const { return SweepColumn(firstCube, -1); }

// The grid lists its slots row by row with X rising, so a slot's index on its row is its X
// and on its column its Y.
engine::Routine GMgr::SweepRow(const EnemyCube& firstCube, int32_t step) {
  const Slot* slot = firstCube.ConnectedSlot.Get();
  const SlotMgr* board = SlotMgr::Instance();
  if (!slot || !board) return SweepLine({}, 0, step);
  return SweepLine(Refs(board->GetRow(slot->Y)), slot->X, step);
}

engine::Routine GMgr::SweepColumn(const EnemyCube& firstCube, int32_t step) {
  const Slot* slot = firstCube.ConnectedSlot.Get();
  const SlotMgr* board = SlotMgr::Instance();
  if (!slot || !board) return SweepLine({}, 0, step);
  return SweepLine(Refs(board->GetColumn(slot->X)), slot->Y, step);
}

// A slot that has gone since (a level loaded mid-sweep) is skipped like an empty one.
engine::Routine GMgr::SweepLine(std::vector<engine::Ref<Slot>> line, int32_t start, int32_t step) {
  const auto count = static_cast<int32_t>(line.size());
  for (int32_t index = start; index >= 0 && index < count; index += step) {
    if (const Slot* slot = line[static_cast<size_t>(index)].Get()) BlastSlot(*slot);
    co_await engine::WaitForSeconds{kBlastStepSeconds};
  }
}

}  // namespace game
