#include "game/camera/board_camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/core/transform.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/level_loader.h"

namespace game {
namespace {

// Slots stand 2 units apart and are 2 units wide, centred on their position.
constexpr float kSlotSize = 2.0f;
// Tall enough for a cube and its number.
constexpr float kCubeHeight = 2.5f;
constexpr float kBackOffFactor = 1.03f;
constexpr int kMaxBackOffSteps = 60;

}  // namespace

void BoardCamera::Awake() {
  GMgr::OnLevelLoaded.Remove(this, &BoardCamera::FitBoard);
  GMgr::OnLevelLoaded.Add(this, &BoardCamera::FitBoard);
}

void BoardCamera::OnDestroy() { GMgr::OnLevelLoaded.Remove(this, &BoardCamera::FitBoard); }

void BoardCamera::FitBoard() {
  engine::Camera* camera = Camera.Get();
  const Level& level = LevelLoader::CurrentLevel;
  if (!camera || level.Width <= 0 || level.Height <= 0) return;
  if (engine::Transform* rest = RestPoint.Get())
    rest->SetPosition({kSlotSize * 0.5f * static_cast<float>(level.Width - 1), 0.0f, -kSlotSize * 0.5f - kOfferDepth * 0.5f});

  // The framed area runs from the offer below row 0 to the far edge of the last row.
  const float width = kSlotSize * static_cast<float>(level.Width) + 2.0f * kSideMargin;
  const float nearEdge = -kSlotSize * 0.5f - kOfferDepth;
  const float farEdge = kSlotSize * (static_cast<float>(level.Height) - 0.5f) + kSideMargin;
  const float depth = farEdge - nearEdge;
  const glm::vec3 centre{kSlotSize * 0.5f * static_cast<float>(level.Width - 1), 0.0f, (nearEdge + farEdge) * 0.5f};

  const float pitch = glm::radians(kPitchDegrees);
  const float tanHalfV = std::tan(glm::radians(camera->FieldOfView) * 0.5f);
  const float tanHalfH = tanHalfV * camera->Aspect();
  // The board seen at this tilt is foreshortened along its depth; the near edge comes closer
  // to the camera, so a little extra distance keeps it inside.
  const float distanceForWidth = width * 0.5f / tanHalfH;
  const float distanceForDepth = depth * std::sin(pitch) * 0.5f / tanHalfV + depth * 0.5f * std::cos(pitch);
  float distance = std::max(distanceForWidth, distanceForDepth);

  const glm::vec3 forward{0.0f, -std::sin(pitch), std::cos(pitch)};
  engine::Transform& transform = camera->GetTransform();
  transform.SetEulerAngles({kPitchDegrees, 0.0f, 0.0f});

  // Perspective widens the near edge beyond the estimate above, so back off until the corners
  // of the framed area (on the ground and at cube height) are all on screen.
  const float left = -kSlotSize * 0.5f - kSideMargin;
  const float right = kSlotSize * (static_cast<float>(level.Width) - 0.5f) + kSideMargin;
  std::vector<glm::vec3> corners;
  for (const float x : {left, right})
    for (const float z : {nearEdge, farEdge})
      for (const float y : {0.0f, kCubeHeight}) corners.push_back({x, y, z});
  const auto allVisible = [&] {
    return std::all_of(corners.begin(), corners.end(), [&](glm::vec3 corner) {
      const glm::vec3 v = camera->WorldToViewportPoint(corner);
      return v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
    });
  };
  transform.SetPosition(centre - forward * distance);
  for (int step = 0; step < kMaxBackOffSteps && !allVisible(); ++step) {
    distance *= kBackOffFactor;
    transform.SetPosition(centre - forward * distance);
  }
}

}  // namespace game
