#pragma once
// Controls: the engine's mouse and touch input turned into the three flags the game reads
// every frame — a touch began (TouchDown), a touch ended (TouchUp), a touch is held
// (IsDragging) — and one pointer position, the same on the desktop (the left mouse button)
// and on phones (the first finger). The drag and drop, the buttons and the settings read
// these instead of the engine's input, so that one InputLocked switch holds all of them.
//
// It also keeps swipe detection for listeners of onSwipe, and pointer-hit helpers that the
// game keeps at hand for tools and prototypes but does not use itself.
//
// Controls is made before every component that reads it, so its Update runs first in the frame.

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/notification.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/ray.h"
#include "game/util/scene_singleton.h"
#include "game/util/swipe.h"

namespace game {

// What a hit test found: the collider (a Ref, so it is safe to keep) and where.
struct PointerHit {
  engine::Ref<engine::Collider> Collider;
  glm::vec3 Point{0.0f};
};

class Controls final : public SceneSingleton<Controls> {
 public:
  // [SECTION] tuning
  // A release this close to its press is no swipe (squared pixels).
  static constexpr float kSameSpotSquared = 1e-10f;
  // A swipe is classified UP or DOWN while |x| of its unit direction stays below this, LEFT
  // or RIGHT while |y| does; a diagonal in between keeps the previous direction.
  static constexpr float kAxisTolerance = 0.5f;
  static constexpr float kRaycast3DDistance = 100.0f;

  // [SECTION] per-frame flags
  // While set, the flags keep the values of the last frame before it was set.
  bool InputLocked = false;
  bool TouchDown = false;
  bool TouchUp = false;
  bool IsDragging = false;

  // [SECTION] swipes
  engine::Notification<Swipe> onSwipe;
  // The one record, reused for every swipe.
  Swipe swipe;
  glm::vec2 tmp{0.0f};
  glm::vec2 firstPressPos{0.0f};
  glm::vec2 secondPressPos{0.0f};

  // [SECTION] last results of the hit helpers
  std::optional<PointerHit> hit;
  std::optional<PointerHit> hit2;
  bool touching = false;
  glm::vec2 touchPos{0.0f};

  void Awake() override;
  void Update() override;

  // More than one finger on the screen.
  bool Multitouch() const;
  // The mouse on the desktop, the first finger elsewhere, (0, 0) with no finger down.
  glm::vec2 TouchPosition() const;
  void ClearOnSwipeListeners() { onSwipe.Clear(); }

  // [SECTION] hit helpers (not used by the game itself)
  // The 2D hit test at a world point: the first collider whose outline, seen from the front
  // (along world +z), holds the point's x and y. The result is kept in `hit`.
  std::optional<PointerHit> Raycast(glm::vec2 worldPoint);
  // The object the main camera's ray through the pointer hits within 100 units, while any
  // of the flags is set; its name goes to the log.
  engine::GameObject* Raycast3D();
  bool Is3DObjectClicked(const engine::GameObject& gob);
  bool IsAny3DObjectClicked();
  // The 2D hit test at the pointer (every finger, when several are down) against one object,
  // at the point of the plane z = 0 under the pointer.
  bool IsSceneObjectClicked(const engine::GameObject& gob, bool ignored);

 private:
  void ReadMouse();
  void ReadTouches();
  void CheckSwipe();
  void ClassifySwipe(glm::vec2 direction);
  std::optional<engine::Ray> PointerRay() const;
  std::optional<PointerHit> PointerHit3D() const;
  // The 2D test at a screen point, through the main camera.
  std::optional<PointerHit> HitAtScreenPoint(glm::vec2 screenPoint);
};

}  // namespace game
