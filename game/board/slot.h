#pragma once
// Slot: one square of the board, at column X and row Y, and what stands on it.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class EnemyCube;

class Slot final : public engine::Component {
 public:
  int32_t X = 0;
  int32_t Y = 0;
  engine::Ref<EnemyCube> OccupyingEnemyCube;
};

}  // namespace game
