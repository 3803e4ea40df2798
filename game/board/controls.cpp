#include "game/board/controls.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/runtime/runtime.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/runtime/physics.h"
#include "engine/render/camera.h"
#include "game/util/korvex_platform_utils.h"

namespace game {
namespace {

// The 2D test looks at the world from in front of everything the game places.
constexpr float kFlatRayReach = 10000.0f;
constexpr float kNormaliseEpsilon = 1e-5f;

bool IsPhone() { return KorvexPlatformUtils::isAndroid() || KorvexPlatformUtils::isApple(); }

}  // namespace

void Controls::Awake() {
  SceneSingleton::Awake();
  InputLocked = false;
}

void Controls::Update() {
  if (InputLocked) return;
  if (KorvexPlatformUtils::isDesktopPlatform()) ReadMouse();
  else if (IsPhone()) ReadTouches();
  // Any other platform leaves the flags as they are.
  CheckSwipe();
}

// A press and a release within one frame set both flags, the release leaving IsDragging clear.
void Controls::ReadMouse() {
  const engine::Input& input = engine::Runtime::Current().GetInput();
  TouchDown = input.GetMouseButtonDown(0);
  if (TouchDown) IsDragging = true;
  TouchUp = input.GetMouseButtonUp(0);
  if (TouchUp) IsDragging = false;
}

// Only the first finger counts. A cancelled touch ends nothing: the flags clear once no
// finger is left.
void Controls::ReadTouches() {
  const engine::Input& input = engine::Runtime::Current().GetInput();
  if (input.TouchCount() == 0) {
    TouchDown = TouchUp = IsDragging = false;
    return;
  }
  const engine::Touch first = input.GetTouch(0);
  TouchDown = first.Phase == engine::TouchPhase::Began;
  if (TouchDown) IsDragging = true;
  TouchUp = first.Phase == engine::TouchPhase::Ended;
  if (TouchUp) IsDragging = false;
}

bool Controls::Multitouch() const { return engine::Runtime::Current().GetInput().TouchCount() > 1; }

glm::vec2 Controls::TouchPosition() const {
  const engine::Input& input = engine::Runtime::Current().GetInput();
  if (KorvexPlatformUtils::isDesktopPlatform()) return input.MousePosition();
  if (input.TouchCount() == 0) return glm::vec2(0.0f);
  return input.GetTouch(0).Position;
}

// [SECTION] swipes

void Controls::CheckSwipe() {
  if (onSwipe.Empty()) return;
  if (TouchDown) firstPressPos = TouchPosition();
  if (!TouchUp) return;
  secondPressPos = TouchPosition();
  const glm::vec2 delta = secondPressPos - firstPressPos;
  if (glm::dot(delta, delta) < kSameSpotSquared) return;
  swipe.start = firstPressPos;
  swipe.end = secondPressPos;
  const float length = glm::length(delta);
  tmp = length > kNormaliseEpsilon ? delta / length : glm::vec2(0.0f);
  ClassifySwipe(tmp);
  onSwipe.Invoke(swipe);
}

// Later rules override earlier ones; a direction no rule takes keeps the last swipe's.
void Controls::ClassifySwipe(glm::vec2 d) {
  const bool upright = -kAxisTolerance < d.x && d.x < kAxisTolerance;
  const bool level = -kAxisTolerance < d.y && d.y < kAxisTolerance;
  if (d.y > 0.0f && upright) swipe.Direction = SwipeDirection::UP;
  if (d.y < 0.0f && upright) swipe.Direction = SwipeDirection::DOWN;
  if (level && d.x < 0.0f) swipe.Direction = SwipeDirection::LEFT;
  if (level && d.x > 0.0f) swipe.Direction = SwipeDirection::RIGHT;
}

// [SECTION] hit helpers

std::optional<PointerHit> Controls::Raycast(glm::vec2 worldPoint) {
  const engine::Ray ray{{worldPoint.x, worldPoint.y, -kFlatRayReach}, {0.0f, 0.0f, 1.0f}};
  hit.reset();
  if (auto found = engine::Physics::Raycast(ray, 2.0f * kFlatRayReach))
    hit = PointerHit{found->Collider, found->Point};
  return hit;
}

std::optional<engine::Ray> Controls::PointerRay() const {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return std::nullopt;
  return camera->ScreenPointToRay(TouchPosition());
}

std::optional<PointerHit> Controls::PointerHit3D() const {
  const std::optional<engine::Ray> ray = PointerRay();
  if (!ray) return std::nullopt;
  auto found = engine::Physics::Raycast(*ray, kRaycast3DDistance);
  if (!found) return std::nullopt;
  return PointerHit{found->Collider, found->Point};
}

engine::GameObject* Controls::Raycast3D() {
  if (!TouchDown && !TouchUp && !IsDragging) return nullptr;
  const std::optional<PointerHit> found = PointerHit3D();
  engine::Collider* collider = found ? found->Collider.Get() : nullptr;
  if (!collider) return nullptr;
  engine::Log::Info("{}", collider->GetGameObject().Name());
  return &collider->GetGameObject();
}

bool Controls::Is3DObjectClicked(const engine::GameObject& gob) {
  const engine::GameObject* found = Raycast3D();
  return found == &gob;
}

bool Controls::IsAny3DObjectClicked() { return Raycast3D() != nullptr; }

// The world point under a screen point is taken on the plane a 2D scene lies in (z = 0), so
// that the answer is the same for an orthographic and a perspective camera.
std::optional<PointerHit> Controls::HitAtScreenPoint(glm::vec2 screenPoint) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return std::nullopt;
  const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
  glm::vec3 world = ray.Origin;
  if (std::abs(ray.Direction.z) > kNormaliseEpsilon) world += ray.Direction * (-ray.Origin.z / ray.Direction.z);
  touchPos = {world.x, world.y};
  return Raycast(touchPos);
}

bool Controls::IsSceneObjectClicked(const engine::GameObject& gob, bool /*ignored*/) {
  const auto hits = [&gob](const std::optional<PointerHit>& found) {
    const engine::Collider* collider = found ? found->Collider.Get() : nullptr;
    return collider && &collider->GetGameObject() == &gob;
  };
  touching = hits(HitAtScreenPoint(TouchPosition()));
  const engine::Input& input = engine::Runtime::Current().GetInput();
  for (int i = 1; !touching && i < input.TouchCount(); ++i) {
    hit2 = HitAtScreenPoint(input.GetTouch(i).Position);
    touching = hits(hit2);
  }
  return touching;
}

}  // namespace game
