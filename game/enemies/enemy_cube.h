#pragma once
// EnemyCube: the component every enemy cube carries — its lives, its slot, its neighbours,
// the hits it takes with their feedback, and its one way off the board, DestroyCube. A cube
// broken by the player (killed) counts toward the level's broken cubes, pays one coin and
// plays the break sound; one cleared without reward pays nothing.
//
// The special kinds and the looks are separate components on the same object that listen to
// the instance events below. Their order within a hit: HitWithDamageEvent, then HitEvent,
// both before any life is taken (the armour relies on that: it can let this very hit through).
//
// A unit that touches the cube leaves its splat, takes one life (Damage(1)) and leaves play, in
// that order: every unit removes exactly one life.

#include <cstdint>

#include "engine/core/notification.h"
#include "engine/core/ref.h"
#include "game/board/base_cube.h"

namespace engine {
class Collider;
class Transform;
}

namespace game {

class ObjectScaler;
class Slot;

class EnemyCube final : public BaseCube {
 public:
  // The physics layer of the cube's trigger volume, which the units touch.
  static constexpr const char* kLayerName = "EnemyCube";

  // [SECTION] tuning of the hit punch
  static constexpr float kPunchScale = 1.15f;
  static constexpr float kPunchInSeconds = 0.08f;
  static constexpr float kPunchOutSeconds = 0.07f;
  static constexpr float kHitHaptic = 0.4f;

  // [SECTION] events
  // Raised for every enemy cube destroyed, killed or not, before its object goes.
  static inline engine::Notification<EnemyCube*> CubeDestroyedEvent;
  // Raised first thing when this cube is destroyed, with `killed`.
  engine::Notification<bool> BeforeCubeDestroyedEvent;
  // Raised at the end of Initialize.
  engine::Notification<> AfterInitializeEvent;
  // Raised first thing in Damage, with the amount, before any life is taken.
  engine::Notification<int32_t> HitWithDamageEvent;
  // Raised right after HitWithDamageEvent, also before any life is taken.
  engine::Notification<> HitEvent;

  // [SECTION] template fields
  // The child that carries the visible body; its scale tells how tall the cube stands.
  engine::Ref<engine::Transform> ScalingWrapper;

  // [SECTION] state
  // The largest life of the row the cube came in with; looks scale against it.
  int32_t MaxLife = 0;
  // The enemy cubes that stood beside it when it was initialised, linked both ways.
  engine::Ref<EnemyCube> LeftNeighbor;
  engine::Ref<EnemyCube> RightNeighbor;
  engine::Ref<EnemyCube> TopNeighbor;
  engine::Ref<EnemyCube> BottomNeighbor;
  // While false, hits play their feedback and raise their events but take no life.
  bool CanBeDamaged = true;
  engine::Ref<Slot> ConnectedSlot;

  int32_t Life() const { return life_; }

  void Awake() override;

  // After the cube has been connected to its slot: lives, neighbour links, AfterInitializeEvent.
  void Initialize(int32_t currentLife, int32_t maxValue);
  // One hit: events, punch, haptic, then the lives (when it can be damaged).
  void Damage(int32_t amount);
  void OnTriggerEnter(engine::Collider& other) override;
  // Once per cube; later calls do nothing.
  void DestroyCube(bool killed);

 private:
  void LinkNeighbours();
  void Punch();

  engine::Ref<ObjectScaler> _punchScaler;
  int32_t life_ = 0;
  bool _isDestroyed = false;
};

}  // namespace game
