#pragma once
// AspectRatio: the screen classes the camera fitting distinguishes, by height / width.

#include <cstdint>

namespace game {

enum class AspectRatio : int32_t {
  RATIO_9_16 = 0,
  RATIO_3_5 = 1,
  RATIO_3_4 = 2,
  RATIO_2_3 = 3,
  RATIO_5_8 = 4,
  RATIO_2_2 = 5,  // also every screen that matches no other class
  RATIO_19x5_9 = 6,
  RATIO_IPADPRO11 = 7,
  RATIO_20_9 = 8,
};

}  // namespace game
