#pragma once
// ManualPoolable: a pooled copy that its owner gives back explicitly (units do, when they
// leave play).

#include "game/pools/poolable_object.h"

namespace game {

class ManualPoolable : public PoolableObject {
 public:
  void Despawn();
};

}  // namespace game
