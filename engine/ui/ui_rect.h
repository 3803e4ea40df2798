#pragma once
// UiRect: how a UI element sits in its parent's rectangle. Anchors are fractions of the
// parent (0..1, origin bottom-left); a pair of equal anchors pins the element to a point,
// different anchors stretch it with the parent. AnchoredPosition is the pivot's offset from
// the anchor point, SizeDelta what the size adds to the anchors' span, both in the canvas's
// reference units, so the layout scales with the screen the way the canvas says.
//
// A UI object's Transform contributes only its local scale (x, y) and z-rotation, applied
// about the pivot; its position is ignored in favour of the anchors.

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_frame.h"

namespace engine {

class Canvas;

class UiRect final : public Component {
 public:
  glm::vec2 AnchorMin{0.5f, 0.5f};
  glm::vec2 AnchorMax{0.5f, 0.5f};
  glm::vec2 Pivot{0.5f, 0.5f};
  glm::vec2 AnchoredPosition{0.0f, 0.0f};
  glm::vec2 SizeDelta{100.0f, 100.0f};

  UiRect() = default;
  // A fixed-size element pinned at `anchor` of its parent.
  UiRect(glm::vec2 anchor, glm::vec2 size, glm::vec2 anchoredPosition = {0.0f, 0.0f})
      : AnchorMin(anchor), AnchorMax(anchor), AnchoredPosition(anchoredPosition), SizeDelta(size) {}

  void SetAnchors(glm::vec2 min, glm::vec2 max) {
    AnchorMin = min;
    AnchorMax = max;
  }
  // Fills the parent, inset by `inset` reference units on every side.
  void Stretch(float inset = 0.0f);

  // The root canvas of this element (the topmost canvas above it), or null.
  Canvas* GetCanvas() const;

  // [SECTION] resolved placement, for the canvas's current screen size
  // Outside any canvas the parent is an empty rect at the origin and one unit is one pixel.
  UiFrame Frame() const;
  Rect ScreenRect() const { return Frame().ScreenBounds(); }
  glm::vec2 ScreenPivot() const;
  bool ContainsScreenPoint(glm::vec2 screenPoint) const { return Frame().ContainsScreenPoint(screenPoint); }
  // A screen point in this element's own space, in reference units from its pivot.
  glm::vec2 ScreenToLocal(glm::vec2 screenPoint) const;

  // [SECTION] placing by screen position
  // Moves the element so that its pivot lands on a screen point (pixels, origin bottom-left).
  // Keeps the anchors, so the element then follows its parent as before.
  void SetScreenPosition(glm::vec2 screenPoint);
  // The same at fractions of the screen: (0.5, 0.25) is centred, a quarter of the way up.
  void SetScreenFractionPosition(glm::vec2 fraction);
  // Pins the pivot to fractions of the parent for good: anchors collapse to that point and
  // the offset to zero, so a resized screen keeps the element at the same fraction.
  void AnchorAtFraction(glm::vec2 fraction);
};

}  // namespace engine
