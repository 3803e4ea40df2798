#pragma once
// DialogAnimationType: how a dialog comes on and goes off the screen (BaseDialog builds its two
// sequences from it when it is made).

#include <cstdint>

namespace game {

enum class DialogAnimationType : int32_t {
  FADE = 0,            // opacity 0 to 1, and back
  MOVE_BOT = 1,        // rises from below the screen, sinks back down
  SCALE = 2,           // a small bounce in place; grows a touch on the way out
  MOVE_FROM_LEFT = 3,  // slides in from the left, out to the right
  MOVE_FROM_TOP = 4,   // drops in from above, out below
};

}  // namespace game
