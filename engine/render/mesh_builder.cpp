/*
 * Generates triangle geometry from simple surfaces and packs it into meshes. Shapes append to the
 * same two arrays: vertices with their normals first, then triangles that join the returned
 * indices. AddTriangle picks the winding from those normals, so a shape has to get its normals
 * right, while its corners only have to run round the face in order. Build moves the arrays into a
 * mesh and leaves the builder empty for the next one.
 */
#include "engine/render/mesh_builder.h"

#include <array>
#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {

uint32_t MeshBuilder::AddVertex(const Vertex& vertex) {
  vertices_.push_back(vertex);
  return static_cast<uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  const Vertex& va = vertices_[a];
  const Vertex& vb = vertices_[b];
  const Vertex& vc = vertices_[c];
  // The cross product is twice the triangle's area long, so this squared limit drops areas under
  // about 5e-8.
  const glm::vec3 face = glm::cross(vb.Position - va.Position, vc.Position - va.Position);
  if (glm::dot(face, face) < 1e-14f) return;
  // Only the sign of the dot product matters, so the sum needs no normalising.
  const glm::vec3 normal = va.Normal + vb.Normal + vc.Normal;
  if (glm::dot(face, normal) < 0.f) std::swap(b, c);
  indices_.insert(indices_.end(), {a, b, c});
}

// The corners may run round the quad in either direction. Each half is checked alone, so a quad
// with two equal neighbouring corners still yields one triangle.
void MeshBuilder::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

// Each pair of neighbouring profile points becomes a band with its own vertices. The profile's
// direction decides which side is outside: going up from (0.2, 0) to (0.2, 1) gives n = (1, 0),
// away from the axis, while the reverse gives (-1, 0) and a surface that faces inwards.
void MeshBuilder::AddLathe(const std::vector<LathePoint>& profile, int sides, glm::vec3 offset, glm::vec4 tint) {
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const LathePoint p0 = profile[i];
    const LathePoint p1 = profile[i + 1];
    // Outward normal of the segment in the (radius, height) plane.
    glm::vec2 n(p1.Height - p0.Height, -(p1.Radius - p0.Radius));
    if (glm::dot(n, n) < 1e-12f) continue;
    n = glm::normalize(n);
    const uint32_t first = static_cast<uint32_t>(vertices_.size());
    // One column more than there are sides: the last lies on the first but has u = 1, so the
    // texture does not run backwards across the seam.
    for (int s = 0; s <= sides; ++s) {
      const float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(sides);
      const glm::vec3 around(std::sin(angle), 0.f, std::cos(angle));
      const glm::vec3 normal = glm::normalize(around * n.x + glm::vec3(0.f, n.y, 0.f));
      const float u = static_cast<float>(s) / static_cast<float>(sides);
      AddVertex({offset + around * p0.Radius + glm::vec3(0.f, p0.Height, 0.f), normal, {u, 0.f}, tint});
      AddVertex({offset + around * p1.Radius + glm::vec3(0.f, p1.Height, 0.f), normal, {u, 1.f}, tint});
    }
    for (int s = 0; s < sides; ++s) {
      const uint32_t a = first + static_cast<uint32_t>(2 * s);
      AddQuad(a, a + 2, a + 3, a + 1);
    }
  }
}

// Lays out stacks + 1 rows of slices + 1 vertices, from the south pole at v = 0 upwards. A pole
// row repeats one point, so its quads lose a triangle: 6 slices and 3 stacks give 6 * 2 * (3 - 1)
// = 24 triangles.
void MeshBuilder::AddSphere(glm::vec3 center, float radius, int slices, int stacks, glm::vec4 tint) {
  const uint32_t first = static_cast<uint32_t>(vertices_.size());
  for (int j = 0; j <= stacks; ++j) {
    const float v = static_cast<float>(j) / static_cast<float>(stacks);
    const float polar = glm::pi<float>() * (1.f - v);  // from the south pole up
    for (int i = 0; i <= slices; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(slices);
      const float azimuth = glm::two_pi<float>() * u;
      const glm::vec3 dir(std::sin(polar) * std::sin(azimuth), std::cos(polar), std::sin(polar) * std::cos(azimuth));
      AddVertex({center + dir * radius, dir, {u, v}, tint});
    }
  }
  const auto row = static_cast<uint32_t>(slices + 1);
  for (int j = 0; j < stacks; ++j)
    for (int i = 0; i < slices; ++i) {
      const uint32_t a = first + static_cast<uint32_t>(j) * row + static_cast<uint32_t>(i);
      AddQuad(a, a + 1, a + row + 1, a + row);
    }
}

