#pragma once
// UnitsMgr: launches the marching units of the player's cubes and counts the ones alive, so
// that the turn (and the end-of-level dialog) can wait for the last of them.

#include <cstdint>

#include "engine/core/component.h"

namespace game {

class UnitsMgr final : public engine::Component {
 public:
  // Units alive on the board; 0 when the application starts.
  static inline int32_t ExistingUnits = 0;
};

}  // namespace game
