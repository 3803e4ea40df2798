/*
 * Converts placements between an object's local space and the world by recursing through the
 * parent chain, and edits that chain. Points, rotations and scales are composed afresh on each
 * call, so a write to a parent shows in its descendants at once. Reparenting keeps the parent link
 * and the parent's child list in step and moves the version counters on.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

// Dereferences the parent unchecked; Position and SetPosition call this pair only when there is
// one.
glm::vec3 Transform::PositionUnderParent() const { return parent_->TransformPoint(localPosition_); }

void Transform::SetPositionUnderParent(glm::vec3 p) { SetLocalPosition(parent_->InverseTransformPoint(p)); }

glm::quat Transform::Rotation() const {
  return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(glm::quat q) {
  // World rotation is parent * local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

// Multiplies axis by axis and ignores rotations between the levels, so it is approximate under a
// rotated, unevenly scaled parent.
glm::vec3 Transform::LossyScale() const {
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  return parent_ ? parent_->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::TransformPoint(glm::vec3 p) const {
  const glm::vec3 local = localRotation_ * (localScale_ * p) + localPosition_;
  return parent_ ? parent_->TransformPoint(local) : local;
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
  // Undoes the outermost ancestor first, then translation, rotation and scale here: the reverse of
  // TransformPoint.
  const glm::vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  const glm::vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  // A zero scale axis has no inverse; keep that axis at 0 rather than producing NaN.
  auto safeDiv = [](float v, float s) { return s == 0.f ? 0.f : v / s; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  // Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
  // self-parenting.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("cannot parent \"{}\" under its own child", GetGameObject().Name());
    return;
  }
  // World values must be read before the parent link changes, as they are derived through it.
  const glm::vec3 worldPos = Position();
  const glm::quat worldRot = Rotation();
  const glm::vec3 worldScale = LossyScale();
  DetachFromParent();
  parent_ = parent;
  // DetachFromParent returns early for a root, so the new parent is counted here too.
  BasisChanged();
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1.f);
    auto safeDiv = [](float v, float s) { return s == 0.f ? 0.f : v / s; };
    // World scale 6 under a parent of scale 3 gives local 2; a zero parent axis gives 0.
    SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)});
  }
  GetGameObject().RefreshActiveInHierarchy();
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  BasisChanged();
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* child : children_)
    if (child->GetGameObject().Name() == childName) return child;
  return nullptr;
}

size_t Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts after removal: moving A to 1 in A, B, C gives B, A, C. Larger indices mean
  // last.
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(index, s.size())), this);
}

glm::quat Transform::EulerToQuat(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts first; QuatToEuler takes apart this same order.
  return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(glm::quat q) {
  // R = Ry · Rx · Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float m12 = m[2][1];
  // Rounding can push the sine just past 1, where asin would return NaN.
  const float x = std::asin(std::clamp(-m12, -1.f, 1.f));
  float y, z;
  if (std::abs(m12) < 0.9999999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: z folds into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  auto wrap = [](float deg) {
    float d = std::fmod(deg, 360.f);
    if (d < 0.f) d += 360.f;
    // Adding 360 to a tiny negative angle can round to exactly 360, which must become 0.
    return d >= 360.f ? 0.f : d;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

}  // namespace engine
