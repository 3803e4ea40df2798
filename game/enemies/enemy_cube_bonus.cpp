/*
 * Shows or hides the cube's decoration once, on Awake, depending on the level type.
 */
#include "game/enemies/enemy_cube_bonus.h"

#include "engine/core/game_object.h"
#include "game/gameflow/g_mgr.h"

namespace game {

void EnemyCubeBonus::Awake() {
  if (engine::GameObject* dress = Decoration.Get()) dress->SetActive(GMgr::IsBonusLevel());
}

}  // namespace game
