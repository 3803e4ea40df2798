/*
 * Picks the live virtual camera from the registry and projects world points as a given virtual
 * camera would show them. OnEnable stamps a rising order number, which Live uses to settle equal
 * priorities.
 */
#include "engine/render/virtual_camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/transform.h"

namespace engine {
namespace {
uint64_t NextEnableOrder() {
  static uint64_t next = 1;
  return next++;
}
}  // namespace

VirtualCamera* VirtualCamera::Live() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : All())
    if (!best || v->Priority > best->Priority || (v->Priority == best->Priority && v->enableOrder_ > best->enableOrder_))
      best = v;
  return best;
}

glm::mat4 VirtualCamera::ViewProjectionMatrix(float aspect) const {
  // As Camera: the game's left-handed camera space (looking along +z) mirrored into GL's.
  const Transform& t = GetTransform();
  const glm::mat4 flipZ = glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f));
  // Applied right to left: move the camera to the origin, undo its rotation, then mirror z,
  // because glm::perspective looks along -z by default.
  const glm::mat4 view =
      flipZ * glm::mat4_cast(glm::inverse(t.Rotation())) * glm::translate(glm::mat4(1.f), -t.Position());
  return glm::perspective(glm::radians(FieldOfView), aspect, kNearClipPlane, kFarClipPlane) * view;
}

glm::vec3 VirtualCamera::WorldToScreenPoint(glm::vec3 world, glm::vec2 pixels) const {
  const glm::vec4 clip = ViewProjectionMatrix(pixels.x / pixels.y) * glm::vec4(world, 1.f);
  // w is 0 for a point in the camera's own plane; it lands at the screen centre instead of
  // dividing by zero.
  const glm::vec2 ndc = clip.w != 0.f ? glm::vec2(clip) / clip.w : glm::vec2(0.f);
  const float depth = glm::dot(world - GetTransform().Position(), GetTransform().Forward());
  // On 800 by 600 pixels, ndc (0.5, -1) becomes (600, 0).
  return {(ndc * 0.5f + 0.5f) * pixels, depth};
}

void VirtualCamera::OnEnable() {
  enableOrder_ = NextEnableOrder();
  registryEntry_.Join(this);
}

}  // namespace engine
