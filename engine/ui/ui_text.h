#pragma once
// UiText: a label in its element's rectangle. Size and outline are in the canvas's reference
// units; the outline is drawn around the glyphs in OutlineColor when OutlineWidth is above 0,
// its alpha multiplied by the label's (a fading label fades whole).
// The laid-out glyphs are kept until the string, style or box changes, so a steady label
// costs no layout (and no allocation) per frame.

#include <string>

#include "engine/core/color.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

class UiText final : public UiGraphic {
 public:
  std::string Text;
  float FontSize = 48.0f;
  HorizontalAlign Horizontal = HorizontalAlign::Center;
  VerticalAlign Vertical = VerticalAlign::Middle;
  engine::Color OutlineColor = engine::Color::Black;
  float OutlineWidth = 0.0f;
  bool Wrap = false;
  // Shrinks the font (down to MinFontSize) until the text fits the rectangle.
  bool AutoSize = false;
  float MinFontSize = 12.0f;
  float LineSpacing = 1.0f;

  // Labels do not catch taps unless asked: the button under them does.
  UiText() : UiGraphic(engine::Color::White, false) {}
  explicit UiText(std::string text, float fontSize = 48.0f, engine::Color color = engine::Color::White)
      : UiGraphic(color, false), Text(std::move(text)), FontSize(fontSize) {}

  void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
    Horizontal = horizontal;
    Vertical = vertical;
  }

  // The glyphs for a box of `boxSize` target pixels at `unitScale` pixels per reference
  // unit; pens are relative to the box's bottom-left corner, so moving a label is free.
  const TextLayout& Layout(glm::vec2 boxSize, float unitScale, FontMetrics& metrics) const;

 private:
  struct LayoutKey {
    std::string Text;
    TextStyle Style;
    glm::vec2 BoxSize{0.0f, 0.0f};
    const FontMetrics* Metrics = nullptr;
    bool operator==(const LayoutKey&) const = default;
  };
  // A cache of a pure function of the fields above: filling it does not change the label.
  mutable LayoutKey key_;
  mutable TextLayout layout_;
  mutable bool laidOut_ = false;
};

}  // namespace engine
