#pragma once
// GamePool: the board's pool of short-lived objects (effects, units), lent out by template
// name and given back when done.

#include <string_view>

#include "engine/core/game_object.h"
#include "game/util/scene_singleton.h"

namespace game {

class GamePool final : public SceneSingleton<GamePool> {
 public:
  static constexpr const char* TARGET_DIR = "GamePoolPrefabs";

  // A free copy of the named template, switched on; none for a name the pool has no entry for.
  engine::GameObject* Spawn(std::string_view templateName);
};

}  // namespace game
