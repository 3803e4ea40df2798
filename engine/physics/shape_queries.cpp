#include "engine/physics/shape_queries.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace engine {
namespace {

float PointBoxDistanceSq(glm::vec3 p, glm::vec3 boxMin, glm::vec3 boxMax) {
  const glm::vec3 d = p - glm::clamp(p, boxMin, boxMax);
  return glm::dot(d, d);
}

// Slab test of p0 + t*d against the box for t in [tStart, tEnd].
std::optional<SegmentEntry> SlabEntry(glm::vec3 p0, glm::vec3 d, float tStart, float tEnd, glm::vec3 boxMin,
                                      glm::vec3 boxMax) {
  float tMin = tStart;
  float tMax = tEnd;
  int entryAxis = -1;
  float entrySign = 0.f;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0.f) {
      if (p0[i] < boxMin[i] || p0[i] > boxMax[i]) return std::nullopt;
      continue;
    }
    const float inv = 1.f / d[i];
    float tNear = (boxMin[i] - p0[i]) * inv;
    float tFar = (boxMax[i] - p0[i]) * inv;
    if (tNear > tFar) std::swap(tNear, tFar);
    if (tNear > tMin) {
      tMin = tNear;
      entryAxis = i;
      entrySign = d[i] > 0.f ? -1.f : 1.f;
    }
    tMax = std::min(tMax, tFar);
    if (tMin > tMax) return std::nullopt;
  }
  SegmentEntry entry{tMin, glm::vec3(0.f)};
  if (entryAxis >= 0) entry.Normal[entryAxis] = entrySign;
  return entry;
}

}  // namespace

std::optional<SegmentEntry> SegmentBoxEntry(glm::vec3 p0, glm::vec3 p1, glm::vec3 boxMin, glm::vec3 boxMax) {
  return SlabEntry(p0, p1 - p0, 0.f, 1.f, boxMin, boxMax);
}

// The squared distance along the segment is a piecewise quadratic in t: its pieces change
// only where a coordinate crosses a face plane. Minimising each piece exactly avoids both
// iterating and missing a corner graze that a sampled sweep would skip.
float SegmentBoxDistanceSq(glm::vec3 p0, glm::vec3 p1, glm::vec3 boxMin, glm::vec3 boxMax) {
  const glm::vec3 d = p1 - p0;
  std::array<float, 8> cuts{};
  size_t n = 0;
  cuts[n++] = 0.f;
  cuts[n++] = 1.f;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0.f) continue;
    for (float plane : {boxMin[i], boxMax[i]}) {
      const float t = (plane - p0[i]) / d[i];
      if (t > 0.f && t < 1.f) cuts[n++] = t;
    }
  }
  // Insertion sort: at most eight values.
  for (size_t i = 1; i < n; ++i)
    for (size_t j = i; j > 0 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
  float best = std::min(PointBoxDistanceSq(p0, boxMin, boxMax), PointBoxDistanceSq(p1, boxMin, boxMax));
  for (size_t k = 0; k + 1 < n; ++k) {
    const float ta = cuts[k];
    const float tb = cuts[k + 1];
    if (tb <= ta) continue;
    const float tm = 0.5f * (ta + tb);
    // q(t) = a t^2 + b t + c, summed over the axes on which the point is outside here.
    float a = 0.f, b = 0.f;
    for (int i = 0; i < 3; ++i) {
      const float x = p0[i] + tm * d[i];
      const float plane = x < boxMin[i] ? boxMin[i] : (x > boxMax[i] ? boxMax[i] : x);
      if (plane == x) continue;
      const float o = p0[i] - plane;
      a += d[i] * d[i];
      b += 2.f * d[i] * o;
    }
    if (a > 0.f) {
      const float t = std::clamp(-b / (2.f * a), ta, tb);
      best = std::min(best, PointBoxDistanceSq(p0 + t * d, boxMin, boxMax));
    } else {
      best = std::min(best, PointBoxDistanceSq(p0 + tm * d, boxMin, boxMax));
    }
  }
  return best;
}

float SegmentPointDistanceSq(glm::vec3 p0, glm::vec3 p1, glm::vec3 point) {
  const glm::vec3 d = p1 - p0;
  const float len2 = glm::dot(d, d);
  const float t = len2 > 0.f ? std::clamp(glm::dot(point - p0, d) / len2, 0.f, 1.f) : 0.f;
  const glm::vec3 e = p0 + t * d - point;
  return glm::dot(e, e);
}

namespace {
bool SphereSweptBox(glm::vec3 start, glm::vec3 end, float radius, const WorldShape& box) {
  const glm::vec3 boxMin = box.Center - box.Extents;
  const glm::vec3 boxMax = box.Center + box.Extents;
  const float r2 = radius * radius;
  if (PointBoxDistanceSq(end, boxMin, boxMax) <= r2) return true;
  if (start == end) return false;
  // Cheap refusal first: the path misses even the box grown by the radius.
  if (!SegmentBoxEntry(start, end, boxMin - glm::vec3(radius), boxMax + glm::vec3(radius))) return false;
  return SegmentBoxDistanceSq(start, end, boxMin, boxMax) <= r2;
}
}  // namespace

bool SweptOverlapAlongTheWay(const WorldShape& a, glm::vec3 motion, const WorldShape& b) {
  using K = WorldShape::Kind;
  const glm::vec3 start = a.Center - motion;
  if (a.ShapeKind == K::Box && b.ShapeKind == K::Box) {
    return SegmentBoxEntry(start, a.Center, b.Center - b.Extents - a.Extents, b.Center + b.Extents + a.Extents)
        .has_value();
  }
  if (a.ShapeKind == K::Sphere && b.ShapeKind == K::Box) return SphereSweptBox(start, a.Center, a.Radius, b);
  // Seen from the box, the sphere moves the other way.
  if (a.ShapeKind == K::Box) return SphereSweptBox(b.Center + motion, b.Center, b.Radius, a);
  const float r = a.Radius + b.Radius;
  return SegmentPointDistanceSq(start, a.Center, b.Center) <= r * r;
}

std::optional<SegmentEntry> RayShape(glm::vec3 origin, glm::vec3 direction, float maxDistance, const WorldShape& shape) {
  if (shape.ShapeKind == WorldShape::Kind::Box) {
    // Opened to minus infinity so that an origin lying on a face still finds that face.
    auto entry = SlabEntry(origin, direction, -std::numeric_limits<float>::infinity(), maxDistance,
                           shape.Center - shape.Extents, shape.Center + shape.Extents);
    if (!entry || entry->T < 0.f) return std::nullopt;  // missed, or starts inside
    return entry;
  }
  const glm::vec3 m = origin - shape.Center;
  const float c = glm::dot(m, m) - shape.Radius * shape.Radius;
  if (c <= 0.f) return std::nullopt;  // starts inside
  const float b = glm::dot(m, direction);
  if (b > 0.f) return std::nullopt;  // pointing away
  const float disc = b * b - c;
  if (disc < 0.f) return std::nullopt;
  const float t = -b - std::sqrt(disc);
  if (t > maxDistance) return std::nullopt;
  return SegmentEntry{t, glm::normalize(origin + t * direction - shape.Center)};
}

}  // namespace engine
