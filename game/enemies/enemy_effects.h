#pragma once
// EnemyEffects: the pooled effects the special enemy cubes set off when they break — a
// particle burst played where it is put, a rocket's fire trail sent along its line. Nothing
// happens (and nothing is reported beyond the pool's own line) when there is no game pool or
// it lacks the template.

#include <string_view>

#include <glm/vec3.hpp>

namespace game {

class EnemyEffects {
 public:
  EnemyEffects() = delete;

  // Takes `poolName` from the game pool, puts it at `position` turned by `eulerDegrees` and
  // plays its particles, children included.
  static void PlayBurst(std::string_view poolName, glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f));
  // A "FireTrail" from `start` to (targetX, start's height, targetZ).
  static void LaunchFireTrail(glm::vec3 start, float targetX, float targetZ);
};

}  // namespace game
