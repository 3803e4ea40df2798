#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

int Collider::Layer() const { return GetGameObject().Layer(); }

Rigidbody* Collider::AttachedRigidbody() const {
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (Rigidbody* b = t->GetGameObject().GetComponent<Rigidbody>(); b && b->IsActiveAndEnabled()) return b;
  return nullptr;
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(*this)) world->Register(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Unregister(*this);
}

// OnDisable always comes first; this only guards a collider torn down some other way.
Collider::~Collider() {
  if (world_) world_->Unregister(*this);
}

}  // namespace engine
