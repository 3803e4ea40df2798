#include "game/enemies/enemy_cube.h"

#include "engine/runtime/scene_api.h"
#include "engine/runtime/tweens.h"
#include "game/board/slot.h"
#include "game/gameflow/g_mgr.h"

namespace game {

void EnemyCube::DestroyCube(bool killed) {
  if (_isDestroyed) return;
  _isDestroyed = true;
  BeforeCubeDestroyedEvent.Invoke(killed);
  // Whatever was moving the cube lands where it was going before the cube goes.
  engine::Tweens::Kill(GetTransform(), true);
  if (Slot* slot = ConnectedSlot.Get()) slot->OccupyingEnemyCube.Reset();
  if (killed) {
    if (GMgr* manager = GMgr::Instance()) manager->CubesBrokenThisRound += 1;
    GMgr::SetMoneyEarnedThisRound(GMgr::MoneyEarnedThisRound() + 1);
  }
  CubeDestroyedEvent.Invoke(this);
  engine::Destroy(GetGameObject());
}

}  // namespace game
