#pragma once
// PointerClick: which UI element the player clicked this frame — pressed and released over
// the same element, by mouse or by the first finger, as a phone button behaves. A press that
// slides off before the release is no click, so a player can still change their mind.
// Polled once per frame by whoever owns the buttons.

#include <glm/vec2.hpp>

#include "engine/core/ref.h"

namespace engine {

class Input;
class UiGraphic;

class PointerClick {
 public:
  // The element clicked during this frame's input, or null.
  UiGraphic* Poll(const Input& input);

 private:
  UiGraphic* Press(Ref<UiGraphic>& pressed, bool down, bool up, glm::vec2 position);

  Ref<UiGraphic> mousePressed_;
  Ref<UiGraphic> touchPressed_;
  int touchFinger_ = -1;
};

}  // namespace engine
