#pragma once
// PoolTemplates: the templates of the pools' resource folders ("GamePoolPrefabs",
// "MenuPoolPrefabs"), registered with the engine by name and listed in their folder. Every one
// carries a PoolableObject (the pools find their templates through it) and its poolCount says
// how many copies the pool makes when the scene opens.

#include "engine/core/templates.h"

namespace game {

class PoolTemplates {
 public:
  static void Register(engine::Templates& templates);
};

}  // namespace game
