/*
 * Converts the label's reference-unit sizes into a pixel TextStyle and calls LayoutText only when
 * the cached key no longer matches.
 */
#include "engine/ui/ui_text.h"

namespace engine {

const TextLayout& UiText::Layout(glm::vec2 boxSize, float unitScale, FontMetrics& metrics) const {
  TextStyle style;
  style.PixelSize = FontSize * unitScale;
  style.Horizontal = Horizontal;
  style.Vertical = Vertical;
  style.Wrap = Wrap;
  style.AutoSize = AutoSize;
  style.MinPixelSize = MinFontSize * unitScale;
  style.LineSpacing = LineSpacing;
  // The unit scale has no key field of its own; it takes part through the pixel sizes in the
  // style.
  const bool same = laidOut_ && key_.Metrics == &metrics && key_.Style == style && key_.BoxSize == boxSize && key_.Text == Text;
  if (!same) {
    key_.Text = Text;
    key_.Style = style;
    key_.BoxSize = boxSize;
    key_.Metrics = &metrics;
    LayoutText(Text, style, Rect{0.0f, 0.0f, boxSize.x, boxSize.y}, metrics, layout_);
    laidOut_ = true;
  }
  return layout_;
}

}  // namespace engine
