#pragma once
// Swipe: the record of one swipe, filled by the input code: where it started and ended
// (screen points) and its direction.

#include <glm/vec2.hpp>

#include "game/util/swipe_direction.h"

namespace game {

struct Swipe {
  glm::vec2 start{0.0f, 0.0f};
  glm::vec2 end{0.0f, 0.0f};
  SwipeDirection Direction = SwipeDirection::LEFT;
};

}  // namespace game
