// The meshes made in code: closed, wound the way the renderer culls, with sound normals.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <glm/geometric.hpp>

#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"

namespace test {
namespace {

using engine::Mesh;

// Make is a function pointer, so a row can be registered without building its mesh; the mesh is
// asked for when a test runs.
struct MeshCase {
  const char* Name;
  std::shared_ptr<const Mesh> (*Make)();
  glm::vec3 Min, Max;
};

void PrintTo(const MeshCase& c, std::ostream* out) { *out << c.Name; }

class BuiltInMeshTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(BuiltInMeshTest, TrianglesFaceAlongTheirNormals) {
  // The shared_ptr returned by Make is a temporary that ends with this statement. The reference
  // relies on the built-in mesh being kept alive elsewhere, so a factory whose result has no other
  // owner would not fit this table.
  const Mesh& mesh = *GetParam().Make();
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  ASSERT_FALSE(idx.empty());
  // Checked before the loop because each step reads three indices at once.
  ASSERT_EQ(idx.size() % 3, 0u);
  for (size_t i = 0; i < idx.size(); i += 3) {
    // An index outside the vertex list must end the test here, before the next line reads through
    // it.
    ASSERT_LT(std::max({idx[i], idx[i + 1], idx[i + 2]}), v.size());
    const glm::vec3 a = v[idx[i]].Position, b = v[idx[i + 1]].Position, c = v[idx[i + 2]].Position;
    const glm::vec3 face = glm::cross(b - a, c - a);
    ASSERT_GT(glm::length(face), 0.f) << "triangle " << i / 3 << " has no area";
    // On a smooth surface each corner has its own normal, so their sum stands for the direction of
    // the whole triangle.
    const glm::vec3 n = v[idx[i]].Normal + v[idx[i + 1]].Normal + v[idx[i + 2]].Normal;
    EXPECT_GT(glm::dot(face, n), 0.f) << "triangle " << i / 3 << " winds against its normals";
  }
  for (const engine::Vertex& vertex : v) EXPECT_NEAR(glm::length(vertex.Normal), 1.f, 1e-4f);
}

TEST_P(BuiltInMeshTest, BoundsAreTheDocumentedOnes) {
  const engine::Bounds& b = GetParam().Make()->LocalBounds();
  const glm::vec3 lo = b.Min(), hi = b.Max();
  for (int axis = 0; axis < 3; ++axis) {
    // For the sphere this also demands vertices within 0.001 of its full radius along each axis,
    // however coarse the triangles are.
    EXPECT_NEAR(lo[axis], GetParam().Min[axis], 1e-3f) << "axis " << axis;
    EXPECT_NEAR(hi[axis], GetParam().Max[axis], 1e-3f) << "axis " << axis;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BuiltInMeshTest,
    ::testing::Values(MeshCase{"Cube", &Mesh::Cube, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      MeshCase{"Quad", &Mesh::Quad, {-0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}},
                      MeshCase{"Sphere", &Mesh::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      MeshCase{"Unit", &Mesh::UnitFigure, {-0.21f, 0.f, -0.21f}, {0.21f, 0.815f, 0.21f}}),
    [](const ::testing::TestParamInfo<MeshCase>& param) { return std::string(param.param.Name); });

TEST(MeshTest, CubeFacesAreFlatAndItsEdgesRounded) {
  const Mesh& cube = *Mesh::Cube();
  int flat = 0, bevel = 0;
  for (const engine::Vertex& v : cube.Vertices()) {
    const glm::vec3 a = glm::abs(v.Normal);
    const float largest = std::max({a.x, a.y, a.z});
    // A normal such as (0, 1, 0) has a largest part of 1 and counts as flat; one leaning halfway
    // between two faces has about 0.707 and counts as bevel.
    if (largest > 0.9999f) {
      ++flat;
      // A flat-shaded point lies on its face.
      EXPECT_NEAR(glm::dot(v.Position, v.Normal), 0.5f, 1e-4f);
    } else {
      ++bevel;
      // On the bevel the normal leans, and the point sits inside the sharp cube.
      EXPECT_LE(std::max({std::fabs(v.Position.x), std::fabs(v.Position.y), std::fabs(v.Position.z)}), 0.5f + 1e-5f);
    }
  }
  EXPECT_GT(flat, 0);
  // Both counts matter: a sharp cube would have no bevel vertices and would otherwise pass the
  // loop.
  EXPECT_GT(bevel, flat);
}

TEST(MeshTest, BuiltInsAreSharedAndEveryMeshHasItsOwnId) {
  // Pointers are compared, so an equal copy would not be enough.
  EXPECT_EQ(Mesh::Cube().get(), Mesh::Cube().get());
  auto a = engine::MeshBuilder::Quad("a");
  auto b = engine::MeshBuilder::Quad("b");
  EXPECT_NE(a->Id(), b->Id());
  // A quad made by the builder is a new mesh with its own id, even though a built-in quad exists.
  EXPECT_NE(a->Id(), Mesh::Quad()->Id());
}

TEST(MeshTest, BuilderDropsTrianglesWithoutArea) {
  engine::MeshBuilder builder;
  const uint32_t p = builder.AddVertex({});
  const uint32_t q = builder.AddVertex({{1.f, 0.f, 0.f}, {0.f, 0.f, -1.f}, {}, glm::vec4(1.f)});
  // Naming q twice collapses the triangle to a line. The indices are checked after Build, so the
  // test doesn't depend on which of the two calls drops it.
  builder.AddTriangle(p, q, q);
  EXPECT_TRUE(builder.Build("degenerate")->Indices().empty());
}

}  // namespace
}  // namespace test
