/*
 * Turns forces and torques into pending accelerations or immediate velocity changes, and keeps the
 * body registered with its physics world while enabled. Whatever needs integrating is announced
 * through NeedsStep, since the world walks only listed bodies.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/physics_world.h"

namespace engine {

// Zero, negative and NaN masses all fail the comparison and give 1e-7, so divisions stay finite
// for ordinary forces.
float Rigidbody::SafeMass() const { return Mass > 1e-7f ? Mass : 1e-7f; }

// A unit cube's moment about any axis through its centre is m/6.
float Rigidbody::Inertia() const { return inertia_ > 0.f ? inertia_ : SafeMass() / 6.f; }

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  switch (mode) {
    // Accumulates across calls: with mass 2, a force of 10 adds 5.
    case ForceMode::Force: acceleration_ += force / SafeMass(); break;
    case ForceMode::Acceleration: acceleration_ += force; break;
    case ForceMode::Impulse: Velocity += force / SafeMass(); break;
    case ForceMode::VelocityChange: Velocity += force; break;
  }
  stepState_ = true;
  NeedsStep();
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: angularAcceleration_ += torque / Inertia(); break;
    case ForceMode::Acceleration: angularAcceleration_ += torque; break;
    case ForceMode::Impulse: AngularVelocity += torque / Inertia(); break;
    case ForceMode::VelocityChange: AngularVelocity += torque; break;
  }
  stepState_ = true;
  NeedsStep();
}

void Rigidbody::SetKinematic(bool kinematic) {
  kinematic_ = kinematic;
  if (!kinematic) NeedsStep();
}

void Rigidbody::NeedsStep() {
  // Without a world nothing is listed, but the changed values stay on the body.
  if (world_) world_->NeedsStep(*this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(*this)) world->Register(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Unregister(*this);
}

Rigidbody::~Rigidbody() {
  // The world holds raw pointers, so a body must not die registered.
  if (world_) world_->Unregister(*this);
}

}  // namespace engine
