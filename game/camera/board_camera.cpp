#include "game/camera/board_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "game/board/cube_wrapper.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/level_loader.h"

namespace game {
namespace {

// Slots stand 2 units apart and are 2 units wide, centred on their position.
constexpr float kSlotSize = 2.0f;
// The canvas the overlays are laid out on: the engine's default.
constexpr glm::vec2 kOverlayReference{1080.0f, 1920.0f};
constexpr float kOverlayMatch = 0.5f;
// The first fit scales the distance until the framed part just fits; these steps finish it.
constexpr int kSolveSteps = 24;
constexpr float kBackOffFactor = 1.02f;
constexpr int kMaxAdjustSteps = 120;
// How far the board moves down per step while it makes way for an area kept clear.
constexpr float kNudgeFraction = 0.01f;

bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.X >= outer.X && inner.Y >= outer.Y && inner.X + inner.Width <= outer.X + outer.Width &&
         inner.Y + inner.Height <= outer.Y + outer.Height;
}

engine::Rect Inflated(const engine::Rect& r, float by) {
  return {r.X - by, r.Y - by, r.Width + 2.0f * by, r.Height + 2.0f * by};
}

}  // namespace

void BoardCamera::Awake() {
  GMgr::OnLevelLoaded.Remove(this, &BoardCamera::FitBoard);
  GMgr::OnLevelLoaded.Add(this, &BoardCamera::FitBoard);
}

void BoardCamera::OnDestroy() { GMgr::OnLevelLoaded.Remove(this, &BoardCamera::FitBoard); }

void BoardCamera::LateUpdate() {
  const engine::Camera* camera = Camera.Get();
  if (!camera || fittedPixels_.x == 0) return;
  if (fittedPixels_ != glm::ivec2(camera->PixelWidth(), camera->PixelHeight())) FitBoard();
}

engine::Rect BoardCamera::AreaOnScreen(const engine::CardRect& area, glm::vec2 screen) {
  // The same placement a UI rectangle of the overlay's canvas gets.
  const float unit = engine::Canvas::ScaleFactorFor(screen, kOverlayReference, kOverlayMatch);
  const glm::vec2 anchorMin = area.AnchorMin * screen;
  const glm::vec2 anchorMax = area.AnchorMax * screen;
  const glm::vec2 size = (anchorMax - anchorMin) + area.Size * unit;
  const glm::vec2 pivot = anchorMin + (anchorMax - anchorMin) * area.Pivot + area.Position * unit;
  return {pivot.x - area.Pivot.x * size.x, pivot.y - area.Pivot.y * size.y, size.x, size.y};
}

BoardCamera::Screen BoardCamera::ScreenLayout(const engine::Camera& camera) const {
  const glm::vec2 pixels{static_cast<float>(camera.PixelWidth()), static_cast<float>(camera.PixelHeight())};
  const float clearance = kClearance * pixels.y;
  Screen screen{{0.0f, 0.0f, pixels.x, pixels.y}, {}};
  for (const engine::CardRect& area : KeepClear) {
    const engine::Rect rect = AreaOnScreen(area, pixels);
    if (rect.Width < pixels.x - 0.5f) {
      screen.KeepOut.push_back(Inflated(rect, clearance));
      continue;
    }
    // A strip across the whole screen takes its edge off the framed part.
    float bottom = screen.Play.Y;
    float top = screen.Play.Y + screen.Play.Height;
    if (rect.Center().y < pixels.y * 0.5f) bottom = std::max(bottom, rect.Y + rect.Height + clearance);
    else top = std::min(top, rect.Y - clearance);
    screen.Play = {screen.Play.X, bottom, screen.Play.Width, std::max(top - bottom, 1.0f)};
  }
  return screen;
}

