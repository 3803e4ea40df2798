#include "game/pools/game_pool.h"

namespace game {

engine::GameObject* GamePool::Spawn(std::string_view /*templateName*/) {
  // The pool has no entries until it is filled from its folder, and a name without an entry
  // gives no copy.
  return nullptr;
}

}  // namespace game
