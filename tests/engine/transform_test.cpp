// Transforms: world and local placement, re-parenting, Euler conversion.

#include <glm/gtc/epsilon.hpp>

#include "support/runtime_fixture.h"

namespace {

using engine::Transform;

::testing::AssertionResult Near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  // The tolerance is absolute and checked per axis. The difference must be strictly below eps, so
  // an eps of 0 would reject even equal vectors.
  if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << "," << b.y
                                       << "," << b.z << ")";
}

class TransformTest : public test::RuntimeTest {};

TEST_F(TransformTest, ChildWorldPlacementComposesParentMoveTurnAndScale) {
  auto& parent = engine::NewObject("p");
  auto& child = engine::NewObject("c", &parent.GetTransform());
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetEulerAngles({0, 90, 0});
  parent.GetTransform().SetLocalScale(glm::vec3(2.f));
  child.GetTransform().SetLocalPosition({0, 0, 1});
  // +z turned 90° about y points along +x; scaled by 2.
  EXPECT_TRUE(Near(child.GetTransform().Position(), {12, 0, 0}));
  // Setting a world position has to undo the parent: (10,4,0) less the parent's (10,0,0) is
  // (0,4,0), the turn about y leaves that alone, and halving for the scale gives (0,2,0).
  child.GetTransform().SetPosition({10, 4, 0});
  EXPECT_TRUE(Near(child.GetTransform().LocalPosition(), {0, 2, 0}));
  // The point goes out to (16,4,-2): doubled to (2,4,6), turned to (6,4,-2), then moved by 10 in
  // x. The inverse must undo those steps in reverse order.
  EXPECT_TRUE(Near(parent.GetTransform().InverseTransformPoint(parent.GetTransform().TransformPoint({1, 2, 3})),
                   {1, 2, 3}));
}

TEST_F(TransformTest, ReparentKeepsWorldPlacementOrLocalValuesAsAsked) {
  auto& a = engine::NewObject("a");
  auto& b = engine::NewObject("b");
  auto& c = engine::NewObject("c");
  a.GetTransform().SetPosition({5, 0, 0});
  c.GetTransform().SetPosition({1, 1, 1});
  // With true the world position stays and the local one is recomputed: (1,1,1) - (5,0,0) =
  // (-4,1,1).
  c.GetTransform().SetParent(&a.GetTransform(), true);
  EXPECT_TRUE(Near(c.GetTransform().Position(), {1, 1, 1}));
  EXPECT_TRUE(Near(c.GetTransform().LocalPosition(), {-4, 1, 1}));
  // With false the local values carry over untouched. The child must also leave a's list as it
  // joins b's, or it would be counted under both.
  c.GetTransform().SetParent(&b.GetTransform(), false);
  EXPECT_TRUE(Near(c.GetTransform().LocalPosition(), {-4, 1, 1}));
  EXPECT_EQ(a.GetTransform().ChildCount(), 0u);
  EXPECT_EQ(&b.GetTransform().GetChild(0), &c.GetTransform());
  c.GetTransform().SetParent(nullptr);
  EXPECT_EQ(b.GetTransform().ChildCount(), 0u);
}

TEST_F(TransformTest, ParentingUnderOwnChildIsRefused) {
  auto& a = engine::NewObject("a");
  auto& b = engine::NewObject("b", &a.GetTransform());
  // b already hangs under a, so accepting this would close a loop in the hierarchy. The call
  // leaves a as a root and logs a message.
  a.GetTransform().SetParent(&b.GetTransform());
  EXPECT_EQ(a.GetTransform().Parent(), nullptr);
  EXPECT_TRUE(log.Contains("own child"));
}

TEST_F(TransformTest, EulerAnglesRoundTripInZxyOrder) {
  const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {350, 200, 5}, {80, 270, 120}};
  for (glm::vec3 e : cases) {
    const glm::quat q = Transform::EulerToQuat(e);
    // Compares what the rotations do to a vector, not the angles, because different Euler triples,
    // and q and -q, can stand for the same rotation.
    EXPECT_TRUE(Near(Transform::EulerToQuat(Transform::QuatToEuler(q)) * glm::vec3(1, 2, 3), q * glm::vec3(1, 2, 3)))
        << e.x << "," << e.y << "," << e.z;
  }
  // Rotation order: z first, then x, then y.
  const glm::quat q = Transform::EulerToQuat({90, 90, 0});
  // The x turn takes +z to -y, which the y turn leaves alone. With y first, +z would end at +x
  // instead.
  EXPECT_TRUE(Near(q * glm::vec3(0, 0, 1), {0, -1, 0}));
  EXPECT_TRUE(Near(Transform::QuatToEuler(Transform::EulerToQuat({0, -90, 0})), {0, 270, 0}));
}

TEST_F(TransformTest, GetComponentInParentAndChildrenWalkTheHierarchy) {
  struct Marker : engine::Component {};
  auto& root = engine::NewObject("root");
  auto& mid = engine::NewObject("mid", &root.GetTransform());
  auto& leaf = engine::NewObject("leaf", &mid.GetTransform());
  auto& m = root.AddComponent<Marker>();
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &m);
  auto& leafMarker = leaf.AddComponent<Marker>();
  // The search starts at the object itself, so root's own marker wins over the one on leaf.
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &m);
  EXPECT_EQ(mid.GetComponentInChildren<Marker>(), &leafMarker);
  leaf.SetActive(false);
  // Inactive objects are skipped unless true is passed.
  EXPECT_EQ(mid.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(mid.GetComponentInChildren<Marker>(true), &leafMarker);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
}

}  // namespace
