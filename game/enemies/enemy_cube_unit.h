#pragma once
// EnemyCubeUnit: a soldier of the evil cube, walking down its lane towards the player's rows.
// It cancels the first player unit it meets (both leave play), stops at a player cube it runs
// into (the cube is not harmed), and otherwise gives up at the first player row. Pooled as
// "EnemyUnit" with a ManualPoolable; leaving play counts it off with the player's units, which
// is why a turn with enemy units can end while player units still march (they still hit and
// pay).

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/pools/manual_poolable.h"
#include "game/units/unit_state.h"

namespace engine {
class Collider;
}

namespace game {

class EnemyCubeUnit final : public engine::Component {
 public:
  // [SECTION] tuning
  // The physics layer of enemy units: they touch player units and player cubes only.
  static constexpr const char* kLayerName = "EnemyUnit";
  // World z of the first player row: an enemy unit that gets this far leaves by itself.
  static constexpr float kGiveUpZ = 2.0f;
  static constexpr float kFarAway = -999.0f;
  static constexpr float kHaptic = 0.8f;

  // [SECTION] template fields
  // World units per second.
  float Speed = 6.0f;

  // [SECTION] state
  UnitState State = UnitState::Inactive;
  glm::vec3 TargetPos{0.0f};
  // Game time before which no further splash sound plays, shared by every enemy unit.
  static inline float nextSplashSound = 0.0f;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Starts walking from where it was placed, straight towards the bottom of the board.
  void Initialize();
  // Out of play: counted off, back to the pool, a haptic and (throttled) a splash sound. An
  // enemy unit that has already left is left alone.
  void DestroyUnit();

 private:
  engine::Ref<ManualPoolable> _poolable;
};

}  // namespace game
