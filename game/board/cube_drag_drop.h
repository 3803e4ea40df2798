#pragma once
// CubeDragDrop: picking up the offered cube group, dragging it over the board and dropping it.
// It reads the touch flags of Controls and casts the main camera's ray through the pointer
// against three layers, one at a time:
//   "Cube"       — the offered groups' colliders: what a touch picks up;
//   "TouchLayer" — the drag surface over and around the board: where the group follows the finger;
//   "Slot"       — the slots: where the group snaps when it fits there.
// While the group sits on a slot it fits, the rows that dropping it would complete bob and
// pulse (the merge highlight), and cubes over a multiplier cell show their multiplied value.
// A drop on the last slot it fitted (also within 0.15 s of sliding off the slots) places the
// group and starts the turn; any other drop puts it back at its rest point at half size.
// Nothing moves while a dialog is open.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/ray.h"
#include "engine/render/camera.h"

namespace engine {
class Transform;
}

namespace game {

class CubeWrapper;
class ObstacleMultiplier;
class PlayerCube;
class Slot;

class CubeDragDrop final : public engine::Component {
 public:
  // [SECTION] tuning
  static constexpr const char* kCubeLayer = "Cube";
  static constexpr const char* kTouchLayer = "TouchLayer";
  static constexpr float kRayLength = 1000.0f;
  // The dragged group floats this far above the drag surface.
  static constexpr float kHoverHeight = 0.3f;
  // How long a drop still lands on the last fitting slot after the finger slid off the slots.
  static constexpr float kSlotThrottleSeconds = 0.15f;
  static constexpr float kRestScale = 0.5f;
  static constexpr float kHeldScale = 1.0f;
  // The bob of a highlighted cube: up this high and back, forever.
  static constexpr float kBobHeight = 0.45f;
  static constexpr float kBobSeconds = 0.65f;
  static constexpr float kSettleSeconds = 0.01f;
  static constexpr float kSnapHaptic = 0.4f;

  void Awake() override;
  void Update() override;
  // Where the slot throttle runs out; see StartSlotThrottle.
  void LateUpdate() override;

  // [SECTION] what tests and tools look at
  CubeWrapper* SelectedCube() const;
  Slot* SelectedSlot() const;

 private:
  void OnDragStart();
  void OnDrag();
  void OnDragEnd();
  void FollowFinger(const engine::Ray& ray, CubeWrapper& group);
  void SnapToSlot(const engine::Ray& ray, CubeWrapper& group);
  void PutBack(CubeWrapper& group);
  // Whether the first-level tutorial lets this drop through: only on the slot it shows.
  static bool TutorialAccepts(Slot& slot);

  void TryActivateMergeHighlight();
  void DeactivateMergeHighlight();
  static void Lift(PlayerCube& cube);
  static void LiftWrapper(engine::Transform& wrapper);
  static void SettleWrapper(engine::Transform& wrapper);

  // The ray through the pointer against one layer.
  std::optional<engine::RaycastHit> CastPointer(uint32_t layerMask);
  void StartSlotThrottle();

  engine::Ref<CubeWrapper> _selectedCube;
  // The last slot under the group where the group fits: where a drop places it.
  engine::Ref<Slot> _selectedSlot;
  // The slot the merge highlight was last worked out for.
  engine::Ref<Slot> _lastSelectedSlot;
  // _selectedSlot as it was when the finger last left the slots, kept for 0.15 s.
  engine::Ref<Slot> _throttledSelectedSlot;
  glm::vec3 _startPos{0.0f};
  engine::Ref<engine::Camera> _cam;
  // A throttle period has been started and no slot has been hit since.
  bool _isSlotThrottled = false;
  // The throttle is a deadline rather than a routine: it restarts on every frame the finger
  // is over the board, and a deadline costs nothing to restart. It expires at the end of the
  // frame in which its time has passed, as a timed wait would.
  bool _slotThrottleRunning = false;
  float _slotThrottleEndsAt = 0.0f;
  std::vector<engine::Ref<ObstacleMultiplier>> _multiplierObstacles;
  // What the highlight last worked out, kept so that working it out takes no heap block.
  std::vector<Slot*> _placeableSlots;
  std::vector<int32_t> _mergeRows;
  uint32_t cubeMask_ = 0;
  uint32_t touchMask_ = 0;
  uint32_t slotMask_ = 0;
};

}  // namespace game
