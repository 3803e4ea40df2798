#pragma once
// GamePool: the board's pool of short-lived objects — units, splats, coin pop-ups, fragments,
// explosions, flying cubes — lent out by template name and given back when done.

#include "game/pools/pool_singleton.h"

namespace game {

class GamePool final : public PoolSingleton<GamePool, PoolKind::Game> {
 public:
  static constexpr const char* TARGET_DIR = "GamePoolPrefabs";
};

}  // namespace game
