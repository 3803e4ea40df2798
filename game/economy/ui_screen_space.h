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

  // A tween of the element's pivot to a screen point: its start is where the element is
  // when the tween starts (inside a sequence: when the sequence reaches it). Targets the
  // element, so it ends quietly if the element goes.
  static engine::TweenHandle MoveTo(engine::UiRect& rect, glm::vec2 screenPoint, float duration);

  // Puts the element under a new parent and then back on the screen point where it was.
  static void SetParentKeepingPlace(engine::UiRect& rect, engine::Transform& parent);
};

}  // namespace game
