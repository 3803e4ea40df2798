#pragma once
// Splat: the splash a unit leaves where it hit an enemy cube or a wooden box, in the unit's
// colour. A pooled effect ("Splat" in the game pool) that goes back by its own lifetime.

#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "game/pools/poolable_object.h"

namespace game {

class Splat final : public PoolableObject {
 public:
  // [SECTION] colour ids
  static constexpr int kBlue = 0;
  static constexpr int kGold = 1;
  static constexpr int kPink = 2;
  static constexpr int kRed = 3;

  // [SECTION] template fields
  // Seconds out of the pool.
  float LifeTime = 5.0f;
  engine::Ref<engine::ParticleSystem> Particles;

  void OnSpawned() override;
  void Update() override;

  // Plays the splash in colour colorId (see the ids above); any other id keeps the
  // template's own colour.
  void Initialize(int colorId);

 private:
  // The game time after which the splat goes back.
  float timer = 0.0f;
};

}  // namespace game