glm::vec3 BoardCamera::PlaceRestPoint() const {
  // Each cell of a resting group takes half a slot. The farthest cell of the tallest shape,
  // with its number seen from above at the camera's tilt, stays kOfferGap short of the merge
  // row's near edge.
  const float cell = kSlotSize * CubeWrapper::kRestScale;
  const float farthestCell = static_cast<float>(OfferCells.High.y) * cell + cell * 0.5f;
  const float numberReach = kOfferHeight / std::tan(glm::radians(kPitchDegrees));
  const glm::vec3 rest{kSlotSize * 0.5f * static_cast<float>(LevelLoader::CurrentLevel.Width - 1), 0.0f,
                       -kSlotSize * 0.5f - kOfferGap - farthestCell - numberReach};
  if (engine::Transform* point = RestPoint.Get()) point->SetPosition(rest);
  return rest;
}

std::vector<BoardCamera::Box> BoardCamera::FramedBoxes(glm::vec3 rest) const {
  const Level& level = LevelLoader::CurrentLevel;
  std::vector<Box> boxes;
  for (int y = 0; y < level.Height; ++y) {
    for (int x = 0; x < level.Width; ++x) {
      const glm::vec3 centre{kSlotSize * static_cast<float>(x), 0.0f, kSlotSize * static_cast<float>(y)};
      boxes.push_back({centre - glm::vec3(kSlotSize * 0.5f, 0.0f, kSlotSize * 0.5f),
                       centre + glm::vec3(kSlotSize * 0.5f, kCubeHeight, kSlotSize * 0.5f)});
    }
  }
  const float left = -kSlotSize * 0.5f - kSideMargin;
  const float right = kSlotSize * (static_cast<float>(level.Width) - 0.5f) + kSideMargin;
  // The offered cells, half a slot each around the rest point. No shape reaches past the
  // board's columns on the right: the widest, the bonus row, is trimmed to the board.
  const float cell = kSlotSize * CubeWrapper::kRestScale;
  const glm::vec2 low = glm::vec2(OfferCells.Low) * cell - cell * 0.5f;
  const glm::vec2 high = glm::vec2(OfferCells.High) * cell + cell * 0.5f;
  boxes.push_back({{std::max(rest.x + low.x, left), 0.0f, rest.z + low.y},
                   {std::min(rest.x + high.x, right), kOfferHeight, rest.z + high.y}});
  // The margins beside the board and beyond its far edge.
  boxes.push_back({{left, 0.0f, -kSlotSize * 0.5f},
                   {right, kCubeHeight, kSlotSize * (static_cast<float>(level.Height) - 0.5f) + kSideMargin}});
  return boxes;
}

bool BoardCamera::Project(const engine::Camera& camera, const Box& box, engine::Rect& out) {
  glm::vec2 lo{1e9f};
  glm::vec2 hi{-1e9f};
  for (const float x : {box.Min.x, box.Max.x}) {
    for (const float y : {box.Min.y, box.Max.y}) {
      for (const float z : {box.Min.z, box.Max.z}) {
        const glm::vec3 p = camera.WorldToScreenPoint({x, y, z});
        if (p.z <= camera.NearClipPlane) return false;
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
      }
    }
  }
  out = engine::Rect::FromMinMax(lo, hi);
  return true;
}

bool BoardCamera::ProjectAll(const engine::Camera& camera, const std::vector<Box>& boxes, engine::Rect& out) {
  glm::vec2 lo{1e9f};
  glm::vec2 hi{-1e9f};
  for (const Box& box : boxes) {
    engine::Rect rect;
    if (!Project(camera, box, rect)) return false;
    lo = glm::min(lo, rect.Min());
    hi = glm::max(hi, rect.Max());
  }
  out = engine::Rect::FromMinMax(lo, hi);
  return true;
}

const engine::Rect* BoardCamera::TouchedKeepOut(const engine::Camera& camera, const std::vector<Box>& boxes,
                                                const Screen& screen) {
  for (const Box& box : boxes) {
    engine::Rect rect;
    const bool seen = Project(camera, box, rect);
    for (const engine::Rect& keepOut : screen.KeepOut)
      if (!seen || Overlaps(rect, keepOut)) return &keepOut;
  }
  return nullptr;
}

