/*
 * Replays a shatter on a fixed set of fragments that is reset rather than rebuilt. Awake takes a
 * snapshot of the fragments' local positions, and each StartAnimation moves the whole object
 * first, then restores, pushes and shrinks the fragments one by one from that snapshot.
 */
#include "game/enemies/fractured_cube.h"

#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/util/const.h"

namespace game {
namespace {

// A fragment this close to the centre has no direction to fly in.
constexpr float kNoDirection = 1e-6f;

}  // namespace

void FracturedCube::Awake() {
  _positions.clear();
  _positions.reserve(Parts.size());
  // An empty reference still gets an entry, so that _positions keeps the same indices as Parts.
  for (const engine::Ref<engine::GameObject>& part : Parts)
    _positions.push_back(part ? part->GetTransform().LocalPosition() : glm::vec3(0.0f));
}

void FracturedCube::StartAnimation(glm::vec3 startPos) {
  GetTransform().SetPosition(startPos);
  for (size_t i = 0; i < Parts.size() && i < _positions.size(); ++i) Burst(i);
}

void FracturedCube::Burst(size_t index) {
  engine::GameObject* part = Parts[index].Get();
  if (!part) return;
  engine::Transform& transform = part->GetTransform();
  transform.SetLocalPosition(_positions[index]);
  transform.SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  transform.SetLocalScale(glm::vec3(1.0f));

  // Measured after the fragment is back in place, so the direction comes from the template's
  // layout and not from where the last burst left it.
  const glm::vec3 away = transform.Position() - GetTransform().Position();
  const float length = glm::length(away);
  const glm::vec3 direction = length > kNoDirection ? away / length : glm::vec3(0.0f);
  if (engine::Rigidbody* body = index < PartsRBs.size() ? PartsRBs[index].Get() : nullptr) {
    // Motion left from an earlier burst is cleared first, since the push below adds to the current
    // velocity.
    body->Velocity = glm::vec3(0.0f);
    body->AngularVelocity = glm::vec3(0.0f);
    body->AddForce(direction * Force, engine::ForceMode::VelocityChange);
    body->AddTorque({static_cast<float>(engine::Random::Range(kTiltTorqueMin, kTiltTorqueMax)),
                     static_cast<float>(engine::Random::Range(kTiltTorqueMin, kTiltTorqueMax)),
                     static_cast<float>(engine::Random::Range(kSpinTorqueMin, kSpinTorqueMax))});
  }
  if (ObjectScaler* scaler = index < PartsScalers.size() ? PartsScalers[index].Get() : nullptr)
    scaler->ScaleTo(glm::vec3(0.0f), Const::Curves().scaleEaseOut, kShrinkSeconds);
}

}  // namespace game
