#pragma once
// Bounds: an axis-aligned box in world space, kept as centre and half-size (extents).

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
  glm::vec3 Center{0.f};
  glm::vec3 Extents{0.f};  // half the size on each axis

  static Bounds FromMinMax(glm::vec3 min, glm::vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

  glm::vec3 Min() const { return Center - Extents; }
  glm::vec3 Max() const { return Center + Extents; }
  glm::vec3 Size() const { return Extents * 2.f; }

  // Touching faces count as intersecting.
  bool Intersects(const Bounds& o) const {
    const glm::vec3 d = glm::abs(Center - o.Center);
    const glm::vec3 r = Extents + o.Extents;
    return d.x <= r.x && d.y <= r.y && d.z <= r.z;
  }
  bool Contains(glm::vec3 p) const {
    const glm::vec3 d = glm::abs(p - Center);
    return d.x <= Extents.x && d.y <= Extents.y && d.z <= Extents.z;
  }
  Bounds Encapsulated(const Bounds& o) const { return FromMinMax(glm::min(Min(), o.Min()), glm::max(Max(), o.Max())); }
  Bounds Translated(glm::vec3 offset) const { return {Center + offset, Extents}; }
};

}  // namespace engine
