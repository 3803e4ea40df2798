#pragma once
// BombLineTrail: the fire trail a rocket cube sends along its line when it breaks (pooled as
// "FireTrail"). It flies from where it is put to its target at Speed (progress per second, so
// half a second at the default whatever the distance), leaving fire behind; on the first frame
// it is within 0.1 of the target its head goes out, and half a second later, once the last of
// its fire has died, it goes back to the pool.

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "game/pools/poolable_object.h"

namespace game {

class BombLineTrail final : public PoolableObject {
 public:
  static constexpr float kArrivalDistance = 0.1f;
  static constexpr float kReturnSeconds = 0.5f;

  // [SECTION] template fields
  float Speed = 2.0f;
  // The fire left behind (world space) and the bright head that flies.
  engine::Ref<engine::ParticleSystem> Trail;
  engine::Ref<engine::GameObject> Head;

  // From startPos to (targetX, startPos's height, targetZ).
  void Initialize(glm::vec3 startPos, float targetX, float targetZ);

  bool HasArrived() const { return arrived_; }

  void Update() override;
  void OnDespawned() override;

 private:
  void Arrive();

  float t = 0.0f;
  glm::vec3 startPosition{0.0f};
  glm::vec3 target{0.0f};
  bool flying_ = false;
  bool arrived_ = false;
  // The game time after which it goes back.
  float returnAt_ = 0.0f;
};

}  // namespace game
