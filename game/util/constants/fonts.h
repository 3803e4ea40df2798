#pragma once
// Fonts: the font group of the Const asset. It has no members yet; the content file keeps an
// empty "fonts" object for it so that a field put there is reported, not lost.

namespace game::constants {

struct Fonts {};

}  // namespace game::constants
