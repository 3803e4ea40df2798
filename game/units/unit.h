#pragma once
// Unit: one little soldier sent up its lane by a player cube. It walks straight along world +z
// until something takes it out of play: an enemy cube or a wooden box it touches (each takes
// one hit for it and leaves a splat), an enemy unit, or the far end of the board, where it
// turns into one coin. Units are pooled ("Unit" in the game pool): leaving play is going back.
//
// Its kind shows in its material: golden when sent by the rage meter's second attack, pink on
// a bonus level, the player's colour otherwise. The materials are the shared ones of Const, so
// every unit of a kind draws in one instanced batch.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "game/pools/manual_poolable.h"
#include "game/units/unit_state.h"

namespace engine {
class Transform;
}

namespace game {

class Unit final : public engine::Component {
 public:
  // [SECTION] tuning
  // The physics layer units are on; units never touch each other.
  static constexpr const char* kLayerName = "Unit";
  // World z of the far end of a board: slots are 2 apart along z.
  static constexpr float kSlotSpacing = 2.0f;
  static constexpr float kFarAway = 999.0f;
  static constexpr float kCoinHaptic = 0.8f;
  // At most one splash sound per this many seconds, however many units leave.
  // A splat is left this far behind the unit, where it hit.
  static constexpr float kSplatBehind = 0.35f;

  // [SECTION] template fields
  // World units per second.
  float Speed = 8.0f;
  engine::Ref<engine::MeshRenderer> Renderer;

  // [SECTION] state
  UnitState State = UnitState::Inactive;
  // Kept from the authored unit; the walk does not use it.
  float _flightDuration = 0.75f;
  glm::vec3 StartPos{0.0f};
  glm::vec3 TargetPos{0.0f};
  bool IsGoldenUnit = false;
  bool IsPinkUnit = false;
  // World z at which the unit has crossed the board.
  float zEndPos = 0.0f;
  // Game time before which no further splash sound plays, shared by every unit.
  static inline float nextSplashSound = 0.0f;

  void Awake() override;
  // Walks while Moving; past zEndPos it pays its coin and leaves.
  void Update() override;

  // Launches the unit from startPos, straight ahead along world z.
  void Initialize(glm::vec3 startPos, bool IsDoubleAttack);
  // Out of play: counted off, back to the pool, and a splash sound unless one played less than
  // a tenth of a second ago. A unit that has already left is left alone, so that two things it
  // touched in the same step cannot count it off twice.
  void DestroyUnit();
  // A splash mark where the unit hit, in the unit's colour.
  void SpawnSplat();
  // The far end of the lane: a coin pop-up, one coin earned, a haptic, and out of play. What
  // the unit does when it walks past zEndPos, and what a LaneEndTrigger does to it.
  void ReachLaneEnd();

  // The splat colour of this unit's kind: 2 pink, 1 golden, 0 the player's blue.
  int SplatColorId() const;

 private:
  void PlaySplashSound();

  engine::Ref<engine::Transform> _transform;
  engine::Ref<ManualPoolable> _poolable;
};

}  // namespace game
