#pragma once
// PhysicsStepStats: what the last physics step had to do, for tests and benchmarks.

#include <cstdint>

namespace engine {

struct PhysicsStepStats {
  uint32_t ShapesDerived = 0;     // world shapes worked out anew (the others were kept)
  uint32_t StaticGridBuilds = 0;  // 1 when the static grid was rebuilt
  uint32_t BodiesIntegrated = 0;  // dynamic bodies moved, and kinematic ones whose forces were dropped
};

}  // namespace engine
