#pragma once
// UiFrame: where one UI element ends up. Layout happens in unrotated, unscaled element space
// (Area, in target pixels); ToScreen then carries that space onto the screen, folding in the
// scale and z-turn of the element and of every ancestor, so a popup scaled by a tween moves
// its children with it. ResolveChildFrame is the one layout rule of the UI tree.

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/rect.h"

namespace engine {

class UiRect;
class Transform;

struct UiFrame {
  Rect Area;                    // element space, pixels of the target
  glm::mat3 ToScreen{1.0f};     // element space -> screen pixels (2D affine)

  glm::vec2 LocalToScreen(glm::vec2 local) const;
  // False when the frame has collapsed (a scale of 0) and so covers no point.
  bool ScreenToLocal(glm::vec2 screen, glm::vec2& local) const;
  bool ContainsScreenPoint(glm::vec2 screen) const;
  // Axis-aligned bounds of the four transformed corners.
  Rect ScreenBounds() const;
};

// The screen itself as the root of a canvas of this pixel size.
UiFrame RootFrame(glm::vec2 screenSize);

// The frame of a child placed by `rect` (anchors, pivot, offsets in reference units scaled
// by `unitScale` pixels per unit) inside `parent`, turned and scaled about its pivot by
// `transform`'s local z-rotation and x/y scale.
UiFrame ResolveChildFrame(const UiFrame& parent, const UiRect& rect, const Transform& transform, float unitScale);

}  // namespace engine
