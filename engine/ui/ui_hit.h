#pragma once
// UiHit: the element a tap at a screen point lands on: the topmost (last drawn) enabled
// graphic under the point that is a raycast target and sits in no group that lets taps
// through. Colour and alpha do not matter (an invisible blocker still blocks); whether a
// button may react is UiInteractable's business, not the hit test's.

#include <glm/vec2.hpp>

namespace engine {

class UiGraphic;

// Screen pixels, origin bottom-left, as the canvases were last drawn. Null over no element.
UiGraphic* UiHit(glm::vec2 screenPoint);

}  // namespace engine
