#pragma once
// Shape queries: the geometry under the physics world. Every collider is reduced once per
// step to a WorldShape (an axis-aligned box or a sphere in world space); these functions
// answer overlap, sweep and ray questions about such shapes. Touching surfaces count as
// overlapping everywhere, so a unit that grazes a cube's face still counts as a contact.

#include <cstdint>
#include <optional>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/bounds.h"

namespace engine {

struct WorldShape {
  enum class Kind : uint8_t { Box, Sphere };
  Kind ShapeKind = Kind::Box;
  glm::vec3 Center{0.f};
  glm::vec3 Extents{0.f};  // box: half-size; sphere: the radius on every axis
  float Radius = 0.f;      // sphere only

  Bounds AxisBounds() const { return {Center, Extents}; }
};

// Where a segment (or a ray) first meets a box.
struct SegmentEntry {
  float T = 0.f;           // 0..1 along a segment, or a distance along a normalised ray
  glm::vec3 Normal{0.f};   // the face crossed; zero when the start is already inside
};

// The first point of p0 -> p1 inside the closed box, if any.
std::optional<SegmentEntry> SegmentBoxEntry(glm::vec3 p0, glm::vec3 p1, glm::vec3 boxMin, glm::vec3 boxMax);

// Squared distance from the closest point of the segment to the box (0 when they meet).
float SegmentBoxDistanceSq(glm::vec3 p0, glm::vec3 p1, glm::vec3 boxMin, glm::vec3 boxMax);
float SegmentPointDistanceSq(glm::vec3 p0, glm::vec3 p1, glm::vec3 point);

// Whether a ball touches a box where they stand.
inline bool BallMeetsBox(glm::vec3 center, float radius, const WorldShape& box) {
  const glm::vec3 d = center - glm::clamp(center, box.Center - box.Extents, box.Center + box.Extents);
  return glm::dot(d, d) <= radius * radius;
}

// Whether the two shapes overlap where they stand.
inline bool Overlaps(const WorldShape& a, const WorldShape& b) {
  using K = WorldShape::Kind;
  // A unit against a cube first: the pair a crowded board is made of.
  if (a.ShapeKind == K::Sphere && b.ShapeKind == K::Box) return BallMeetsBox(a.Center, a.Radius, b);
  if (a.ShapeKind == K::Box && b.ShapeKind == K::Box) return a.AxisBounds().Intersects(b.AxisBounds());
  if (a.ShapeKind == K::Box) return BallMeetsBox(b.Center, b.Radius, a);
  const glm::vec3 d = a.Center - b.Center;
  const float r = a.Radius + b.Radius;
  return glm::dot(d, d) <= r * r;
}

// Whether shape a, arriving at its current place after moving by motion (relative to b),
// touched b at any moment of that move. With a zero motion this is a plain overlap test.
// Inline for the common answer: most pairs the broad phase offers overlap where they stand.
bool SweptOverlapAlongTheWay(const WorldShape& a, glm::vec3 motion, const WorldShape& b);
inline bool SweptOverlap(const WorldShape& a, glm::vec3 motion, const WorldShape& b) {
  if (Overlaps(a, b)) return true;
  return motion != glm::vec3(0.f) && SweptOverlapAlongTheWay(a, motion, b);
}

// A ray from origin along a normalised direction, up to maxDistance. A shape that contains
// the origin is not hit: the ray is leaving it, the way the usual engines treat it.
std::optional<SegmentEntry> RayShape(glm::vec3 origin, glm::vec3 direction, float maxDistance, const WorldShape& shape);

}  // namespace engine
