#pragma once
// StartLook: the colours and sizes the start scenes and the loading curtain share, so that
// the loading screen, the curtain and the game's first frame read as one continuous picture.

#include "engine/core/color.h"

namespace game {

struct StartLook {
  // A deep night blue behind everything while the game starts; the board's sky is lighter.
  static constexpr engine::Color Backdrop{0.07f, 0.09f, 0.17f, 1.0f};
  static constexpr engine::Color Title{1.0f, 0.80f, 0.26f, 1.0f};
  static constexpr engine::Color BarTrough{0.16f, 0.19f, 0.31f, 1.0f};
  static constexpr engine::Color BarFill{0.35f, 0.78f, 0.98f, 1.0f};
  static constexpr engine::Color Button{0.93f, 0.36f, 0.31f, 1.0f};
  static constexpr engine::Color Hint{0.72f, 0.76f, 0.88f, 1.0f};
  static constexpr float TitleSize = 150.0f;
  static constexpr float TextSize = 56.0f;
  static constexpr int CurtainSortingOrder = 1000;
  static constexpr int DialogSortingOrder = 100;
};

}  // namespace game