void MeshBuilder::AddExtrusion(const std::vector<glm::vec2>& convexOutline, float depth, glm::vec3 offset,
                               glm::vec4 tint) {
  if (convexOutline.size() < 3) return;
  // The mean of the corners lies inside a convex outline. It tells the outer side of each edge and
  // is the origin of the cap uvs, which are thus in outline units around 0.
  glm::vec2 centre(0.f);
  for (const glm::vec2 p : convexOutline) centre += p;
  centre /= static_cast<float>(convexOutline.size());
  const float nearZ = offset.z - depth * 0.5f;
  const float farZ = offset.z + depth * 0.5f;
  const auto at = [&](glm::vec2 p, float z) { return glm::vec3(offset.x + p.x, offset.y + p.y, z); };

  // The two caps, fanned from the first corner (the outline is convex).
  for (const auto& [z, normal] : {std::pair{nearZ, glm::vec3(0.f, 0.f, -1.f)}, std::pair{farZ, glm::vec3(0.f, 0.f, 1.f)}}) {
    const uint32_t first = static_cast<uint32_t>(vertices_.size());
    for (const glm::vec2 p : convexOutline) AddVertex({at(p, z), normal, p - centre, tint});
    // A fan over n corners makes n - 2 triangles. One order serves both caps, because AddTriangle
    // flips those that face the wrong way.
    for (uint32_t i = 1; i + 1 < convexOutline.size(); ++i) AddTriangle(first, first + i, first + i + 1);
  }
  // The sides, each a flat quad facing away from the middle.
  for (size_t i = 0; i < convexOutline.size(); ++i) {
    const glm::vec2 a = convexOutline[i];
    const glm::vec2 b = convexOutline[(i + 1) % convexOutline.size()];
    // This perpendicular points in or out depending on which way round the outline runs; the test
    // against centre below makes both work.
    glm::vec2 out(b.y - a.y, a.x - b.x);
    if (glm::dot(out, out) < 1e-12f) continue;
    out = glm::normalize(out);
    if (glm::dot(out, (a + b) * 0.5f - centre) < 0.f) out = -out;
    const glm::vec3 normal(out, 0.f);
    const uint32_t v0 = AddVertex({at(a, nearZ), normal, {0.f, 0.f}, tint});
    const uint32_t v1 = AddVertex({at(b, nearZ), normal, {1.f, 0.f}, tint});
    const uint32_t v2 = AddVertex({at(b, farZ), normal, {1.f, 1.f}, tint});
    const uint32_t v3 = AddVertex({at(a, farZ), normal, {0.f, 1.f}, tint});
    AddQuad(v0, v1, v2, v3);
  }
}

