/*
 * Derives the collider's world-space ball from its transform and local fields.
 */
#include "engine/physics/sphere_collider.h"

namespace engine {

WorldShape SphereCollider::ComputeWorldShape() const { return WorldBall(GetTransform(), center_, radius_); }

}  // namespace engine
