/*
 * Sets a deadline when the copy is lent and returns it on the first update past that game time.
 */
#include "game/pools/generic_poolable.h"

#include "engine/runtime/time.h"
#include "game/pools/game_pool.h"

namespace game {

void GenericPoolable::OnSpawned() {
  PoolableObject::OnSpawned();
  timer = engine::Time::GameTime() + LifeTime;
}

void GenericPoolable::Update() {
  if (engine::Time::GameTime() <= timer) return;
  if (GamePool* pool = GamePool::Instance()) pool->Despawn(GetGameObject());
}

}  // namespace game
