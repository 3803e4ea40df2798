#pragma once
// UnitState: whether a unit is marching (from its launch until it leaves play) or not.

#include <cstdint>

namespace game {

enum class UnitState : int32_t { Inactive = 0, Moving = 1 };

}  // namespace game
