/*
 * Spawns a pooled effect by name and starts it at a point, doing nothing visible to the caller
 * when the pool, the copy or the expected component is missing.
 */
#include "game/enemies/destruction_effects.h"

#include "game/enemies/coin_popup.h"
#include "game/enemies/fractured_cube.h"
#include "game/pools/game_pool.h"
#include "game/pools/pool_names.h"

namespace game {

void DestructionEffects::Fragments(std::string_view templateName, glm::vec3 where) {
  GamePool* pool = GamePool::Instance();
  engine::GameObject* copy = pool ? pool->Spawn(templateName) : nullptr;
  // Spawn is given only the name, so this call is what passes the place on.
  if (auto* fragments = copy ? copy->GetComponent<FracturedCube>() : nullptr) fragments->StartAnimation(where);
}

void DestructionEffects::CoinPopupAt(glm::vec3 where) {
  GamePool* pool = GamePool::Instance();
  engine::GameObject* copy = pool ? pool->Spawn(PoolNames::CoinPopup) : nullptr;
  if (auto* popup = copy ? copy->GetComponent<CoinPopup>() : nullptr) popup->Initialize(where);
}

}  // namespace game
