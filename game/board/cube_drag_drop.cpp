/*
 * Moves a cube group from the player's finger onto the board. Update turns the flags of Controls
 * into pick-up, drag and drop steps, which share the held group and the slot it would land on.
 * Each drag step first lets the group follow the pointer, then snaps it to a slot under the
 * pointer if it fits there. Settling on a new slot lights up the rows the drop would merge, and
 * that highlight is cleared before the next one is built. A slot just left is remembered for a
 * short while, timed in LateUpdate, so that a slightly late release still lands.
 */
#include "game/board/cube_drag_drop.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/layer_mask.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/runtime/physics.h"
#include "engine/runtime/time.h"
#include "engine/runtime/tweens.h"
#include "game/audio/vibration_mgr.h"
#include "game/board/controls.h"
#include "game/board/cube_wrapper.h"
#include "game/board/player_cube.h"
#include "game/board/slot.h"
#include "game/board/slot_mgr.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/levels/obstacle_merge.h"
#include "game/levels/obstacle_multiplier.h"
#include "game/persistence/storage.h"
#include "game/tutorial/tutorial.h"

namespace game {
namespace {

// As a timed wait does: a deadline met within float rounding counts as met.
constexpr float kDeadlineEpsilon = 1e-6f;
// A few multiplier cells under one group at most.
constexpr size_t kMultiplierCapacity = 8;
// The largest group's cubes, and the player rows it can complete.
constexpr size_t kHighlightCapacity = 16;

// Gives null both for a hit without a collider and for an object without a T, so callers need one
// check.
template <class T>
T* ComponentOfHit(const engine::RaycastHit& hit) {
  return hit.Collider ? hit.Collider->GetGameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void CubeDragDrop::Awake() {
  // This may find no camera yet; CastPointer and OnDrag look again while the reference is empty.
  _cam = engine::Camera::Main();
  cubeMask_ = engine::LayerMask::GetMask({kCubeLayer});
  touchMask_ = engine::LayerMask::GetMask({kTouchLayer});
  slotMask_ = engine::LayerMask::GetMask({Slot::kLayerName});
  _multiplierObstacles.reserve(kMultiplierCapacity);
  _placeableSlots.reserve(kHighlightCapacity);
  _mergeRows.reserve(kHighlightCapacity);
}

CubeWrapper* CubeDragDrop::SelectedCube() const { return _selectedCube.Get(); }
Slot* CubeDragDrop::SelectedSlot() const { return _selectedSlot.Get(); }

void CubeDragDrop::Update() {
  // While a dialog is open no drag step runs, and a group already in hand stays selected.
  if (const DialogMgr* dialogs = DialogMgr::Instance(); dialogs && dialogs->AreThereActiveDialogs()) return;
  const Controls* controls = Controls::Instance();
  if (!controls) return;
  // On the frame a touch begins the pick-up and the first drag step both run.
  if (controls->TouchDown) OnDragStart();
  if (controls->IsDragging) OnDrag();
  // Controls clears IsDragging in the frame it sets TouchUp, so no drag step runs on release and
  // the drop uses the slot chosen by an earlier frame.
  if (controls->TouchUp) OnDragEnd();
}

void CubeDragDrop::LateUpdate() {
  // Checked after Update, so a release in the very frame the time runs out can still use the
  // remembered slot. _isSlotThrottled is left set: only meeting a slot again clears it, which
  // keeps FollowFinger from starting a new countdown away from the slots.
  if (!_slotThrottleRunning || engine::Time::GameTime() + kDeadlineEpsilon < _slotThrottleEndsAt) return;
  _slotThrottleRunning = false;
  _throttledSelectedSlot.Reset();
}

std::optional<engine::RaycastHit> CubeDragDrop::CastPointer(uint32_t layerMask) {
  if (!_cam) _cam = engine::Camera::Main();
  const engine::Camera* camera = _cam.Get();
  const Controls* controls = Controls::Instance();
  if (!camera || !controls) return std::nullopt;
  return engine::Physics::Raycast(camera->ScreenPointToRay(controls->TouchPosition()), kRayLength, layerMask);
}

// [SECTION] pick up, drag, drop

void CubeDragDrop::OnDragStart() {
  const std::optional<engine::RaycastHit> hit = CastPointer(cubeMask_);
  CubeWrapper* group = hit ? ComponentOfHit<CubeWrapper>(*hit) : nullptr;
  if (!group || !group->IsDraggable) return;
  engine::Transform* touchPoint = group->TouchPoint.Get();
  // Dragging, snapping and putting back all move the group through its touch point, so a group
  // without one is not picked up.
  if (!touchPoint) return;
  _selectedCube = group;
  // The offer's grow-in ends at once: the group is in the player's hand now.
  engine::Tweens::Kill(group->GetTransform(), true);
  _startPos = touchPoint->Position();
  // Set once the grow-in tween is gone, as a running one would write its own scale over this.
  group->GetTransform().SetLocalScale(glm::vec3(kHeldScale));
}

void CubeDragDrop::OnDrag() {
  CubeWrapper* group = _selectedCube.Get();
  if (!group) return;
  if (!_cam) _cam = engine::Camera::Main();
  const engine::Camera* camera = _cam.Get();
  const Controls* controls = Controls::Instance();
  if (!camera || !controls) return;
  const engine::Ray ray = camera->ScreenPointToRay(controls->TouchPosition());
  // The order matters: FollowFinger saves _selectedSlot before SnapToSlot can clear it, and the
  // snapped position has to overwrite the one under the finger.
  FollowFinger(ray, *group);
  SnapToSlot(ray, *group);
}

void CubeDragDrop::FollowFinger(const engine::Ray& ray, CubeWrapper& group) {
  const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(ray, kRayLength, touchMask_);
  if (!hit) return;
  if (engine::Transform* touchPoint = group.TouchPoint.Get())
    touchPoint->SetPosition(hit->Point + glm::vec3(0.0f, kHoverHeight, 0.0f));
  // Over the slots SnapToSlot clears this flag each time, so the saved slot and its deadline are
  // renewed on every step. On the first step off them the slot is saved once more, then the flag
  // stays set and the countdown runs out.
  if (!_isSlotThrottled) {
    _isSlotThrottled = true;
    _throttledSelectedSlot = _selectedSlot;
    StartSlotThrottle();
  }
}

void CubeDragDrop::StartSlotThrottle() {
  _slotThrottleRunning = true;
  _slotThrottleEndsAt = engine::Time::GameTime() + kSlotThrottleSeconds;
}

void CubeDragDrop::SnapToSlot(const engine::Ray& ray, CubeWrapper& group) {
  const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(ray, kRayLength, slotMask_);
  if (!hit) {
    DeactivateMergeHighlight();
    _selectedSlot.Reset();
    _lastSelectedSlot.Reset();
    return;
  }
  // Cleared even for a slot the group does not fit, since the pointer is still over the board.
  _isSlotThrottled = false;
  Slot* slot = ComponentOfHit<Slot>(*hit);
  if (!slot || !group.CanPlaceCube(slot)) {
    // The group follows the finger again but would still drop on the last slot it fitted.
    _lastSelectedSlot.Reset();
    DeactivateMergeHighlight();
    return;
  }
  // The highlight is worked out one frame after the group settled on a slot, for that slot.
  if (_selectedSlot && _selectedSlot != _lastSelectedSlot) {
    _lastSelectedSlot = _selectedSlot;
    VibrationMgr::VibrateThrottle(VibrationThrottleType::CubeAction, kSnapHaptic);
    TryActivateMergeHighlight();
  }
  // Assigned after the check above because TryActivateMergeHighlight reads this field. Moving from
  // slot A to B, the first step only stores B; on the next, B differs from _lastSelectedSlot and
  // gets the haptic and the highlight.
  _selectedSlot = slot;
  if (engine::Transform* touchPoint = group.TouchPoint.Get()) touchPoint->SetPosition(slot->GetTransform().Position());
}

void CubeDragDrop::OnDragEnd() {
  CubeWrapper* group = _selectedCube.Get();
  if (!group) return;
  // Released just after sliding off the slots: it still lands where it last fitted.
  if (!_selectedSlot && _throttledSelectedSlot) _selectedSlot = _throttledSelectedSlot;
  Slot* slot = _selectedSlot.Get();
  // The fit is checked again because the slot was chosen in an earlier frame. The tutorial comes
  // last, so it is asked only about drops that fit.
  if (slot && group->CanPlaceCube(slot) && (!Storage::TutorialEnabled.Get() || TutorialAccepts(*slot))) {
    group->PlaceCube(*slot);
    _selectedCube.Reset();
    _selectedSlot.Reset();
    return;
  }
  PutBack(*group);
}

// The highlight is left as it is: a refused drop keeps what the player was shown.
void CubeDragDrop::PutBack(CubeWrapper& group) {
  group.GetTransform().SetLocalScale(glm::vec3(kRestScale));
  if (engine::Transform* touchPoint = group.TouchPoint.Get()) touchPoint->SetPosition(_startPos);
  _selectedCube.Reset();
  _selectedSlot.Reset();
}

// Asked only while TutorialEnabled is set. A scene without a tutorial has nobody to refuse.
bool CubeDragDrop::TutorialAccepts(Slot& slot) {
  Tutorial* tutorial = Tutorial::Instance();
  return !tutorial || tutorial->OnCubePlaced(slot);
}

// [SECTION] merge highlight

void CubeDragDrop::TryActivateMergeHighlight() {
  // Without this, cubes lifted for the previous slot would go on bobbing in rows that no longer
  // merge.
  DeactivateMergeHighlight();
  CubeWrapper* group = _selectedCube.Get();
  Slot* origin = _selectedSlot.Get();
  SlotMgr* board = SlotMgr::Instance();
  if (!group || !origin || !board) return;
  // Both lists are members filled anew for each slot, which reuses their reserved memory during a
  // drag.
  group->GetPlaceableSlots(origin, _placeableSlots);
  board->CanMerge(_placeableSlots, _mergeRows);
  const std::vector<int32_t>& rows = _mergeRows;
  const auto inRows = [&rows](const Slot* slot) {
    return slot && std::find(rows.begin(), rows.end(), slot->Y) != rows.end();
  };
  for (const int32_t row : rows) {
    for (Slot* slot : board->RowSlots(row)) {
      if (PlayerCube* cube = slot->OccupyingPlayerCube.Get()) {
        Lift(*cube);
      } else if (auto* obstacle = dynamic_cast<ObstacleMerge*>(slot->Obstacle.Get())) {
        if (engine::Transform* wrapper = obstacle->ScalingWrapper.Get()) LiftWrapper(*wrapper);
        obstacle->AnimateColor();
      }
    }
  }
  // The held cubes do not occupy slots yet, so the row walk above misses them. Each one's target
  // is found from its offsets to the origin slot, and a cube that would land outside the merging
  // rows stays down.
  for (const engine::Ref<PlayerCube>& ref : group->Cubes) {
    PlayerCube* cube = ref.Get();
    if (!cube) continue;
    Slot* target = SlotMgr::GetSlot(*origin, cube->OffsetX, cube->OffsetY);
    if (inRows(target)) Lift(*cube);
  }
  for (const engine::Ref<PlayerCube>& ref : group->Cubes) {
    PlayerCube* cube = ref.Get();
    if (!cube) continue;
    Slot* target = SlotMgr::GetSlot(*origin, cube->OffsetX, cube->OffsetY);
    auto* multiplier = target ? dynamic_cast<ObstacleMultiplier*>(target->Obstacle.Get()) : nullptr;
    if (!multiplier) continue;
    // Remembered so that DeactivateMergeHighlight can answer this hover with OnCubeExit. The row
    // is not asked here: a multiplier reacts even where nothing merges.
    _multiplierObstacles.emplace_back(multiplier);
    multiplier->OnCubeHover(*cube);
  }
}

// Goes over the whole board instead of a list of lifted cubes, so it needs no record of which rows
// were lit. Multipliers are the exception and come from their own list.
void CubeDragDrop::DeactivateMergeHighlight() {
  if (const SlotMgr* board = SlotMgr::Instance()) {
    for (const engine::Ref<Slot>& ref : board->Slots) {
      const Slot* slot = ref.Get();
      if (!slot) continue;
      PlayerCube* cube = slot->OccupyingPlayerCube.Get();
      if (engine::Transform* wrapper = cube ? cube->ScalingWrapper.Get() : nullptr) {
        SettleWrapper(*wrapper);
        cube->StopColorAnimation();
      } else if (auto* obstacle = dynamic_cast<ObstacleMerge*>(slot->Obstacle.Get())) {
        if (engine::Transform* obstacleWrapper = obstacle->ScalingWrapper.Get()) SettleWrapper(*obstacleWrapper);
        obstacle->StopColorAnimation();
      }
    }
  }
  if (const CubeWrapper* group = _selectedCube.Get()) {
    for (const engine::Ref<PlayerCube>& ref : group->Cubes) {
      PlayerCube* cube = ref.Get();
      engine::Transform* wrapper = cube ? cube->ScalingWrapper.Get() : nullptr;
      if (!wrapper) continue;
      SettleWrapper(*wrapper);
      cube->StopColorAnimation();
    }
  }
  while (!_multiplierObstacles.empty()) {
    // A multiplier destroyed since the hover leaves an empty reference, which is simply dropped.
    if (ObstacleMultiplier* multiplier = _multiplierObstacles.back().Get()) multiplier->OnCubeExit();
    _multiplierObstacles.pop_back();
  }
}

void CubeDragDrop::Lift(PlayerCube& cube) {
  if (engine::Transform* wrapper = cube.ScalingWrapper.Get()) LiftWrapper(*wrapper);
  cube.AnimateColor();
}

// From the ground up and back again, for as long as the highlight lasts.
void CubeDragDrop::LiftWrapper(engine::Transform& wrapper) {
  glm::vec3 position = wrapper.Position();
  // A common starting height keeps wrappers lifted in the same call moving in step.
  position.y = 0.0f;
  wrapper.SetPosition(position);
  // Loops without end, so it has to be stopped by SettleWrapper.
  engine::Tweens::MoveY(wrapper, kBobHeight, kBobSeconds).SetLoops(-1, engine::LoopType::Yoyo);
}

void CubeDragDrop::SettleWrapper(engine::Transform& wrapper) {
  // Killed without completing, so the wrapper sinks from its present height instead of jumping to
  // the end of the bob first.
  engine::Tweens::Kill(wrapper, false);
  engine::Tweens::LocalMoveY(wrapper, 0.0f, kSettleSeconds);
}

}  // namespace game