void BoardCamera::Place(float distance, float lift) const {
  engine::Transform& transform = Camera->GetTransform();
  const float pitch = glm::radians(kPitchDegrees);
  const glm::vec3 forward{0.0f, -std::sin(pitch), std::cos(pitch)};
  const glm::vec3 up{0.0f, std::cos(pitch), std::sin(pitch)};
  transform.SetEulerAngles({kPitchDegrees, 0.0f, 0.0f});
  transform.SetPosition(centre_ - forward * distance + up * lift);
}

void BoardCamera::FitBoard() {
  engine::Camera* camera = Camera.Get();
  const Level& level = LevelLoader::CurrentLevel;
  if (!camera || level.Width <= 0 || level.Height <= 0) return;
  fittedPixels_ = {camera->PixelWidth(), camera->PixelHeight()};
  const std::vector<Box> boxes = FramedBoxes(PlaceRestPoint());
  const Screen screen = ScreenLayout(*camera);
  const engine::Rect& play = screen.Play;

  const std::vector<Box> framed(boxes.end() - 2, boxes.end());
  const Box& offer = framed.front();
  const Box& board = framed.back();
  centre_ = {(board.Min.x + board.Max.x) * 0.5f, 0.0f, (offer.Min.z + board.Max.z) * 0.5f};
  const float pixelHeight = static_cast<float>(camera->PixelHeight());
  const float tanHalfV = std::tan(glm::radians(camera->FieldOfView) * 0.5f);
  // World units per pixel at the framed centre: how far a lift moves the picture.
  const auto worldPerPixel = [&](float distance) { return 2.0f * distance * tanHalfV / pixelHeight; };

  // Sizes on screen go as one over the distance: scale it until the framed part fits the
  // play area, and lift the camera until the framed part is centred in it. The first guess
  // only needs to be far enough for the whole board to lie in front of the camera.
  float distance = (board.Max.z - offer.Min.z + board.Max.x - board.Min.x) * 2.0f;
  float lift = 0.0f;
  engine::Rect bounds;
  for (int step = 0; step < kSolveSteps; ++step) {
    Place(distance, lift);
    if (!ProjectAll(*camera, framed, bounds)) {
      distance *= 1.5f;
      continue;
    }
    distance *= std::max(bounds.Width / play.Width, bounds.Height / play.Height);
    Place(distance, lift);
    if (ProjectAll(*camera, framed, bounds)) lift += (bounds.Center().y - play.Center().y) * worldPerPixel(distance);
  }
  // Perspective makes that a close estimate; back off until it is really inside.
  for (int step = 0; step < kMaxAdjustSteps; ++step) {
    Place(distance, lift);
    if (ProjectAll(*camera, framed, bounds) && Inside(bounds, play)) break;
    distance *= kBackOffFactor;
  }

  // Out of the areas kept clear: away from one into the room the play area has left on the
  // other side first, smaller when there is none.
  for (int step = 0; step < kMaxAdjustSteps; ++step) {
    const engine::Rect* touched = TouchedKeepOut(*camera, boxes, screen);
    if (!touched || !ProjectAll(*camera, framed, bounds)) break;
    const bool areaBelow = touched->Center().y < bounds.Center().y;
    const float room = areaBelow ? play.Y + play.Height - (bounds.Y + bounds.Height) : bounds.Y - play.Y;
    if (room > 0.5f) {
      const float move = std::min(room, kNudgeFraction * pixelHeight) * worldPerPixel(distance);
      // The camera goes down to move the picture up, and up to move it down.
      lift += areaBelow ? -move : move;
    } else {
      distance *= kBackOffFactor;
    }
    Place(distance, lift);
  }
}

}  // namespace game
