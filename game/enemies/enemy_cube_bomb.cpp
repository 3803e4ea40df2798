/*
 * Spreads a broken bomb's blast to the neighbouring cells, then plays the burst and a strong
 * vibration. Cubes broken here go through DestroyCube, so another bomb among them runs its own
 * OnBroken before this loop moves on. The recursion ends because DestroyCube marks a cube as
 * destroyed before raising its event.
 */
#include "game/enemies/enemy_cube_bomb.h"

#include <cstdlib>

#include "engine/core/transform.h"
#include "game/audio/vibration_mgr.h"
#include "game/board/slot.h"
#include "game/board/slot_mgr.h"
#include "game/enemies/enemy_cube.h"
#include "game/units/input_mgr.h"
#include "game/enemies/enemy_cube_armor.h"
#include "game/enemies/enemy_effects.h"
#include "game/pools/pool_names.h"

namespace game {

std::vector<engine::Ref<Slot>> EnemyCubeBomb::Surroundings(const Slot& centre) {
  std::vector<engine::Ref<Slot>> cells;
  const SlotMgr* board = SlotMgr::Instance();
  if (!board) return cells;
  for (const engine::Ref<Slot>& ref : board->Slots) {
    const Slot* slot = ref.Get();
    if (!slot || slot == &centre) continue;
    // Diagonals count: a centre at X 3, Y 3 keeps X 2 to 4 and Y 2 to 4.
    if (std::abs(slot->X - centre.X) <= 1 && std::abs(slot->Y - centre.Y) <= 1) cells.push_back(ref);
  }
  return cells;
}

void EnemyCubeBomb::OnBroken(EnemyCube& bomb) {
  InputMgr::AddInputBlockingEvent(kHoldSeconds);
  // The bomb still stands in its slot here: a neighbouring bomb that explodes in turn finds
  // it again and breaking it twice does nothing.
  if (const Slot* centre = bomb.ConnectedSlot.Get()) {
    for (const engine::Ref<Slot>& ref : Surroundings(*centre)) {
      const Slot* slot = ref.Get();
      EnemyCube* cube = slot ? slot->OccupyingEnemyCube.Get() : nullptr;
      // TryStrip changes the armour as it tests, so call it once per cube; true means the shell
      // absorbed this blast.
      if (!cube || EnemyCubeArmor::TryStrip(*cube)) continue;
      cube->DestroyCube(true);
    }
  }
  EnemyEffects::PlayBurst(PoolNames::BombExplosion, bomb.GetTransform().Position() + glm::vec3(0.0f, 2.0f, 0.0f),
                          {-90.0f, 0.0f, 0.0f});
  VibrationMgr::VibrateTransient(1.0f, 1.0f);
}

}  // namespace game
