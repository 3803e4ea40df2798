#pragma once
// Rect: an axis-aligned rectangle in 2D, origin at its bottom-left corner, y up. The UI
// works in these throughout: screen pixels, canvas reference units and element-local space.

#include <algorithm>

#include <glm/vec2.hpp>

namespace engine {

struct Rect {
  float X = 0.0f;
  float Y = 0.0f;
  float Width = 0.0f;
  float Height = 0.0f;

  bool operator==(const Rect&) const = default;

  static Rect FromMinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  glm::vec2 Min() const { return {X, Y}; }
  glm::vec2 Max() const { return {X + Width, Y + Height}; }
  glm::vec2 Size() const { return {Width, Height}; }
  glm::vec2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
  // The point at fractions (0..1) of the width and height, (0,0) being the bottom-left.
  glm::vec2 PointAt(glm::vec2 fraction) const { return {X + Width * fraction.x, Y + Height * fraction.y}; }

  // Edges count as inside, so a tap on the border between two buttons hits one of them.
  bool Contains(glm::vec2 p) const { return p.x >= X && p.x <= X + Width && p.y >= Y && p.y <= Y + Height; }
};

}  // namespace engine
