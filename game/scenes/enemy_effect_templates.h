#pragma once
// EnemyEffectTemplates: the pooled effects of the special enemy cubes, registered by name and
// listed in the game pool's folder: the rockets' fire trail ("FireTrail") and the golden cube
// a present box sends to every merge cube ("GoldenCubePoolable").

#include "engine/core/templates.h"

namespace game {

class EnemyEffectTemplates {
 public:
  static void Register(engine::Templates& templates);
};

}  // namespace game
