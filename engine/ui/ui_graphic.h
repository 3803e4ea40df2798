#pragma once
// UiGraphic: what every drawn UI element shares: a colour (its alpha multiplied by the
// groups above it) and whether taps can land on it. An element with colour alpha 0 still
// catches taps when it is a raycast target: that is how a full-screen blocker behind a
// dialog is made.

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

class UiGraphic : public Component {
 public:
  engine::Color Color = engine::Color::White;
  bool RaycastTarget = true;

 protected:
  UiGraphic() = default;
  UiGraphic(engine::Color color, bool raycastTarget) : Color(color), RaycastTarget(raycastTarget) {}
};

}  // namespace engine