void MeshBuilder::AddBox(glm::vec3 center, glm::vec3 size, glm::vec4 tint) {
  const glm::vec2 h(size.x * 0.5f, size.y * 0.5f);
  AddExtrusion({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, size.z, center, tint);
}

void MeshBuilder::AddSlab(glm::vec3 center, glm::vec3 size, glm::vec4 sideTint, glm::vec4 topTint) {
  const glm::vec3 h = size * 0.5f;
  // Each face: its normal and the two directions across it, half a side long.
  struct Face {
    glm::vec3 Normal, U, V;
  };
  const std::array<Face, 6> faces{{
      {{0.f, 1.f, 0.f}, {h.x, 0.f, 0.f}, {0.f, 0.f, h.z}},
      {{0.f, -1.f, 0.f}, {h.x, 0.f, 0.f}, {0.f, 0.f, h.z}},
      {{1.f, 0.f, 0.f}, {0.f, h.y, 0.f}, {0.f, 0.f, h.z}},
      {{-1.f, 0.f, 0.f}, {0.f, h.y, 0.f}, {0.f, 0.f, h.z}},
      {{0.f, 0.f, 1.f}, {h.x, 0.f, 0.f}, {0.f, h.y, 0.f}},
      {{0.f, 0.f, -1.f}, {h.x, 0.f, 0.f}, {0.f, h.y, 0.f}},
  }};
  for (const Face& f : faces) {
    // The dot product picks the half size along the face's axis, and abs undoes the sign of the
    // negative faces: for size (2, 4, 6) the bottom gives |-2| = 2 and lies 2 below center.
    const glm::vec3 middle = center + f.Normal * glm::abs(glm::dot(f.Normal, h));
    const glm::vec4 tint = f.Normal.y > 0.5f ? topTint : sideTint;
    const uint32_t a = AddVertex({middle - f.U - f.V, f.Normal, {0.f, 0.f}, tint});
    const uint32_t b = AddVertex({middle + f.U - f.V, f.Normal, {1.f, 0.f}, tint});
    const uint32_t c = AddVertex({middle + f.U + f.V, f.Normal, {1.f, 1.f}, tint});
    const uint32_t d = AddVertex({middle - f.U + f.V, f.Normal, {0.f, 1.f}, tint});
    AddQuad(a, b, c, d);
  }
}

// size.y is the extent along z, as the quad lies in the xz plane.
void MeshBuilder::AddGroundQuad(glm::vec3 center, glm::vec2 size, glm::vec4 tint) {
  const glm::vec3 up(0.f, 1.f, 0.f);
  const float hx = size.x * 0.5f;
  const float hz = size.y * 0.5f;
  const uint32_t a = AddVertex({center + glm::vec3(-hx, 0.f, -hz), up, {0.f, 0.f}, tint});
  const uint32_t b = AddVertex({center + glm::vec3(hx, 0.f, -hz), up, {1.f, 0.f}, tint});
  const uint32_t c = AddVertex({center + glm::vec3(hx, 0.f, hz), up, {1.f, 1.f}, tint});
  const uint32_t d = AddVertex({center + glm::vec3(-hx, 0.f, hz), up, {0.f, 1.f}, tint});
  AddQuad(a, b, c, d);
}

// Gives each facet four vertices of its own with one common normal, where AddLathe turns the
// normal around the band. The profile's direction decides the outside here too.
void MeshBuilder::AddFacetedLathe(const std::vector<LathePoint>& profile, int sides, glm::vec3 offset,
                                  glm::vec4 tint) {
  const auto at = [&](LathePoint p, int side) {
    const float angle = glm::two_pi<float>() * static_cast<float>(side) / static_cast<float>(sides);
    return offset + glm::vec3(std::sin(angle) * p.Radius, p.Height, std::cos(angle) * p.Radius);
  };
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const LathePoint p0 = profile[i];
    const LathePoint p1 = profile[i + 1];
    // The smooth lathe's outward normal in the (radius, height) plane tells outside from inside.
    const glm::vec2 outward(p1.Height - p0.Height, -(p1.Radius - p0.Radius));
    if (glm::dot(outward, outward) < 1e-12f) continue;
    for (int s = 0; s < sides; ++s) {
      const glm::vec3 a = at(p0, s), b = at(p0, s + 1), c = at(p1, s + 1), d = at(p1, s);
      // Of a band that narrows to a point one of the two triangles has no area: take the larger.
      const glm::vec3 n1 = glm::cross(b - a, c - a);
      const glm::vec3 n2 = glm::cross(c - a, d - a);
      glm::vec3 normal = glm::dot(n1, n1) > glm::dot(n2, n2) ? n1 : n2;
      if (glm::dot(normal, normal) < 1e-14f) continue;
      normal = glm::normalize(normal);
      // The smooth normal at the facet's middle angle is only a reference for the sign, so it
      // stays unnormalised.
      const float middle = glm::two_pi<float>() * (static_cast<float>(s) + 0.5f) / static_cast<float>(sides);
      const glm::vec3 smooth(std::sin(middle) * outward.x, outward.y, std::cos(middle) * outward.x);
      if (glm::dot(normal, smooth) < 0.f) normal = -normal;
      const uint32_t va = AddVertex({a, normal, {0.f, 0.f}, tint});
      const uint32_t vb = AddVertex({b, normal, {1.f, 0.f}, tint});
      const uint32_t vc = AddVertex({c, normal, {1.f, 1.f}, tint});
      const uint32_t vd = AddVertex({d, normal, {0.f, 1.f}, tint});
      AddQuad(va, vb, vc, vd);
    }
  }
}

