#pragma once
// Sprites: the image group of the Const asset (content/const.json, "sprites").

#include "game/util/constants/sprite_look.h"

namespace game::constants {

struct Sprites {
  // Backgrounds of the upgrade buttons: affordable, not affordable, paid by an advert.
  SpriteLook buttonGreen;
  SpriteLook buttonBlueSky;
  SpriteLook buttonGrey;
  SpriteLook buttonAd;
};

}  // namespace game::constants
