#pragma once
// Touch: one finger on the screen as the game sees it during one frame.

#include <glm/vec2.hpp>

namespace engine {

// Began and Ended/Canceled each last exactly one frame; in between a touch is Moved on the
// frames it moved and Stationary on the others.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int FingerId = 0;
  glm::vec2 Position{0.f};       // pixels, origin at the bottom-left of the screen, y up
  glm::vec2 DeltaPosition{0.f};  // movement since the previous frame (zero on Began)
  TouchPhase Phase = TouchPhase::Began;
};

}  // namespace engine