// The upper 3x3 part of m has to be invertible, which rules out a scale of 0 on an axis. The mark
// is a plain position in both arrays, so one taken before a Build no longer fits.
void MeshBuilder::Transform(MeshBuilderMark from, const glm::mat4& m) {
  const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(m)));
  for (size_t i = from.Vertices; i < vertices_.size(); ++i) {
    Vertex& v = vertices_[i];
    v.Position = glm::vec3(m * glm::vec4(v.Position, 1.f));
    v.Normal = glm::normalize(normals * v.Normal);
  }
  // A negative determinant means a mirror, such as a scale of (-1, 1, 1), which reverses the
  // winding; swapping two indices of each triangle restores it. Indices are appended in threes, so
  // a mark from Here falls on a triangle's start.
  if (glm::determinant(glm::mat3(m)) >= 0.f) return;
  for (size_t i = from.Indices; i + 2 < indices_.size(); i += 3) std::swap(indices_[i + 1], indices_[i + 2]);
}

std::shared_ptr<const Mesh> MeshBuilder::Build(std::string name) { return Build(std::move(name), nullptr, 0.f); }

std::shared_ptr<const Mesh> MeshBuilder::Build(std::string name, std::shared_ptr<const Mesh> lowDetail,
                                               float lowDetailBelowPixels) {
  auto mesh = std::make_shared<const Mesh>(std::move(name), std::move(vertices_), std::move(indices_),
                                           std::move(lowDetail), lowDetailBelowPixels);
  // A moved-from vector is valid but its contents are unspecified; clearing makes sure the builder
  // is empty.
  vertices_.clear();
  indices_.clear();
  return mesh;
}

// [SECTION] shapes

std::shared_ptr<const Mesh> MeshBuilder::RoundedCube(std::string name, float bevelRadius, int bevelSegments) {
  // Each face is a grid whose lines sit where the bevel starts; points in the bevel band are
  // pushed onto a quarter circle around the inner box. The tangent spacing gives equal angles
  // along the arc, and both faces meeting at an edge compute the same normal there, so the
  // shading stays smooth across the bevel and flat on the faces.
  const float r = glm::clamp(bevelRadius, 0.f, 0.5f);
  // Half the side of the inner box: a radius of 0.09 gives 0.41. At 0.5 the box shrinks to a point
  // and the shape becomes a sphere.
  const float inner = 0.5f - r;
  // With radius 0.09 and 3 segments, the angles 0, 15, 30 and 45 degrees put lines at about 0.41,
  // 0.434, 0.462 and 0.5, and at their negatives: 8 in all. bevelSegments is a divisor here, so it
  // has to be at least 1.
  std::vector<float> grid;
  for (int k = bevelSegments; k >= 0; --k)
    grid.push_back(-(inner + r * std::tan(glm::quarter_pi<float>() * static_cast<float>(k) / static_cast<float>(bevelSegments))));
  for (int k = 0; k <= bevelSegments; ++k)
    grid.push_back(inner + r * std::tan(glm::quarter_pi<float>() * static_cast<float>(k) / static_cast<float>(bevelSegments)));

  struct Face {
    glm::vec3 Normal, Right, Up;  // right and up as seen from outside (texture orientation)
  };
  const std::array<Face, 6> faces{{
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
  }};
  MeshBuilder b;
  const auto n = static_cast<uint32_t>(grid.size());
  for (const Face& f : faces) {
    const uint32_t first = static_cast<uint32_t>(b.vertices_.size());
    for (float gy : grid)
      for (float gx : grid) {
        const glm::vec3 p = f.Normal * 0.5f + f.Right * gx + f.Up * gy;
        // core is the nearest point of the inner box, and the vertex ends up r away from it. With
        // r = 0.09, p = (0.5, 0.41, -0.5) on a cube edge gives off = (0.09, 0, -0.09) from either
        // face, so both get the same 45-degree normal.
        const glm::vec3 core = glm::clamp(p, glm::vec3(-inner), glm::vec3(inner));
        const glm::vec3 off = p - core;
        // With a radius of 0 off has no direction, so the face's own normal is used.
        const glm::vec3 normal = glm::dot(off, off) > 0.f ? glm::normalize(off) : f.Normal;
        b.AddVertex({core + normal * r, normal, {gx + 0.5f, gy + 0.5f}, glm::vec4(1.f)});
      }
    for (uint32_t y = 0; y + 1 < n; ++y)
      for (uint32_t x = 0; x + 1 < n; ++x) {
        const uint32_t a = first + y * n + x;
        b.AddQuad(a, a + 1, a + n + 1, a + n);
      }
  }
  return b.Build(std::move(name));
}

