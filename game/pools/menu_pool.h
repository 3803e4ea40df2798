#pragma once
// MenuPool: the interface overlay's pool (coin bursts flying to the counter). Its free copies
// wait switched off under the pool's own object; a copy that is out is a root object, free to
// be placed on whichever canvas shows it.

#include "game/pools/pool_singleton.h"

namespace game {

class MenuPool final : public PoolSingleton<MenuPool, PoolKind::Menu> {
 public:
  static constexpr const char* TARGET_DIR = "MenuPoolPrefabs";
};

}  // namespace game
