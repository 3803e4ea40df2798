#pragma once
// Colors: the colour group of the Const asset (content/const.json, "colors").

#include "engine/core/color.h"
#include "engine/tween/gradient.h"

namespace game::constants {

struct Colors {
  // Settings dialog icons, on and off.
  engine::Color settings_icon_active;
  engine::Color settings_icon_inactive;
  engine::Color PlayerColor;
  engine::Color NeutralColor;
  engine::Color EnemyColor;
  engine::Color MaxHPEnemyColor;
  engine::Color MinHPEnemyColor;
  // What player cubes and merge obstacles pulse towards while a merge is possible.
  engine::Color MergeCubeColor;
  // Enemy cube colour by remaining life fraction (0 = last life, 1 = full).
  engine::Gradient EnemyCubeGradient;
  // Splash particles of broken cubes, by colour id 0..3.
  engine::Color BlueSplashColor;
  engine::Color GoldSplashColor;
  engine::Color PinkSplashColor;
  engine::Color RedSplashColor;
};

}  // namespace game::constants
