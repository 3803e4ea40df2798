/*
 * Takes over vertex and index arrays as an immutable mesh, measures its bounds, numbers it, and
 * keeps one shared instance of each built-in shape.
 */
#include "engine/render/mesh.h"

#include <atomic>

#include <glm/common.hpp>

#include "engine/render/mesh_builder.h"

namespace engine {
namespace {

// Ids start at 1, and the atomic counter keeps them distinct when meshes are made on several
// threads.
uint32_t NextMeshId() {
  static std::atomic<uint32_t> next{1};
  return next++;
}

Bounds ComputeBounds(const std::vector<Vertex>& vertices) {
  // Without vertices there is no first position to start from, so the default bounds are returned.
  if (vertices.empty()) return {};
  glm::vec3 lo = vertices.front().Position;
  glm::vec3 hi = lo;
  for (const Vertex& v : vertices) {
    lo = glm::min(lo, v.Position);
    hi = glm::max(hi, v.Position);
  }
  return Bounds::FromMinMax(lo, hi);
}

}  // namespace

// Members are initialised in declaration order, so vertices_ is filled before bounds_ reads it;
// the parameter has been moved from by then.
Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices)
    : name_(std::move(name)),
      vertices_(std::move(vertices)),
      indices_(std::move(indices)),
      bounds_(ComputeBounds(vertices_)),
      id_(NextMeshId()) {}

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices,
           std::shared_ptr<const Mesh> lowDetail, float lowDetailBelowPixels)
    : Mesh(std::move(name), std::move(vertices), std::move(indices)) {
  lowDetail_ = std::move(lowDetail);
  lowDetailBelowPixels_ = lowDetailBelowPixels;
}

std::shared_ptr<const Mesh> Mesh::Cube() {
  static const std::shared_ptr<const Mesh> mesh = MeshBuilder::RoundedCube("Cube", 0.09f, 3);
  return mesh;
}

std::shared_ptr<const Mesh> Mesh::Quad() {
  static const std::shared_ptr<const Mesh> mesh = MeshBuilder::Quad("Quad");
  return mesh;
}

std::shared_ptr<const Mesh> Mesh::Sphere() {
  static const std::shared_ptr<const Mesh> mesh = MeshBuilder::Sphere("Sphere", 0.5f, 32, 18);
  return mesh;
}

std::shared_ptr<const Mesh> Mesh::UnitFigure() {
  static const std::shared_ptr<const Mesh> mesh = MeshBuilder::UnitFigure("Unit");
  return mesh;
}

}  // namespace engine
