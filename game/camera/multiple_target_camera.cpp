/*
 * Frames the board's slots by measuring the box around them and easing the camera's position and
 * field of view toward goals drawn from it. LateUpdate measures once and feeds both steps, while
 * Move and Zoom do one step each and measure for themselves. Initialize refills the targets on a
 * level load, and the easing carries on from wherever the camera stands.
 */
#include "game/camera/multiple_target_camera.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/runtime/time.h"
#include "game/board/slot.h"
#include "game/board/slot_mgr.h"
#include "game/camera/smooth_damp.h"
#include "game/gameflow/g_mgr.h"

namespace game {

void MultipleTargetCamera::Awake() {
  camera_ = GetGameObject().GetComponent<engine::VirtualCamera>();
  GMgr::OnLevelLoaded.Remove(this, &MultipleTargetCamera::Initialize);
  GMgr::OnLevelLoaded.Add(this, &MultipleTargetCamera::Initialize);
}

void MultipleTargetCamera::OnDestroy() { GMgr::OnLevelLoaded.Remove(this, &MultipleTargetCamera::Initialize); }

void MultipleTargetCamera::Initialize() {
  // The grid is only rebuilt by a level load, so a copy taken now stays the board's list.
  if (const SlotMgr* board = SlotMgr::Instance()) Targets = board->Slots;
}

void MultipleTargetCamera::LateUpdate() {
  // TargetBounds reads the first target without a check, so that one must exist; later targets
  // that are gone are merely skipped. The other measuring methods rely on the same condition.
  if (Targets.empty() || !Targets.front()) return;
  // One walk over the slots for both: nothing moves them in between.
  const Extent box = TargetBounds();
  MoveToward(Centre(box));
  ZoomToward(FieldOfViewFor(box));
}

MultipleTargetCamera::Extent MultipleTargetCamera::TargetBounds() const {
  const glm::vec3 first = Targets.front()->GetTransform().Position();
  // Starting from a real slot rather than zero keeps the world's origin from stretching the box.
  // It spans slot centres, not edges: a 4 by 4 board measures 6 by 6, a diagonal of about 8.5.
  Extent box{first, first};
  for (const engine::Ref<Slot>& target : Targets) {
    const Slot* slot = target.Get();
    if (!slot) continue;
    const glm::vec3 p = slot->GetTransform().Position();
    box.Min = glm::min(box.Min, p);
    box.Max = glm::max(box.Max, p);
  }
  return box;
}

glm::vec3 MultipleTargetCamera::GetCenterPoint() const {
  if (Targets.size() == 1) return Targets.front()->GetTransform().Position();
  return Centre(TargetBounds());
}

float MultipleTargetCamera::GetGreatestDistance() const {
  const Extent box = TargetBounds();
  return glm::length(box.Max - box.Min);
}

float MultipleTargetCamera::GoalFieldOfView() const { return FieldOfViewFor(TargetBounds()); }

float MultipleTargetCamera::FieldOfViewFor(const Extent& box) const {
  const float distance = glm::length(box.Max - box.Min);
  // With the default 10, 40 and 50, a diagonal of 25 gives 25 degrees, and 50 or more gives 40.
  return MaxZoom + (MinZoom - MaxZoom) * std::clamp(distance / ZoomLimit, 0.0f, 1.0f);
}

void MultipleTargetCamera::Move() { MoveToward(GetCenterPoint()); }

void MultipleTargetCamera::MoveToward(glm::vec3 centre) {
  const glm::vec3 desired = centre + Offset;
  engine::Transform& transform = GetTransform();
  // _velocity carries the glide's speed from one frame to the next, so it must not be reset
  // between calls.
  transform.SetPosition(SmoothDamp(transform.Position(), desired, _velocity, SmoothTime, engine::Time::DeltaTime()));
}

void MultipleTargetCamera::Zoom() { ZoomToward(GoalFieldOfView()); }

void MultipleTargetCamera::ZoomToward(float goal) {
  engine::VirtualCamera* camera = camera_.Get();
  if (!camera) return;
  // A frame of 0.02 seconds closes 2 percent of the gap. The clamp stops a frame longer than a
  // second from overshooting the goal.
  camera->FieldOfView += (goal - camera->FieldOfView) * std::clamp(engine::Time::DeltaTime(), 0.0f, 1.0f);
}

}  // namespace game
