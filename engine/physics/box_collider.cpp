#include "engine/physics/box_collider.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"

namespace engine {

WorldShape BoxCollider::ComputeWorldShape() const {
  const Transform& t = GetGameObject().GetTransform();
  const bool root = !t.Parent();  // most cubes and slots: no chain to walk
  const glm::vec3 half = 0.5f * glm::abs(Size * (root ? t.LocalScale() : t.LossyScale()));
  const glm::quat rotation = root ? t.LocalRotation() : t.Rotation();
  glm::vec3 extents = half;
  if (rotation != glm::quat(1.f, 0.f, 0.f, 0.f)) {
    // Each world axis spans the absolute projections of the three rotated half-axes.
    const glm::mat3 r = glm::mat3_cast(rotation);
    extents = glm::abs(r[0]) * half.x + glm::abs(r[1]) * half.y + glm::abs(r[2]) * half.z;
  }
  const glm::vec3 center = !root ? t.TransformPoint(Center)
                           : (Center == glm::vec3(0.f) ? t.LocalPosition()
                                                       : t.LocalPosition() + rotation * (t.LocalScale() * Center));
  return {.ShapeKind = WorldShape::Kind::Box, .Center = center, .Extents = extents};
}

}  // namespace engine
