#pragma once
// Layout checks on screen rectangles (pixels, y up), shared by the render tests that check
// that controls fit their screen or card and do not cover each other.

#include "engine/ui/rect.h"

namespace test {

// Areas that share more than an edge.
inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

// `inner` lies within `outer`, give or take `slack` pixels on every side (half a pixel by
// default: layouts round to whole pixels).
inline bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 0.5f) {
  return inner.X >= outer.X - slack && inner.Y >= outer.Y - slack &&
         inner.X + inner.Width <= outer.X + outer.Width + slack &&
         inner.Y + inner.Height <= outer.Y + outer.Height + slack;
}

}  // namespace test
