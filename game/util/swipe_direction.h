#pragma once
// SwipeDirection: the four directions a swipe is classified into.

#include <cstdint>

namespace game {

enum class SwipeDirection : int32_t { LEFT = 0, UP = 1, RIGHT = 2, DOWN = 3 };

}  // namespace game
