#pragma once
// GenericPoolable: a pooled copy that goes back to the game pool by itself once its lifetime
// has run out, for effects nobody needs to return by hand.

#include "game/pools/poolable_object.h"

namespace game {

class GenericPoolable : public PoolableObject {
 public:
  float LifeTime = 5.0f;

  void OnSpawned() override;
  void Update() override;

 private:
  // The game time after which the copy goes back.
  float timer = 0.0f;
};

}  // namespace game
