/*
 * Forwards game code's ray and layer calls to the physics world of the running Runtime, which must
 * exist.
 */
#include "engine/runtime/physics.h"

#include "engine/runtime/runtime.h"

namespace engine {

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers) {
  return Runtime::Current().GetPhysics().Raycast(ray, maxDistance, layerMask, hitTriggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // The world asks whether the layers collide, hence the inverted flag.
  Runtime::Current().GetPhysics().SetLayerCollision(layerA, layerB, !ignore);
}

}  // namespace engine
