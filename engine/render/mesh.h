#pragma once
// Mesh: triangle data on the CPU side (positions, normals, uvs, vertex tints, indices) and its
// local bounds. The backend uploads a mesh the first time it draws it and keys its buffers by
// Id(), so meshes are immutable once built and shared between renderers through shared_ptr.
//
// Winding: seen from outside, cross(b - a, c - a) of every triangle points along the surface
// normal (plain vector maths, independent of the left-handed view convention).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/physics/bounds.h"

namespace engine {

struct Vertex {
  glm::vec3 Position{0.f};
  glm::vec3 Normal{0.f, 1.f, 0.f};
  glm::vec2 Uv{0.f};
  // Multiplies the renderer's colour: lets one mesh carry darker and lighter parts (the unit's
  // helmet) while a single per-instance colour still tints the whole figure.
  glm::vec4 Tint{1.f};
};

class Mesh {
 public:
  Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices);
  // lowDetail stands in for this mesh wherever it would be drawn smaller than
  // lowDetailBelowPixels tall: a crowd far from the camera costs a fraction of the triangles.
  Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices,
       std::shared_ptr<const Mesh> lowDetail, float lowDetailBelowPixels);
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  uint32_t Id() const { return id_; }
  const std::string& Name() const { return name_; }
  const std::vector<Vertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  const Bounds& LocalBounds() const { return bounds_; }
  const std::shared_ptr<const Mesh>& LowDetail() const { return lowDetail_; }
  float LowDetailBelowPixels() const { return lowDetailBelowPixels_; }

  // [SECTION] built-in meshes, made once and shared
  // Unit cube centred on the origin with softly rounded edges.
  static std::shared_ptr<const Mesh> Cube();
  // 1 x 1 in the xy plane, visible from -z (a camera looking along +z sees it).
  static std::shared_ptr<const Mesh> Quad();
  // Diameter 1, centred.
  static std::shared_ptr<const Mesh> Sphere();
  // A little soldier about 0.9 tall, standing on the origin (feet at y = 0), facing +z.
  static std::shared_ptr<const Mesh> UnitFigure();

 private:
  std::string name_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
  std::shared_ptr<const Mesh> lowDetail_;
  float lowDetailBelowPixels_ = 0.f;
  uint32_t id_;
};

}  // namespace engine
