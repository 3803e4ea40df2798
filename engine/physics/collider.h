#pragma once
// Collider: the base of every physics volume. A collider takes part in the physics world
// while it is enabled on an active object: it registers in OnEnable and leaves in OnDisable
// (which also runs before OnDestroy), so the world never holds a collider that is gone.
// Its layer is its GameObject's layer; its body is the nearest Rigidbody on its own object or
// on a parent.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/physics/bounds.h"
#include "engine/physics/shape_queries.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class Transform;

class Collider : public Component {
 public:
  // A trigger reports contacts and never pushes anything.
  bool IsTrigger = false;

  int Layer() const;
  // Looked up now (the physics world keeps its own cached copy between steps).
  Rigidbody* AttachedRigidbody() const;
  // World-space box around the volume, from the transform as it is now.
  Bounds WorldBounds() const { return ComputeWorldShape().AxisBounds(); }
  virtual WorldShape ComputeWorldShape() const = 0;

  // The next physics step sees no motion since the last one: for a collider that was
  // placed somewhere new, not moved there, so that its jump is not swept for contacts.
  void ResetMotion() { hasPrevious_ = false; }

  void OnEnable() final;
  void OnDisable() final;
  ~Collider() override;

 protected:
  explicit Collider(WorldShape::Kind kind) : kind_(kind) {}

 private:
  friend class PhysicsWorld;

  const WorldShape::Kind kind_;  // which of the two final collider classes this is

  // [SECTION] owned by the PhysicsWorld while registered; what its step reads comes first
  bool hasPrevious_ = false;  // the last step left it somewhere (its kept shape says where)
  // The body it moves with. Never dangles: a body that leaves the world clears this on every
  // collider it carries (Rigidbody::carried_).
  Rigidbody* body_ = nullptr;
  const Transform* bodyResolvedUnder_ = nullptr;  // the parent when body_ was looked up
  PhysicsWorld* world_ = nullptr;
  uint32_t denseIndex_ = 0;
  uint32_t registration_ = 0;  // new on every registration: pairs from before never match again
};

}  // namespace engine
