#include "game/camera/screen_fit.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "game/camera/camera_offset.h"
#include "game/camera/merge_row_camera_offset.h"
#include "game/camera/offer_rest.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/level_loader.h"
#include "game/util/korvex_platform_utils.h"
#include "game/util/screen.h"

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
// How far the board moves per step while it makes way for an area kept clear.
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

void ScreenFit::Awake() {
  camera_ = GetGameObject().GetComponent<engine::VirtualCamera>();
  GMgr::OnLevelLoaded.Remove(this, &ScreenFit::Fit);
  GMgr::OnLevelLoaded.Add(this, &ScreenFit::Fit);
}

void ScreenFit::OnDestroy() { GMgr::OnLevelLoaded.Remove(this, &ScreenFit::Fit); }

void ScreenFit::Update() {
  if (fittedPixels_.x == 0) return;
  if (fittedPixels_ != glm::ivec2(Screen::Width(), Screen::Height())) Refit();
}

void ScreenFit::Refit() {
  if (CameraOffset* table = GetGameObject().GetComponent<CameraOffset>()) table->Move();
  if (MergeRowCameraOffset* row = GetGameObject().GetComponent<MergeRowCameraOffset>()) row->UpdateCameraOffset();
  Fit();
}

engine::Rect ScreenFit::AreaOnScreen(const engine::CardRect& area, glm::vec2 screen) {
  // The same placement a UI rectangle of the overlay's canvas gets.
  const float unit = engine::Canvas::ScaleFactorFor(screen, kOverlayReference, kOverlayMatch);
  const glm::vec2 anchorMin = area.AnchorMin * screen;
  const glm::vec2 anchorMax = area.AnchorMax * screen;
  const glm::vec2 size = (anchorMax - anchorMin) + area.Size * unit;
  const glm::vec2 pivot = anchorMin + (anchorMax - anchorMin) * area.Pivot + area.Position * unit;
  return {pivot.x - area.Pivot.x * size.x, pivot.y - area.Pivot.y * size.y, size.x, size.y};
}

ScreenFit::Layout ScreenFit::ScreenLayout(glm::vec2 pixels) const {
  const float clearance = kClearance * pixels.y;
  Layout layout{pixels, {0.0f, 0.0f, pixels.x, pixels.y}, {}};
  for (const engine::CardRect& area : KeepClear) {
    const engine::Rect rect = AreaOnScreen(area, pixels);
    if (rect.Width < pixels.x - 0.5f) {
      layout.KeepOut.push_back(Inflated(rect, clearance));
      continue;
    }
    // A strip across the whole screen takes its edge off the framed part.
    float bottom = layout.Play.Y;
    float top = layout.Play.Y + layout.Play.Height;
    if (rect.Center().y < pixels.y * 0.5f) bottom = std::max(bottom, rect.Y + rect.Height + clearance);
    else top = std::min(top, rect.Y - clearance);
    layout.Play = {layout.Play.X, bottom, layout.Play.Width, std::max(top - bottom, 1.0f)};
  }
  return layout;
}

std::vector<ScreenFit::Box> ScreenFit::FramedBoxes() const {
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
  if (const engine::Transform* rest = RestPoint.Get()) {
    Box offer;
    OfferRest::Bounds(rest->Position(), OfferCells, left, right, offer.Min, offer.Max);
    boxes.push_back(offer);
  }
  // The margins beside the board and beyond its far edge.
  boxes.push_back({{left, 0.0f, -kSlotSize * 0.5f},
                   {right, kCubeHeight, kSlotSize * (static_cast<float>(level.Height) - 0.5f) + kSideMargin}});
  return boxes;
}

bool ScreenFit::Project(const Box& box, glm::vec2 pixels, engine::Rect& out) const {
  const engine::VirtualCamera& camera = *camera_.Get();
  glm::vec2 lo{1e9f};
  glm::vec2 hi{-1e9f};
  for (const float x : {box.Min.x, box.Max.x}) {
    for (const float y : {box.Min.y, box.Max.y}) {
      for (const float z : {box.Min.z, box.Max.z}) {
        const glm::vec3 p = camera.WorldToScreenPoint({x, y, z}, pixels);
        if (p.z <= engine::VirtualCamera::kNearClipPlane) return false;
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
      }
    }
  }
  out = engine::Rect::FromMinMax(lo, hi);
  return true;
}

bool ScreenFit::ProjectAll(const std::vector<Box>& boxes, glm::vec2 pixels, engine::Rect& out) const {
  glm::vec2 lo{1e9f};
  glm::vec2 hi{-1e9f};
  for (const Box& box : boxes) {
    engine::Rect rect;
    if (!Project(box, pixels, rect)) return false;
    lo = glm::min(lo, rect.Min());
    hi = glm::max(hi, rect.Max());
  }
  out = engine::Rect::FromMinMax(lo, hi);
  return true;
}

