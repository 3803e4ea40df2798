#pragma once
// Text layout: where each glyph of a label goes. Lines break at '\n' and, when wrapping,
// at spaces (a word wider than the box breaks between letters); each line is aligned in the
// box, the block of lines too. Auto-size shrinks the font until the block fits the box,
// never below the minimum and never above the asked size. Results are in the box's space
// (pixels, y up), pens on the baseline, so a renderer only adds each glyph's own offset.

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/font_metrics.h"
#include "engine/ui/rect.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  float PixelSize = 32.0f;
  HorizontalAlign Horizontal = HorizontalAlign::Center;
  VerticalAlign Vertical = VerticalAlign::Middle;
  bool Wrap = false;
  bool AutoSize = false;
  float MinPixelSize = 8.0f;
  float LineSpacing = 1.0f;  // multiplies the font's line height

  bool operator==(const TextStyle&) const = default;
};

struct PlacedGlyph {
  char32_t Codepoint = 0;
  glm::vec2 Pen{0.0f, 0.0f};  // on the baseline, where the glyph's origin goes
};

struct TextLayout {
  std::vector<PlacedGlyph> Glyphs;  // spaces and line breaks are left out
  float PixelSize = 0.0f;           // after auto-size
  glm::vec2 BlockSize{0.0f, 0.0f};  // widest line, lines' total height
  int LineCount = 0;
};

// Lays `text` (UTF-8) out in `box`; `out` is reused so that steady labels allocate nothing.
void LayoutText(std::string_view text, const TextStyle& style, const Rect& box, FontMetrics& metrics, TextLayout& out);

// The block a string takes at a pixel size, without wrapping unless maxWidth is given.
glm::vec2 MeasureText(std::string_view text, float pixelSize, FontMetrics& metrics, float maxWidth = 0.0f);

}  // namespace engine
