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
  SphereCollider() : Collider(WorldShape::Kind::Sphere) {}

  glm::vec3 Center() const { return center_; }
  void SetCenter(glm::vec3 center) {
    center_ = center;
    ShapeFieldsChanged();
  }
  float Radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    ShapeFieldsChanged();
  }

  WorldShape ComputeWorldShape() const override;
  // The world ball of a sphere with these fields on an object placed by t. Inline: the
  // physics world derives shapes by the thousand per step.
  static WorldShape WorldBall(const Transform& t, glm::vec3 center, float radius);
  // For a root t: where the ball's centre lies from its position, and the world radius. They
  // change only with its rotation and scale, so a marching unit keeps them while it walks.
  static glm::vec3 RootOffset(const Transform& t, glm::vec3 center);
  static float WorldRadius(glm::vec3 scale, float radius) {
    return std::fabs(radius) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  }

 private:
  glm::vec3 center_{0.f};
  float radius_ = 0.5f;
};

inline glm::vec3 SphereCollider::RootOffset(const Transform& t, glm::vec3 center) {
  if (center == glm::vec3(0.f)) return glm::vec3(0.f);
  // Units stand upright, their ball lifted off the ground: the offset needs no turning.
  const glm::quat rotation = t.LocalRotation();
  const glm::vec3 scaled = t.LocalScale() * center;
  return rotation == glm::quat(1.f, 0.f, 0.f, 0.f) ? scaled : rotation * scaled;
}

inline WorldShape SphereCollider::WorldBall(const Transform& t, glm::vec3 center, float radius) {
  // Marching units are roots: read the local values directly instead of walking the chain.
  const bool root = !t.Parent();
  const glm::vec3 middle = root ? t.LocalPosition() + RootOffset(t, center) : t.TransformPoint(center);
  const float r = WorldRadius(root ? t.LocalScale() : t.LossyScale(), radius);
  return {.ShapeKind = WorldShape::Kind::Sphere, .Center = middle, .Extents = glm::vec3(r), .Radius = r};
}

}  // namespace engine
