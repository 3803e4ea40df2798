#pragma once
// SphereCollider: a ball, Center in the object's local space. Under a non-uniform scale the
// radius grows by the largest scale axis, so the ball always covers the scaled object.

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  glm::vec3 Center{0.f};
  float Radius = 0.5f;

  WorldShape ComputeWorldShape() const override;
};

}  // namespace engine
