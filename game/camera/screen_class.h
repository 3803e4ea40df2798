#pragma once
// ScreenClass: the three kinds of screen the authored camera tables and scale factors are
// given for — normal phones, tablets and tall phones — sorted from the screen's AspectRatio.
// A screen that matches no known ratio (RATIO_2_2) is tall.

#include "game/util/korvex_platform_utils.h"

namespace game {

enum class ScreenClass { Normal, Tablet, Tall };

// normal: 9:16, 3:5, 5:8; tablet: 3:4, 2:3, the 11-inch iPad Pro; tall: everything else.
ScreenClass ClassOf(AspectRatio ratio);
// The class of the screen the game draws to now.
ScreenClass CurrentScreenClass();
const char* ScreenClassName(ScreenClass screenClass);

}  // namespace game
