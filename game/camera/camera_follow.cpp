/*
 * Both ways of moving share one goal, which Desired works out afresh from the target's present
 * position, and both leave the object where it is when there is no target.
 */
#include "game/camera/camera_follow.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace game {

bool CameraFollow::Desired(glm::vec3& out) const {
  const engine::GameObject* followed = target.Get();
  if (!followed) return false;
  out = followed->GetTransform().Position() + offset + extraOffset * ExtraOffsetMultiplier;
  return true;
}

void CameraFollow::Update() {
  glm::vec3 desired;
  if (!Desired(desired)) return;
  engine::Transform& transform = GetTransform();
  const glm::vec3 before = transform.Position();
  // With smoothSpeed 0.1 and a still target 10 units away, this frame covers 1 unit and the next
  // 0.9.
  glm::vec3 position = before + (desired - before) * std::clamp(smoothSpeed, 0.0f, 1.0f);
  if (freezeX) position.x = before.x;
  if (freezeY) position.y = before.y;
  if (freezeZ) position.z = before.z;
  transform.SetPosition(position);
}

void CameraFollow::LerpImmediately() {
  glm::vec3 desired;
  if (Desired(desired)) GetTransform().SetPosition(desired);
}

}  // namespace game
