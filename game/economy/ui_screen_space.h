#pragma once
// UiScreenSpace: moving UI elements by screen points rather than by their anchors, for the
// coins that fly from wherever a reward starts to a counter elsewhere on the screen, across
// parents. Screen points are pixels from the bottom-left corner.

#include <glm/vec2.hpp>

#include "engine/tween/tween_handle.h"

namespace engine {
class Transform;
class UiRect;
}  // namespace engine

namespace game {

class UiScreenSpace {
 public:
  UiScreenSpace() = delete;

  // The anchored position that would put the element's pivot on the screen point, with its
  // parent where it is now. The element is left where it was.
  static glm::vec2 AnchoredPositionAt(engine::UiRect& rect, glm::vec2 screenPoint);

  // A tween of the element to the screen point: the end is worked out now, in its parent's
  // space, so the flight itself is a plain anchored move (no screen maths, no allocation
  // per frame); its start is wherever the element is when the tween starts. Targets the
  // element, so it ends quietly if the element goes.
  static engine::TweenHandle MoveTo(engine::UiRect& rect, glm::vec2 screenPoint, float duration);

  // Puts the element under a new parent and then back on the screen point where it was.
  static void SetParentKeepingPlace(engine::UiRect& rect, engine::Transform& parent);
};

}  // namespace game
