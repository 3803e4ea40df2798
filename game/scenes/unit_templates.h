#pragma once
// UnitTemplates: the pooled templates of what units and broken cubes leave behind — the hit
// splat, the coin pop-up, and the fragments of broken cubes and boxes — all in the game pool's
// folder.

#include "engine/core/templates.h"

namespace game {

class UnitTemplates {
 public:
  // The layer fragments fly on: they fall onto the board and touch nothing else.
  static constexpr const char* kFragmentLayer = "Fragment";

  static void Register(engine::Templates& templates);
};

}  // namespace game
