#include "engine/physics/sphere_collider.h"

namespace engine {

WorldShape SphereCollider::ComputeWorldShape() const { return WorldBall(GetTransform(), Center, Radius); }

}  // namespace engine
