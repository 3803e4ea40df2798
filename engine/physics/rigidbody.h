#pragma once
// Rigidbody: makes an object (and the colliders on it and under it) a physics body.
// A dynamic body is moved by the physics step: gravity, forces, drag, then semi-implicit Euler
// (velocity first, then position with the new velocity), and is pushed out of solid colliders.
// A kinematic body is moved by game code through its transform; the step only uses it for
// contacts, and integrates it only in a step after a force was added to it (to drop it), so
// that thousands of marching units cost nothing there: whether a body is kinematic is set
// through SetKinematic, which the physics world hears of. Bodies register in OnEnable and
// leave in OnDisable, like colliders.
//
// Rotation is kept simple: one scalar moment of inertia (Inertia(), by default that of a unit
// cube of this mass) stands for the inertia tensor, which is plenty for fragments that tumble.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
  Force,           // mass-dependent, spread over the next step (newtons)
  Acceleration,    // mass-independent, spread over the next step
  Impulse,         // mass-dependent, at once
  VelocityChange,  // mass-independent, at once
};

class Rigidbody final : public Component {
 public:
  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  bool UseGravity = true;
  glm::vec3 Velocity{0.f};         // world units per second
  glm::vec3 AngularVelocity{0.f};  // radians per second about world axes
  float Drag = 0.f;                // fraction of the velocity lost per second
  float AngularDrag = 0.05f;
  float Mass = 1.f;
  float MaxAngularVelocity = 7.f;  // keeps a hard spin from turning into a blur

  // Impulse and VelocityChange change Velocity right away, so code that reads it back (or
  // clears it and pushes again in the same frame) sees what it did.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

  float Inertia() const;
  void SetInertia(float inertia) { inertia_ = inertia; }

  void OnEnable() override;
  void OnDisable() override;
  ~Rigidbody() override;

 private:
  friend class PhysicsWorld;

  float SafeMass() const;
  // Tells the physics world that the next step must integrate this body.
  void NeedsStep();

  glm::vec3 acceleration_{0.f};  // from Force and Acceleration, applied and cleared by the step
  glm::vec3 angularAcceleration_{0.f};
  float inertia_ = 0.f;  // 0: derived from the mass
  PhysicsWorld* world_ = nullptr;
  size_t denseIndex_ = 0;
  std::vector<Collider*> carried_;  // registered colliders whose body this is
  glm::vec3 stepDisplacement_{0.f};  // how far this step's integration moved it
  bool moved_ = false;               // pushed by a contact during this step
  bool kinematic_ = false;
  // Some of the step state above (forces, step displacement) may be non-zero.
  bool stepState_ = false;
  bool stepped_ = false;  // in the physics world's list of bodies its step integrates
};

}  // namespace engine
