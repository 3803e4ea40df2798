#pragma once
// UnitTemplates: the pooled templates of the units and of what they leave behind — the unit
// itself, its hit splat, the coin pop-up, and the fragments of broken cubes and boxes — all in
// the game pool's folder, and the physics layers they live on.

#include "engine/core/templates.h"

namespace game {

class UnitTemplates {
 public:
  // The layer fragments fly on: they fall onto the board and touch nothing else.
  static constexpr const char* kFragmentLayer = "Fragment";

  static void Register(engine::Templates& templates);
  // Units never touch each other, nor fragments; fragments do not touch each other either.
  static void SetUpLayerCollisions();
};

}  // namespace game
