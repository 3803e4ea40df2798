// The builder's low-poly parts (slabs, ground markings, faceted lathes) and moving what was
// built as one part: every face flat, facing out along its normals, in the documented place,
// also after a turn, a stretch or a mirror.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"

namespace test {
namespace {

using engine::MeshBuilder;

// The two tints differ in red and green, so an exact comparison can tell a top vertex from a side
// vertex.
const glm::vec4 kSide{0.5f, 0.4f, 0.3f, 1.f};
const glm::vec4 kTop{0.2f, 0.9f, 0.3f, 1.f};

// Build fills an empty builder. Min and Max are the bounds expected after any Transform that Build
// itself makes, so a row for a moved part lists where it ends up.
struct PartCase {
  const char* Name;
  std::function<void(MeshBuilder&)> Build;
  glm::vec3 Min, Max;
  // Convex and closed: every face looks away from the middle of its bounds.
  bool Closed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PartCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PartCase& c, std::ostream* out) { *out << c.Name; }

// Four sides: its corners lie on the axes.
void Cone(MeshBuilder& b) { b.AddFacetedLathe({{0.f, 0.f}, {1.f, 0.f}, {0.f, 2.f}}, 4, glm::vec3(0.f), kSide); }

// The expected bounds are worked out by hand from centre and size: the first slab has centre (1,
// 2, 3) and size (2, 1, 4), so it spans 1 ± 1, 2 ± 0.5 and 3 ± 2.
const PartCase kParts[] = {
    {"Slab", [](MeshBuilder& b) { b.AddSlab({1.f, 2.f, 3.f}, {2.f, 1.f, 4.f}, kSide, kTop); }, {0.f, 1.5f, 1.f},
     {2.f, 2.5f, 5.f}, true},
    {"GroundQuad", [](MeshBuilder& b) { b.AddGroundQuad({0.f, -0.3f, 1.f}, {4.f, 2.f}, kTop); }, {-2.f, -0.3f, 0.f},
     {2.f, -0.3f, 2.f}, false},
    {"FacetedCone", Cone, {-1.f, 0.f, -1.f}, {1.f, 2.f, 1.f}, true},
    {"FacetedColumnWithCaps",
     [](MeshBuilder& b) {
       // Profile points are radius and height. Starting and ending at radius 0 closes both caps,
       // and the base at y = 1 lifts the height of 3 to a top at y = 4.
       b.AddFacetedLathe({{0.f, 0.f}, {0.5f, 0.f}, {0.5f, 3.f}, {0.f, 3.f}}, 4, {0.f, 1.f, 0.f}, kSide);
     },
     {-0.5f, 1.f, -0.5f}, {0.5f, 4.f, 0.5f}, true},
    {"ConeTurnedOnItsSide",
     [](MeshBuilder& b) {
       const engine::MeshBuilderMark mark = b.Here();
       Cone(b);
       // Turning by -90 degrees about z takes +y to +x, so the tip goes from (0, 2, 0) to (2, 0,
       // 0) and the base disc stands in the plane x = 0.
       b.Transform(mark, glm::rotate(glm::mat4(1.f), glm::radians(-90.f), {0.f, 0.f, 1.f}));
     },
     {0.f, -1.f, -1.f}, {2.f, 1.f, 1.f}, true},
    {"SlabStretchedAndMirrored",
     [](MeshBuilder& b) {
       const engine::MeshBuilderMark mark = b.Here();
       b.AddSlab({1.f, 0.5f, 0.f}, glm::vec3(1.f), kSide, kTop);
       // The slab spans x from 0.5 to 1.5, which becomes -3 to -1. A mirror also reverses the
       // winding, so the facing test passes only if Transform turns the triangles round again.
       b.Transform(mark, glm::scale(glm::mat4(1.f), {-2.f, 1.f, 1.f}));
     },
     {-3.f, 0.f, -0.5f}, {-1.f, 1.f, 0.5f}, true},
    {"OnlyTheSecondPartMirrored",
     [](MeshBuilder& b) {
       // This case can't be Closed: the middle of the joint bounds is at x = 1.25, outside the
       // slab, whose left face at x = 2.5 looks back towards it.
       b.AddSlab({3.f, 0.5f, 0.f}, glm::vec3(1.f), kSide, kTop);
       // Marked after the slab, so the slab must keep both place and winding. The cone is
       // symmetric in z, so the bounds alone would not show whether it was mirrored correctly.
       const engine::MeshBuilderMark mark = b.Here();
       Cone(b);
       b.Transform(mark, glm::scale(glm::mat4(1.f), {1.f, 1.f, -1.f}));
     },
     {-1.f, 0.f, -1.f}, {3.5f, 2.f, 1.f}, false},
};

class MeshPartTest : public ::testing::TestWithParam<PartCase> {
 protected:
  std::shared_ptr<const engine::Mesh> Make() const {
    MeshBuilder b;
    GetParam().Build(b);
    return b.Build(GetParam().Name);
  }
};

TEST_P(MeshPartTest, EveryFaceIsFlatAndFacesOutAlongItsNormals) {
  const std::shared_ptr<const engine::Mesh> mesh = Make();
  const auto& v = mesh->Vertices();
  const auto& idx = mesh->Indices();
  ASSERT_FALSE(idx.empty());
  const glm::vec3 middle = mesh->LocalBounds().Center;
  for (size_t i = 0; i < idx.size(); i += 3) {
    SCOPED_TRACE(testing::Message() << "triangle " << i / 3);
    const engine::Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
    const glm::vec3 face = glm::cross(b.Position - a.Position, c.Position - a.Position);
    // This has to stop the test before the normalize below, which would divide by zero for a
    // triangle without area.
    ASSERT_GT(glm::length(face), 1e-6f) << "no area";
    // Exact equality is meant: corners of a flat face carry the same normal, not an average with
    // neighbouring faces.
    EXPECT_EQ(a.Normal, b.Normal) << "one normal a face";
    EXPECT_EQ(a.Normal, c.Normal);
    EXPECT_NEAR(glm::length(a.Normal), 1.f, 1e-4f);
    // A dot product of 0.999 allows about 2.5 degrees between the geometric face and its stored
    // normal. Reversed winding would give about -1.
    EXPECT_GT(glm::dot(glm::normalize(face), a.Normal), 0.999f) << "wound along its normal, square to the face";
    if (GetParam().Closed) {
      const glm::vec3 centre = (a.Position + b.Position + c.Position) / 3.f;
      // The middle of a convex solid lies behind each of its faces, so the step from there to a
      // face's centre must go along the outward normal.
      EXPECT_GT(glm::dot(a.Normal, centre - middle), 0.f) << "looking outwards";
    }
  }
}

TEST_P(MeshPartTest, StandsWhereItWasPut) {
  // The mesh is kept for the test: its bounds live in it.
  const std::shared_ptr<const engine::Mesh> mesh = Make();
  const engine::Bounds& bounds = mesh->LocalBounds();
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(bounds.Min()[axis], GetParam().Min[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(bounds.Max()[axis], GetParam().Max[axis], 1e-4f) << "axis " << axis;
  }
}

// The name becomes part of the test's name, so the Name fields must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Parts, MeshPartTest, ::testing::ValuesIn(kParts),
                         [](const ::testing::TestParamInfo<PartCase>& param) { return std::string(param.param.Name); });

TEST(MeshPartsTest, ASlabsTopHasItsOwnTint) {
  MeshBuilder b;
  b.AddSlab(glm::vec3(0.f), glm::vec3(1.f), kSide, kTop);
  const std::shared_ptr<const engine::Mesh> slab = b.Build("slab");
  int top = 0;
  for (const engine::Vertex& vertex : slab->Vertices()) {
    // Normals of an unturned slab have y of 1, 0 or -1, so 0.5 separates the top. The underside
    // counts as a side and takes kSide.
    const bool up = vertex.Normal.y > 0.5f;
    top += up ? 1 : 0;
    EXPECT_EQ(vertex.Tint, up ? kTop : kSide);
  }
  // Without this count the loop would also pass for a slab that had no top face.
  EXPECT_EQ(top, 4);
}

TEST(MeshPartsTest, AMarkLeavesWhatCameBeforeItWhereItWas) {
  MeshBuilder b;
  b.AddSlab({5.f, 0.f, 0.f}, glm::vec3(1.f), kSide, kTop);
  const engine::MeshBuilderMark mark = b.Here();
  // Six faces with four corners of their own make 24 vertices, and two triangles a face make 36
  // indices.
  EXPECT_EQ(mark.Vertices, 24u);
  EXPECT_EQ(mark.Indices, 36u);
  b.AddSlab(glm::vec3(0.f), glm::vec3(1.f), kSide, kTop);
  // Both slabs span y from -0.5 to 0.5 when built. The second moves to 9.5 to 10.5, so the height
  // 5 used below separates moved vertices from unmoved ones.
  b.Transform(mark, glm::translate(glm::mat4(1.f), {0.f, 10.f, 0.f}));
  const std::shared_ptr<const engine::Mesh> mesh = b.Build("two");
  for (size_t i = 0; i < mesh->Vertices().size(); ++i)
    EXPECT_EQ(mesh->Vertices()[i].Position.y > 5.f, i >= mark.Vertices) << "vertex " << i;
}

}  // namespace
}  // namespace test
