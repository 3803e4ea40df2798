#pragma once
// The UI of one frame as a flat list of things to draw, bottom first, with every group's
// alpha already folded into the colours. The backend turns the list into triangles; tests
// read it directly. Elements that would draw nothing (inactive, disabled, fully transparent,
// filled to 0, empty text) are left out.

#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_image.h"

namespace engine {

class GameObject;

struct UiImageDraw {
  const GameObject* Object = nullptr;
  UiFrame Frame;              // the element's full rectangle
  Rect Visible;               // the part a linear fill leaves, in element space
  engine::Color Color;
  float CornerRadius = 0.0f;  // pixels
  const Texture* Sprite = nullptr;  // null: plain colour
  bool Radial = false;        // cut per pixel by angle
  float RadialStart = 0.0f;   // radians, counter-clockwise from +x
  float RadialAmount = 1.0f;  // 0..1 of a full turn
  bool Clockwise = true;
};

struct UiTextDraw {
  const GameObject* Object = nullptr;
  UiFrame Frame;
  const TextLayout* Layout = nullptr;  // pens relative to Frame.Area's bottom-left corner
  engine::Color Color;
  engine::Color OutlineColor;
  float OutlineWidth = 0.0f;           // pixels
};

using UiDrawItem = std::variant<UiImageDraw, UiTextDraw>;

// Sets every root canvas's screen size to the target (so that taps are tested against what
// was drawn) and lists the frame's UI into `out`.
void BuildUiDrawList(glm::vec2 screenSize, FontMetrics& metrics, std::vector<UiDrawItem>& out);

}  // namespace engine
