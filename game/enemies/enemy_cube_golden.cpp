#include "game/enemies/enemy_cube_golden.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/enemies/enemy_cube.h"
#include "game/enemies/enemy_effects.h"
#include "game/gameflow/g_mgr.h"
#include "game/pools/pool_names.h"

namespace game {

void EnemyCubeGolden::Awake() {
  _enemyCube = GetGameObject().GetComponent<EnemyCube>();
  if (EnemyCube* cube = _enemyCube.Get()) cube->BeforeCubeDestroyedEvent.Add(this, &EnemyCubeGolden::OnCubeDestroyed);
}

void EnemyCubeGolden::OnDestroy() {
  if (EnemyCube* cube = _enemyCube.Get())
    cube->BeforeCubeDestroyedEvent.Remove(this, &EnemyCubeGolden::OnCubeDestroyed);
}

void EnemyCubeGolden::OnCubeDestroyed(bool killed) {
  if (!killed) return;
  EnemyEffects::PlayBurst(PoolNames::GoldCoinBlast, GetTransform().Position() + glm::vec3(0.0f, kBlastHeight, 0.0f));
  GMgr::SetMoneyEarnedThisRound(GMgr::MoneyEarnedThisRound() + kExtraCoins);
}

}  // namespace game
