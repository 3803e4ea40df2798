#pragma once
// MeshBuilder: makes meshes in code (the game ships no model files). Collects vertices and
// triangles, orients every triangle so that its winding agrees with its vertex normals, and
// hands out an immutable Mesh. The built-in shapes live here as static makers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/mesh.h"

namespace engine {

// A point of a lathe profile: distance from the y axis, and height.
struct LathePoint {
  float Radius = 0.f;
  float Height = 0.f;
};

// Where a builder stood: what was added after it can be moved as one part (Transform).
struct MeshBuilderMark {
  uint32_t Vertices = 0;
  size_t Indices = 0;
};

class MeshBuilder {
 public:
  uint32_t AddVertex(const Vertex& vertex);
  // Flips b and c when needed so that the face points along its vertex normals; drops
  // triangles with no area (the pole rows of a sphere or a lathe).
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

  // A surface of revolution about the y axis: smooth around, a crease at every profile point
  // (so bands read as separate parts of the figure).
  void AddLathe(const std::vector<LathePoint>& profile, int sides, glm::vec3 offset, glm::vec4 tint);
  void AddSphere(glm::vec3 center, float radius, int slices, int stacks, glm::vec4 tint);
  // A flat-shaded prism: the convex outline (in the xy plane, in order around it) pushed out
  // along z, `depth` thick and centred on offset.z. Badges, arrows and faces on a cube's front.
  void AddExtrusion(const std::vector<glm::vec2>& convexOutline, float depth, glm::vec3 offset, glm::vec4 tint);
  // A flat-shaded box of that size around center (sharp edges: bands, ribbons, plates).
  void AddBox(glm::vec3 center, glm::vec3 size, glm::vec4 tint);
  // The same with its top face tinted apart (grass on earth, snow on rock).
  void AddSlab(glm::vec3 center, glm::vec3 size, glm::vec4 sideTint, glm::vec4 topTint);
  // A rectangle lying flat at center.y, facing up: markings painted on the ground.
  void AddGroundQuad(glm::vec3 center, glm::vec2 size, glm::vec4 tint);
  // A lathe with a flat face per side and band instead of smooth sides: the low-poly look of
  // rocks, hills and trees, which reads well from far off.
  void AddFacetedLathe(const std::vector<LathePoint>& profile, int sides, glm::vec3 offset, glm::vec4 tint);

  // [SECTION] parts
  MeshBuilderMark Here() const { return {static_cast<uint32_t>(vertices_.size()), indices_.size()}; }
  // Moves, turns, stretches or mirrors what was added since `from`: points by m, normals by its
  // inverse transpose. A mirror turns the triangles round so that they still face outwards.
  void Transform(MeshBuilderMark from, const glm::mat4& m);

  std::shared_ptr<const Mesh> Build(std::string name);
  // With a simpler stand-in for when it is drawn under lowDetailBelowPixels tall.
  std::shared_ptr<const Mesh> Build(std::string name, std::shared_ptr<const Mesh> lowDetail, float lowDetailBelowPixels);

  // [SECTION] shapes
  static std::shared_ptr<const Mesh> RoundedCube(std::string name, float bevelRadius, int bevelSegments);
  static std::shared_ptr<const Mesh> Quad(std::string name);
  static std::shared_ptr<const Mesh> Sphere(std::string name, float radius, int slices, int stacks);
  static std::shared_ptr<const Mesh> UnitFigure(std::string name);

 private:
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace engine
