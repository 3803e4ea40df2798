#pragma once
// SphereCollider: a ball, Center in the object's local space. Under a non-uniform scale the
// radius grows by the largest scale axis, so the ball always covers the scaled object.

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  glm::vec3 Center{0.f};
  float Radius = 0.5f;

  SphereCollider() : Collider(WorldShape::Kind::Sphere) {}

  WorldShape ComputeWorldShape() const override;
  // The world ball of a sphere with these fields on an object placed by t. Inline: the
  // physics world derives shapes by the thousand per step.
  static WorldShape WorldBall(const Transform& t, glm::vec3 center, float radius);
};

inline WorldShape SphereCollider::WorldBall(const Transform& t, glm::vec3 center, float radius) {
  glm::vec3 middle;
  glm::vec3 scale;
  if (!t.Parent()) {
    // Marching units are roots: read the local values directly instead of walking the chain.
    scale = t.LocalScale();
    middle = center == glm::vec3(0.f) ? t.LocalPosition() : t.LocalPosition() + t.LocalRotation() * (scale * center);
  } else {
    scale = t.LossyScale();
    middle = t.TransformPoint(center);
  }
  const float r = std::fabs(radius) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return {.ShapeKind = WorldShape::Kind::Sphere, .Center = middle, .Extents = glm::vec3(r), .Radius = r};
}

}  // namespace engine