const engine::Rect* ScreenFit::TouchedKeepOut(const std::vector<Box>& boxes, const Layout& layout) const {
  for (const Box& box : boxes) {
    engine::Rect rect;
    const bool seen = Project(box, layout.Pixels, rect);
    for (const engine::Rect& keepOut : layout.KeepOut)
      if (!seen || Overlaps(rect, keepOut)) return &keepOut;
  }
  return nullptr;
}

bool ScreenFit::Clear(const std::vector<Box>& boxes, const Layout& layout) const {
  // The margins' box holds every slot; the offer, when framed, comes just before it.
  const std::vector<Box> framed(boxes.end() - (RestPoint ? 2 : 1), boxes.end());
  engine::Rect bounds;
  return ProjectAll(framed, layout.Pixels, bounds) && Inside(bounds, layout.Play) && !TouchedKeepOut(boxes, layout);
}

void ScreenFit::Place(glm::vec3 centre, float distance, float lift) {
  engine::Transform& transform = GetTransform();
  transform.SetPosition(centre - transform.Forward() * distance + transform.Up() * lift);
}

void ScreenFit::Fit() {
  engine::VirtualCamera* camera = camera_.Get();
  const Level& level = LevelLoader::CurrentLevel;
  if (!camera || level.Width <= 0 || level.Height <= 0) return;
  fittedPixels_ = {Screen::Width(), Screen::Height()};
  const glm::vec2 pixels{static_cast<float>(fittedPixels_.x), static_cast<float>(fittedPixels_.y)};
  if (engine::Transform* rest = RestPoint.Get()) {
    const float pitch = glm::degrees(std::asin(std::clamp(-GetTransform().Forward().y, -1.0f, 1.0f)));
    rest->SetPosition(OfferRest::Position(level, OfferCells, pitch));
  }
  const std::vector<Box> boxes = FramedBoxes();
  const Layout layout = ScreenLayout(pixels);
  const bool knownPhone =
      KorvexPlatformUtils::GetAspectRatio(fittedPixels_.x, fittedPixels_.y) != AspectRatio::RATIO_2_2;
  keptTable_ = knownPhone && Clear(boxes, layout);
  if (!keptTable_) Solve(boxes, layout);
}

void ScreenFit::Solve(const std::vector<Box>& boxes, const Layout& layout) {
  const engine::Rect& play = layout.Play;
  const std::vector<Box> framed(boxes.end() - (RestPoint ? 2 : 1), boxes.end());
  const Box& board = framed.back();
  const float nearZ = framed.front().Min.z;
  const glm::vec3 centre{GetTransform().Position().x, 0.0f, (nearZ + board.Max.z) * 0.5f};
  const float tanHalfV = std::tan(glm::radians(camera_->FieldOfView) * 0.5f);
  // World units per pixel at the framed centre: how far a lift moves the picture.
  const auto worldPerPixel = [&](float distance) { return 2.0f * distance * tanHalfV / layout.Pixels.y; };

  // Sizes on screen go as one over the distance: scale it until the framed part fits the
  // play area, and lift the camera until the framed part is centred in it. The first guess
  // only needs to be far enough for the whole board to lie in front of the camera.
  float distance = (board.Max.z - nearZ + board.Max.x - board.Min.x) * 2.0f;
  float lift = 0.0f;
  engine::Rect bounds;
  for (int step = 0; step < kSolveSteps; ++step) {
    Place(centre, distance, lift);
    if (!ProjectAll(framed, layout.Pixels, bounds)) {
      distance *= 1.5f;
      continue;
    }
    distance *= std::max(bounds.Width / play.Width, bounds.Height / play.Height);
    Place(centre, distance, lift);
    if (ProjectAll(framed, layout.Pixels, bounds))
      lift += (bounds.Center().y - play.Center().y) * worldPerPixel(distance);
  }
  // Perspective makes that a close estimate; back off until it is really inside.
  for (int step = 0; step < kMaxAdjustSteps; ++step) {
    Place(centre, distance, lift);
    if (ProjectAll(framed, layout.Pixels, bounds) && Inside(bounds, play)) break;
    distance *= kBackOffFactor;
  }

  // Out of the areas kept clear: away from one into the room the play area has left on the
  // other side first, smaller when there is none.
  for (int step = 0; step < kMaxAdjustSteps; ++step) {
    const engine::Rect* touched = TouchedKeepOut(boxes, layout);
    if (!touched || !ProjectAll(framed, layout.Pixels, bounds)) break;
    const bool areaBelow = touched->Center().y < bounds.Center().y;
    const float room = areaBelow ? play.Y + play.Height - (bounds.Y + bounds.Height) : bounds.Y - play.Y;
    if (room > 0.5f) {
      const float move = std::min(room, kNudgeFraction * layout.Pixels.y) * worldPerPixel(distance);
      // The camera goes down to move the picture up, and up to move it down.
      lift += areaBelow ? -move : move;
    } else {
      distance *= kBackOffFactor;
    }
    Place(centre, distance, lift);
  }
}

}  // namespace game
