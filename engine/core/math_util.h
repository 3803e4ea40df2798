#pragma once
// Small float helpers shared by the engine's maths: the tolerant float comparison that
// gameplay code uses where exact equality would be fragile after a tween or a lerp.

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {

// Relative tolerance for large magnitudes, a few ulps near zero so that values that
// should be zero but carry rounding noise still compare equal.
inline bool Approximately(float a, float b) {
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * FLT_EPSILON);
  return std::fabs(b - a) < tolerance;
}

}  // namespace engine
