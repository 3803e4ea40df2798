/*
 * Plays the coin blast and adds the extra coins to the round's money. This runs before DestroyCube
 * adds its own coin, so both amounts accumulate.
 */
#include "game/enemies/enemy_cube_golden.h"

#include "engine/core/transform.h"
#include "game/enemies/enemy_cube.h"
#include "game/enemies/enemy_effects.h"
#include "game/gameflow/g_mgr.h"
#include "game/pools/pool_names.h"

namespace game {

void EnemyCubeGolden::OnBroken(EnemyCube& cube) {
  EnemyEffects::PlayBurst(PoolNames::GoldCoinBlast, cube.GetTransform().Position() + glm::vec3(0.0f, kBlastHeight, 0.0f));
  GMgr::SetMoneyEarnedThisRound(GMgr::MoneyEarnedThisRound() + kExtraCoins);
}

}  // namespace game
