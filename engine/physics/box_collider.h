#pragma once
// BoxCollider: a box volume, Center and Size in the object's local space.
// In the world it is treated as its axis-aligned bounding box: a rotated box is enclosed by
// the box around its rotated corners. The game's cubes and slots stand axis-aligned, where
// this is exact.

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(WorldShape::Kind::Box) {}

  glm::vec3 Center() const { return center_; }
  void SetCenter(glm::vec3 center) {
    center_ = center;
    ShapeFieldsChanged();
  }
  glm::vec3 Size() const { return size_; }
  void SetSize(glm::vec3 size) {
    size_ = size;
    ShapeFieldsChanged();
  }

  WorldShape ComputeWorldShape() const override;
  // The world box of a box with these fields on an object placed by t. Inline: the physics
  // world derives shapes by the thousand per step.
  static WorldShape WorldBox(const Transform& t, glm::vec3 center, glm::vec3 size);

 private:
  glm::vec3 center_{0.f};
  glm::vec3 size_{1.f};
};

inline WorldShape BoxCollider::WorldBox(const Transform& t, glm::vec3 center, glm::vec3 size) {
  const bool root = !t.Parent();  // most cubes and slots: no chain to walk
  const glm::vec3 half = 0.5f * glm::abs(size * (root ? t.LocalScale() : t.LossyScale()));
  const glm::quat rotation = root ? t.LocalRotation() : t.Rotation();
  glm::vec3 extents = half;
  if (rotation != glm::quat(1.f, 0.f, 0.f, 0.f)) {
    // Each world axis spans the absolute projections of the three rotated half-axes.
    const glm::mat3 r = glm::mat3_cast(rotation);
    extents = glm::abs(r[0]) * half.x + glm::abs(r[1]) * half.y + glm::abs(r[2]) * half.z;
  }
  const glm::vec3 middle = !root ? t.TransformPoint(center)
                           : (center == glm::vec3(0.f) ? t.LocalPosition()
                                                       : t.LocalPosition() + rotation * (t.LocalScale() * center));
  return {.ShapeKind = WorldShape::Kind::Box, .Center = middle, .Extents = extents};
}

}  // namespace engine
