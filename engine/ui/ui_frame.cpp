/*
 * Places UI elements by pairing an Area, laid out in pixels as if nothing were turned or scaled,
 * with a ToScreen matrix holding all the turning and scaling. A child's Area is computed from its
 * parent's Area, and its matrix extends the parent's, so transforms accumulate down the tree. Hit
 * tests go the other way, taking a screen point back through the inverse and checking it against
 * the plain rectangle.
 */
#include "engine/ui/ui_frame.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/transform.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

// glm matrices are indexed by column, so m[2] is the translation part.
glm::mat3 Translation(glm::vec2 t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

// Scale then turn by `radians` counter-clockwise (x right, y up), about the origin.
glm::mat3 TurnAndScale(float radians, glm::vec2 scale) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  glm::mat3 m(1.0f);
  m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
  m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
  return m;
}

// The on-screen turn of a UI element: where its local x axis points after the rotation.
float ScreenTurn(const Transform& transform) {
  const glm::vec3 xAxis = transform.LocalRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  return std::atan2(xAxis.y, xAxis.x);
}

}  // namespace

glm::vec2 UiFrame::LocalToScreen(glm::vec2 local) const { return glm::vec2(ToScreen * glm::vec3(local, 1.0f)); }

bool UiFrame::ScreenToLocal(glm::vec2 screen, glm::vec2& local) const {
  // The bottom row is (0, 0, 1), so this 2x2 determinant is that of the whole matrix. It reaches
  // zero when an element is scaled to 0 on an axis; there is no inverse then, `local` is left
  // unwritten and the element cannot be hit.
  const float det = ToScreen[0][0] * ToScreen[1][1] - ToScreen[1][0] * ToScreen[0][1];
  if (std::fabs(det) < 1e-12f) return false;
  local = glm::vec2(glm::inverse(ToScreen) * glm::vec3(screen, 1.0f));
  return true;
}

bool UiFrame::ContainsScreenPoint(glm::vec2 screen) const {
  glm::vec2 local;
  return ScreenToLocal(screen, local) && Area.Contains(local);
}

Rect UiFrame::ScreenBounds() const {
  // All four corners are needed, since under a turn any of them can be the outermost.
  const glm::vec2 corners[] = {LocalToScreen(Area.Min()), LocalToScreen({Area.X + Area.Width, Area.Y}),
                               LocalToScreen(Area.Max()), LocalToScreen({Area.X, Area.Y + Area.Height})};
  glm::vec2 lo = corners[0];
  glm::vec2 hi = corners[0];
  for (const glm::vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return Rect::FromMinMax(lo, hi);
}

UiFrame RootFrame(glm::vec2 screenSize) { return {Rect{0.0f, 0.0f, screenSize.x, screenSize.y}, glm::mat3(1.0f)}; }

UiFrame ResolveChildFrame(const UiFrame& parent, const UiRect& rect, const Transform& transform, float unitScale) {
  const glm::vec2 anchorMin = parent.Area.PointAt(rect.AnchorMin);
  const glm::vec2 anchorMax = parent.Area.PointAt(rect.AnchorMax);
  // With a parent 100 wide, anchors at 0 and 1, a SizeDelta of -20, a pivot of 0.5 and unit scale
  // 1, the width is 80, the pivot lands at 50 and the area starts at 50 - 40 = 10.
  const glm::vec2 size = (anchorMax - anchorMin) + rect.SizeDelta * unitScale;
  const glm::vec2 anchorPoint = anchorMin + (anchorMax - anchorMin) * rect.Pivot;
  const glm::vec2 pivot = anchorPoint + rect.AnchoredPosition * unitScale;

  UiFrame frame;
  frame.Area = Rect{pivot.x - rect.Pivot.x * size.x, pivot.y - rect.Pivot.y * size.y, size.x, size.y};
  frame.ToScreen = parent.ToScreen;
  const glm::vec3 scale = transform.LocalScale();
  const float turn = ScreenTurn(transform);
  // Read right to left: move the pivot to the origin, scale and turn there, move it back, then
  // apply the parent. The pivot thus stays put while the element turns. Untransformed elements
  // skip this and keep the parent's matrix exactly.
  if (scale.x != 1.0f || scale.y != 1.0f || turn != 0.0f)
    frame.ToScreen = parent.ToScreen * Translation(pivot) * TurnAndScale(turn, {scale.x, scale.y}) * Translation(-pivot);
  return frame;
}

}  // namespace engine
