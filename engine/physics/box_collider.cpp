/*
 * Passes the box's transform and local fields to WorldBox.
 */
#include "engine/physics/box_collider.h"

namespace engine {

WorldShape BoxCollider::ComputeWorldShape() const { return WorldBox(GetTransform(), center_, size_); }

}  // namespace engine
