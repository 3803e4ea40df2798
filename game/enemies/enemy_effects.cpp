/*
 * Stateless helpers that take a copy from the game pool and start the one component that brings it
 * to life; neither keeps hold of the copy afterwards.
 */
#include "game/enemies/enemy_effects.h"

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "game/enemies/bomb_line_trail.h"
#include "game/pools/game_pool.h"
#include "game/pools/pool_names.h"

namespace game {

void EnemyEffects::PlayBurst(std::string_view poolName, glm::vec3 position, glm::vec3 eulerDegrees) {
  GamePool* pool = GamePool::Instance();
  engine::GameObject* burst = pool ? pool->Spawn(poolName, position, eulerDegrees) : nullptr;
  // A missing pool and a failed spawn both arrive here as null, so one test covers them.
  if (!burst) return;
  if (auto* particles = burst->GetComponent<engine::ParticleSystem>()) particles->Play(true);
}

void EnemyEffects::LaunchFireTrail(glm::vec3 start, float targetX, float targetZ) {
  GamePool* pool = GamePool::Instance();
  engine::GameObject* copy = pool ? pool->Spawn(PoolNames::FireTrail, start, glm::vec3(0.0f)) : nullptr;
  if (!copy) return;
  if (auto* trail = copy->GetComponent<BombLineTrail>()) trail->Initialize(start, targetX, targetZ);
}

}  // namespace game
