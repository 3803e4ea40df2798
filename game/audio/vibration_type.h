#pragma once
// VibrationType: the preset haptics the game asks for by kind. The values are stored and
// passed as numbers, so a value outside the list can reach VibrationMgr::ToType, which plays
// it as a failure.

#include <cstdint>

namespace game {

enum class VibrationType : int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7,
};

// The throttle channels of effects that fire many times a second.
enum class VibrationThrottleType : int32_t { UnitAction = 0, CubeAction = 1 };

}  // namespace game
