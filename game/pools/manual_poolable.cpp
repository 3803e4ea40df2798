/*
 * Hands the copy back to the game pool, if there is one.
 */
#include "game/pools/manual_poolable.h"

#include "game/pools/game_pool.h"

namespace game {

void ManualPoolable::Despawn() {
  if (GamePool* pool = GamePool::Instance()) pool->Despawn(GetGameObject());
}

}  // namespace game
