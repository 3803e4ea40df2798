#pragma once
// BoxCollider: a box volume, Center and Size in the object's local space.
// In the world it is treated as its axis-aligned bounding box: a rotated box is enclosed by
// the box around its rotated corners. The game's cubes and slots stand axis-aligned, where
// this is exact.

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  glm::vec3 Center{0.f};
  glm::vec3 Size{1.f};

  WorldShape ComputeWorldShape() const override;
};

}  // namespace engine
