#pragma once
// Curves: the curve group of the Const asset (content/const.json, "curves"). Each maps a
// tween's progress (0..1) to the fraction of the way from its start to its end value.

#include "engine/tween/animation_curve.h"

namespace game::constants {

struct Curves {
  engine::AnimationCurve warpX;
  engine::AnimationCurve warpY;
  // Coins flying from a popup to the HUD's coin counter.
  engine::AnimationCurve coinsFlyCurve;
  // Shrinks and grows that should start fast and settle.
  engine::AnimationCurve scaleEaseOut;
  // The two halves of a hit punch: out to 1.15, then back to 1.
  engine::AnimationCurve scalePunchIn;
  engine::AnimationCurve scalePunchOut;
};

}  // namespace game::constants
