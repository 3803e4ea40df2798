#pragma once
// Transform: where an object stands. Local position, rotation and scale relative to the
// parent; world values are derived on demand by walking up the parent chain (hierarchies
// here are shallow, and nothing needs to be kept in sync). Coordinates follow the game's
// convention: x right, y up, z forward (left-handed); Euler angles are degrees applied
// z, then x, then y. A version number counts the changes to the local values and the parent,
// so that whoever derived something from a transform chain can tell whether it still holds;
// a second one leaves the position out, for what only moves along with it.

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {

// Aligned to a cache line: the base class fills the first (and a word of the second), and the
// local values, the versions and the parent (all that a walking unit's Update and the physics
// step read) the rest of the second.
class alignas(64) Transform final : public Component {
 public:
  // Local space.
  glm::vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    ++version_;
  }
  glm::quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat q) {
    localRotation_ = glm::normalize(q);
    BasisChanged();
  }
  glm::vec3 LocalEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(glm::vec3 euler) {
    localRotation_ = EulerToQuat(euler);
    BasisChanged();
  }
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 s) {
    localScale_ = s;
    BasisChanged();
  }
  // Moves on with every write of the local values or the parent. It only ever tells whether
  // it moved on since it was read (it would take four billion writes to wrap round).
  uint32_t Version() const { return version_; }
  // Likewise for every write but the local position's: the rotation, the scale and the parent,
  // which place the object's own points around its position.
  uint32_t BasisVersion() const { return basisVersion_; }

  // World space. A root's position is its local one: no call for the thousands of units that
  // walk every frame.
  glm::vec3 Position() const { return parent_ ? PositionUnderParent() : localPosition_; }
  void SetPosition(glm::vec3 p) {
    if (parent_) SetPositionUnderParent(p);
    else SetLocalPosition(p);
  }
  glm::quat Rotation() const;
  void SetRotation(glm::quat q);
  glm::vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
  void SetEulerAngles(glm::vec3 euler) { SetRotation(EulerToQuat(euler)); }
  glm::vec3 LossyScale() const;

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
  glm::vec3 TransformPoint(glm::vec3 p) const;
  glm::vec3 InverseTransformPoint(glm::vec3 p) const;
  glm::vec3 TransformDirection(glm::vec3 d) const { return Rotation() * d; }
  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

  void Translate(glm::vec3 delta) { SetPosition(Position() + delta); }
  // Rotates by Euler degrees about the object's own axes.
  void Rotate(glm::vec3 euler) { SetLocalRotation(localRotation_ * EulerToQuat(euler)); }

  // The cache line of the local values, the versions and the parent, for loops over thousands
  // of transforms that ask for the next ones ahead.
  const void* PlacementLine() const { return &localPosition_; }

  // Hierarchy.
  Transform* Parent() const { return parent_; }
  Transform& Root();
  // worldPositionStays keeps the world placement; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t ChildCount() const { return children_.size(); }
  Transform& GetChild(size_t index) const { return *children_[index]; }
  Transform* Find(std::string_view childName) const;
  bool IsChildOf(const Transform& other) const;
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);

  static glm::quat EulerToQuat(glm::vec3 degrees);
  static glm::vec3 QuatToEuler(glm::quat q);  // each angle in [0, 360)

 private:
  friend class World;
  friend class GameObject;
  void DetachFromParent();
  void BasisChanged() {
    ++version_;
    ++basisVersion_;
  }
  glm::vec3 PositionUnderParent() const;
  void SetPositionUnderParent(glm::vec3 p);

  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
  uint32_t version_ = 0;  // beside the values it versions: read together with them
  uint32_t basisVersion_ = 0;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
