#include "engine/ui/world_text.h"

namespace engine {

const TextLayout& WorldText::Layout(FontMetrics& metrics) const {
  const bool same = laidOutMetrics_ == &metrics && laidOutText_ == Text && laidOutHorizontal_ == Horizontal &&
                    laidOutVertical_ == Vertical;
  if (!same) {
    TextStyle style;
    style.PixelSize = kLayoutPixelSize;
    style.Horizontal = Horizontal;
    style.Vertical = Vertical;
    // A zero-sized box at the origin: the alignment then says which side of the object's
    // position the text grows from.
    LayoutText(Text, style, Rect{}, metrics, layout_);
    laidOutText_ = Text;
    laidOutHorizontal_ = Horizontal;
    laidOutVertical_ = Vertical;
    laidOutMetrics_ = &metrics;
  }
  return layout_;
}

// Labels list themselves while enabled so that the renderer never scans the whole world.
const std::vector<WorldText*>& WorldText::AllEnabled() { return ComponentRegistry<WorldText>::Items(); }

void WorldText::OnEnable() { registryEntry_.Join(this); }

void WorldText::OnDisable() { registryEntry_.Leave(); }

}  // namespace engine
