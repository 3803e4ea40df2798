#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

WorldShape SphereCollider::ComputeWorldShape() const {
  const Transform& t = GetGameObject().GetTransform();
  glm::vec3 center;
  glm::vec3 scale;
  if (!t.Parent()) {
    // Marching units are roots: read the local values directly instead of walking the chain.
    scale = t.LocalScale();
    center = Center == glm::vec3(0.f) ? t.LocalPosition() : t.LocalPosition() + t.LocalRotation() * (scale * Center);
  } else {
    scale = t.LossyScale();
    center = t.TransformPoint(Center);
  }
  const float radius = std::fabs(Radius) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return {.ShapeKind = WorldShape::Kind::Sphere, .Center = center, .Extents = glm::vec3(radius), .Radius = radius};
}

}  // namespace engine
