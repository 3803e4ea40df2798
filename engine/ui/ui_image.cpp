/*
 * Geometry for partly filled images: one function cuts a rectangle down for linear fills, the
 * other turns an origin into the start angle of a radial sweep.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <numbers>

namespace engine {

Rect FilledArea(const Rect& area, FillMethod method, FillOrigin origin, float amount) {
  const float t = std::clamp(amount, 0.0f, 1.0f);
  Rect out = area;
  switch (method) {
    case FillMethod::Horizontal:
      out.Width = area.Width * t;
      // Shifting X by the width cut off keeps the right edge fixed: X 10, Width 200 and t 0.25
      // give Width 50 at X 160, still ending at 210.
      if (origin == FillOrigin::Right) out.X = area.X + area.Width - out.Width;
      break;
    case FillMethod::Vertical:
      out.Height = area.Height * t;
      if (origin == FillOrigin::Top) out.Y = area.Y + area.Height - out.Height;
      break;
    case FillMethod::Radial360:
      break;
  }
  return out;
}

float RadialStartAngle(FillOrigin origin) {
  constexpr float kPi = std::numbers::pi_v<float>;
  switch (origin) {
    case FillOrigin::Bottom: return -0.5f * kPi;
    case FillOrigin::Right: return 0.0f;
    case FillOrigin::Top: return 0.5f * kPi;
    case FillOrigin::Left: return kPi;
  }
  return 0.0f;
}

}  // namespace engine
