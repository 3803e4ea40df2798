#pragma once
// Collider: the base of every physics volume. A collider takes part in the physics world
// while it is enabled on an active object: it registers in OnEnable and leaves in OnDisable
// (which also runs before OnDestroy), so the world never holds a collider that is gone.
// Its layer is its GameObject's layer; its body is the nearest Rigidbody on its own object or
// on a parent. What the physics step reads of it (the trigger flag, the shape's fields, the
// layer, whether it is being destroyed) is handed to the physics world as it changes, so
// that a step over thousands of units reads their transforms and its own arrays only:
// that is why these are set through setters.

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
  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);

  int Layer() const;
  // Looked up now (the physics world keeps its own cached copy between steps).
  Rigidbody* AttachedRigidbody() const;
  // World-space box around the volume, from the transform as it is now.
  Bounds WorldBounds() const { return ComputeWorldShape().AxisBounds(); }
  virtual WorldShape ComputeWorldShape() const = 0;

  // The next physics step sees no motion since the last one: for a collider that was
  // placed somewhere new, not moved there, so that its jump is not swept for contacts.
  void ResetMotion();

  void OnEnable() final;
  void OnDisable() final;
  ~Collider() override;

 protected:
  explicit Collider(WorldShape::Kind kind) : kind_(kind) {}
  // The final classes call this when a field of their shape changed.
  void ShapeFieldsChanged();
  void OnLayerChanged() final;
  void OnMarkedForDestruction() final;

 private:
  friend class PhysicsWorld;

  const WorldShape::Kind kind_;  // which of the two final collider classes this is
  bool trigger_ = false;

  // [SECTION] owned by the PhysicsWorld while registered
  // The body it moves with. Never dangles: a body that leaves the world clears this on every
  // collider it carries (Rigidbody::carried_).
  Rigidbody* body_ = nullptr;
  const Transform* bodyResolvedUnder_ = nullptr;  // the parent when body_ was looked up
  PhysicsWorld* world_ = nullptr;
  uint32_t denseIndex_ = 0;
  uint32_t registration_ = 0;  // new on every registration: pairs from before never match again
};

}  // namespace engine
