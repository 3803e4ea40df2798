#pragma once
// BaseCube: the common base of every cube on the board, the player's and the enemies', so
// that whatever touches "a cube" (units, blasts) can take either.

#include "engine/core/component.h"

namespace game {

class BaseCube : public engine::Component {
 protected:
  BaseCube() = default;
};

}  // namespace game
