#pragma once
// MultipleTargetCamera: keeps a virtual camera centred over every slot of the board and
// widens its view the larger the board is. After every frame's updates it glides toward the
// middle of the slots plus Offset (smoothed over SmoothTime) and eases its field of view
// toward MaxZoom for a single point, MinZoom for a board whose diagonal reaches ZoomLimit.
// The targets are the board's slots, taken again on every level load; with none (before the
// first level) the camera stays where it is.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/virtual_camera.h"

namespace game {

class Slot;

class MultipleTargetCamera final : public engine::Component {
 public:
  std::vector<engine::Ref<Slot>> Targets;
  glm::vec3 Offset{0.0f};
  float SmoothTime = 0.5f;
  // Degrees: the widest view (large boards) and the narrowest (a single point).
  float MinZoom = 40.0f;
  float MaxZoom = 10.0f;
  // The diagonal at which the view is widest.
  float ZoomLimit = 50.0f;

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // Targets := the board's slots.
  void Initialize();
  // The middle of the smallest box around the targets (the first target alone when it is the
  // only one), and that box's diagonal.
  glm::vec3 GetCenterPoint() const;
  float GetGreatestDistance() const;
  // The field of view Zoom eases toward.
  float GoalFieldOfView() const;
  void Move();
  void Zoom();

 private:
  struct Extent {
    glm::vec3 Min;
    glm::vec3 Max;
  };
  Extent TargetBounds() const;
  static glm::vec3 Centre(const Extent& box) { return (box.Min + box.Max) * 0.5f; }
  float FieldOfViewFor(const Extent& box) const;
  void MoveToward(glm::vec3 centre);
  void ZoomToward(float goal);

  glm::vec3 _velocity{0.0f};
  engine::Ref<engine::VirtualCamera> camera_;
};

}  // namespace game