std::shared_ptr<const Mesh> MeshBuilder::Quad(std::string name) {
  MeshBuilder b;
  const glm::vec3 normal(0.f, 0.f, -1.f);
  const uint32_t a = b.AddVertex({{-0.5f, -0.5f, 0.f}, normal, {0.f, 0.f}, glm::vec4(1.f)});
  const uint32_t c1 = b.AddVertex({{0.5f, -0.5f, 0.f}, normal, {1.f, 0.f}, glm::vec4(1.f)});
  const uint32_t c2 = b.AddVertex({{0.5f, 0.5f, 0.f}, normal, {1.f, 1.f}, glm::vec4(1.f)});
  const uint32_t c3 = b.AddVertex({{-0.5f, 0.5f, 0.f}, normal, {0.f, 1.f}, glm::vec4(1.f)});
  b.AddQuad(a, c1, c2, c3);
  return b.Build(std::move(name));
}

std::shared_ptr<const Mesh> MeshBuilder::Sphere(std::string name, float radius, int slices, int stacks) {
  MeshBuilder b;
  b.AddSphere(glm::vec3(0.f), radius, slices, stacks, glm::vec4(1.f));
  return b.Build(std::move(name));
}

std::shared_ptr<const Mesh> MeshBuilder::UnitFigure(std::string name) {
  // A toy soldier: a flared base, a tapered body with shoulders, a round head and a helmet with
  // a brim. The tints darken the body and the helmet against the head, so that one team colour
  // per instance still reads as several parts. Eight sides and about 220 triangles close up; a
  // six-sided stand-in of about 100 once it is under 48 pixels tall, as most of a crowd is.
  const glm::vec4 bodyTint(0.86f, 0.86f, 0.86f, 1.f);
  const glm::vec4 helmetTint(0.62f, 0.62f, 0.62f, 1.f);
  MeshBuilder low;
  low.AddLathe({{0.f, 0.f}, {0.2f, 0.f}, {0.15f, 0.12f}, {0.205f, 0.43f}, {0.08f, 0.53f}, {0.f, 0.545f}}, 6,
               glm::vec3(0.f), bodyTint);
  low.AddSphere({0.f, 0.64f, 0.f}, 0.125f, 6, 3, glm::vec4(1.f));
  low.AddLathe({{0.f, 0.655f}, {0.19f, 0.66f}, {0.14f, 0.7f}, {0.f, 0.815f}}, 6, glm::vec3(0.f), helmetTint);
  std::shared_ptr<const Mesh> lowDetail = low.Build(name + " (far)");

  MeshBuilder b;
  const int sides = 8;
  b.AddLathe({{0.f, 0.f}, {0.19f, 0.f}, {0.21f, 0.04f}, {0.15f, 0.12f}, {0.165f, 0.3f}, {0.205f, 0.43f},
              {0.08f, 0.53f}, {0.f, 0.545f}},
             sides, glm::vec3(0.f), bodyTint);
  // The head spans heights 0.515 to 0.765, so it sinks into the body, which ends at 0.545, and
  // into the helmet, which starts at 0.655. The overlaps hide the joins.
  b.AddSphere({0.f, 0.64f, 0.f}, 0.125f, sides, 5, glm::vec4(1.f));
  b.AddLathe({{0.f, 0.655f}, {0.19f, 0.655f}, {0.195f, 0.675f}, {0.145f, 0.69f}, {0.13f, 0.765f}, {0.f, 0.815f}},
             sides, glm::vec3(0.f), helmetTint);
  return b.Build(std::move(name), std::move(lowDetail), 48.f);
}

}  // namespace engine
