/*
 * Forwards a collider's changes to the physics world it is registered with; world_ is null before
 * Register and after Unregister, and then nothing is forwarded.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

int Collider::Layer() const { return GetGameObject().Layer(); }

Rigidbody* Collider::AttachedRigidbody() const {
  // Starts at the collider's own object, so its own body wins over a parent's; a disabled body is
  // passed over and the search goes on upwards.
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (Rigidbody* b = t->GetGameObject().GetComponent<Rigidbody>(); b && b->IsActiveAndEnabled()) return b;
  return nullptr;
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == trigger_) return;
  // Stored before the call, because TriggerChanged reads the flag back from the collider.
  trigger_ = trigger;
  if (world_) world_->TriggerChanged(*this);
}

void Collider::ResetMotion() {
  // The next refresh then takes the body's step displacement as motion, or zero without a body.
  if (world_) world_->ResetMotion(*this);
}

void Collider::ShapeFieldsChanged() {
  if (world_) world_->ShapeFieldsChanged(*this);
}

void Collider::OnLayerChanged() {
  if (world_) world_->LayerChanged(*this);
}

void Collider::OnMarkedForDestruction() {
  if (world_) world_->MarkedForDestruction(*this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(*this)) world->Register(*this);
}

void Collider::OnDisable() {
  // Unregister clears world_, so the destructor does not unregister a second time.
  if (world_) world_->Unregister(*this);
}

// OnDisable always comes first; this only guards a collider torn down some other way.
Collider::~Collider() {
  if (world_) world_->Unregister(*this);
}

}  // namespace engine
