#pragma once
// Physics: the static calls game code makes (Physics::Raycast(ray, 1000, mask)), acting on
// the running Runtime's PhysicsWorld.

#include <cstdint>
#include <optional>

#include "engine/core/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ray.h"

namespace engine {

class Physics {
 public:
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = PhysicsWorld::kInfinity,
                                           uint32_t layerMask = LayerMask::All, bool hitTriggers = true);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
};

}  // namespace engine
