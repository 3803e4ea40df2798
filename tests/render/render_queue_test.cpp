// What the renderer is asked to draw, worked out without a GPU: batches, their order, the
// instances' colours, contact shadows and what a camera leaves out.

#include <gtest/gtest.h>

#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_queue.h"
#include "support/runtime_fixture.h"

namespace test {
namespace {

using engine::BatchKind;
using engine::Color;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;

// Each test places renderers with Make, calls Build for the camera and reads the result back. A
// batch holds no instance data itself: FirstInstance and InstanceCount pick out its range in the
// one list that Instances() returns. Building again replaces the previous result, so a test can
// change the scene and build as often as it needs.
class RenderQueueTest : public RuntimeTest {
 protected:
  // With the camera at z = -10 looking along +z, an object on the axis at z is z + 10 units away:
  // z = 8 is at distance 18. The depth order and level of detail tests rely on this.
  RenderQueueTest() {
    engine::GameObject& go = engine::NewObject("Camera");
    go.GetTransform().SetPosition({0.f, 0.f, -10.f});
    camera = &go.AddComponent<engine::Camera>();
  }
  // Either pointer may be null, which the test of left-out renderers uses. The returned reference
  // lets a caller adjust the renderer before the queue is built.
  MeshRenderer& Make(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material, glm::vec3 position) {
    engine::GameObject& go = engine::NewObject("Thing");
    go.GetTransform().SetPosition(position);
    return go.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  }
  // Keeps the draw order. The pointers lead into the queue's own batch list, so fetch them again
  // after each Build.
  std::vector<const engine::DrawBatch*> OfKind(BatchKind kind) const {
    std::vector<const engine::DrawBatch*> out;
    for (const auto& b : queue.Batches())
      if (b.Kind == kind) out.push_back(&b);
    return out;
  }

  engine::Camera* camera = nullptr;
  engine::RenderQueue queue;
};

TEST_F(RenderQueueTest, RenderersGroupByMeshAndMaterialAndKeepTheirOwnColours) {
  auto red = Material::Make(Color::Red);
  auto blue = Material::Make(Color::Blue);
  Make(Mesh::Cube(), red, {0.f, 0.f, 0.f});
  Make(Mesh::Sphere(), red, {1.f, 0.f, 0.f});
  Make(Mesh::Cube(), blue, {2.f, 0.f, 0.f});
  // The colour set here belongs to the renderer and leaves the shared material alone, so this cube
  // still groups with the first one.
  Make(Mesh::Cube(), red, {3.f, 0.f, 0.f}).SetColor("_BaseColor", Color::Green);
  queue.Build(*camera);
  const auto surfaces = OfKind(BatchKind::Surface);
  // Four renderers make three pairs of mesh and material: red cube (twice), red sphere and blue
  // cube.
  ASSERT_EQ(surfaces.size(), 3u);
  const engine::DrawBatch& redCubes = *surfaces[0];
  EXPECT_EQ(redCubes.MeshData, Mesh::Cube().get());
  EXPECT_EQ(redCubes.MaterialData, red.get());
  ASSERT_EQ(redCubes.InstanceCount, 2u);
  const auto& inst = queue.Instances();
  // Instances of a batch keep the order in which they were made: the plain red cube first, then
  // the green one, recognised by its x of 3.
  EXPECT_EQ(Color(inst[redCubes.FirstInstance].Color), Color::Red);
  EXPECT_EQ(Color(inst[redCubes.FirstInstance + 1].Color), Color::Green);
  EXPECT_FLOAT_EQ(inst[redCubes.FirstInstance + 1].Model[3].x, 3.f);
}

TEST_F(RenderQueueTest, OpaqueThenShadowsThenTransparentFarToNear) {
  auto glass = Material::Make(Color(1.f, 1.f, 1.f, 0.5f));
  glass->Transparent = true;
  auto solid = Material::Make(Color::White);
  // Made out of depth order on purpose: z = 2, 8 and 5 lie 12, 18 and 15 units from the camera, so
  // sorting must give 8, 5, 2. The sphere in the middle keeps the two glass cubes from sharing a
  // draw.
  Make(Mesh::Cube(), glass, {0.f, 0.f, 2.f}).SetColor("_BaseColor", Color(1.f, 0.f, 0.f, 0.5f));
  Make(Mesh::Cube(), glass, {0.f, 0.f, 8.f}).SetColor("_BaseColor", Color(0.f, 1.f, 0.f, 0.5f));
  Make(Mesh::Sphere(), glass, {0.f, 0.f, 5.f});
  Make(Mesh::Cube(), solid, {0.f, 0.f, 0.f});
  queue.Build(*camera);
  std::vector<std::pair<BatchKind, bool>> order;
  // The flag only tells glass from solid surfaces; shadow batches record false whatever their
  // material says.
  for (const auto& b : queue.Batches())
    order.emplace_back(b.Kind, b.Kind == BatchKind::Surface && b.MaterialData->Transparent);
  // One solid cube, then one batch for each shadow shape, then three glass draws. The only sphere
  // is glass, so the round shadow shows that transparent renderers cast shadows too.
  const std::vector<std::pair<BatchKind, bool>> expected = {
      {BatchKind::Surface, false}, {BatchKind::ContactShadowRound, false}, {BatchKind::ContactShadowSquare, false},
      {BatchKind::Surface, true},  {BatchKind::Surface, true},             {BatchKind::Surface, true}};
  EXPECT_EQ(order, expected);
  // The farthest glass cube (green, z = 8) first, the nearest (red, z = 2) last.
  const auto& batches = queue.Batches();
  EXPECT_EQ(Color(queue.Instances()[batches[3].FirstInstance].Color), Color(0.f, 1.f, 0.f, 0.5f));
  EXPECT_EQ(batches[4].MeshData, Mesh::Sphere().get());
  EXPECT_EQ(Color(queue.Instances()[batches[5].FirstInstance].Color), Color(1.f, 0.f, 0.f, 0.5f));
}

TEST_F(RenderQueueTest, NeighbouringTransparentInstancesOfOneBatchShareADraw) {
  auto glass = Material::Make(Color(1.f, 1.f, 1.f, 0.5f));
  glass->Transparent = true;
  // Switching shadows off leaves the surfaces as the only possible batches. The five cubes follow
  // one another in depth with the same mesh and material, so nothing splits them.
  for (int i = 0; i < 5; ++i) Make(Mesh::Cube(), glass, {0.f, 0.f, static_cast<float>(i)}).CastShadows = false;
  queue.Build(*camera);
  ASSERT_EQ(queue.Batches().size(), 1u);
  EXPECT_EQ(queue.Batches()[0].InstanceCount, 5u);
}

// Five renderers, each left out for its own reason: disabled component, inactive object, masked
// layer, no material, no mesh.
TEST_F(RenderQueueTest, HiddenDisabledAndMaskedRenderersAreLeftOut) {
  auto m = Material::Make(Color::White);
  Make(Mesh::Cube(), m, {0.f, 0.f, 0.f}).SetEnabled(false);
  Make(Mesh::Cube(), m, {0.f, 0.f, 0.f}).GetGameObject().SetActive(false);
  MeshRenderer& onUiLayer = Make(Mesh::Cube(), m, {0.f, 0.f, 0.f});
  onUiLayer.GetGameObject().SetLayer(5);
  Make(Mesh::Cube(), nullptr, {0.f, 0.f, 0.f});
  Make(nullptr, m, {0.f, 0.f, 0.f});
  // Clears bit 5 alone, so layer 5 is hidden while other layers stay visible.
  camera->CullingMask = engine::LayerMask::All & ~(1u << 5);
  queue.Build(*camera);
  EXPECT_TRUE(queue.Batches().empty());
  camera->CullingMask = engine::LayerMask::All;
  queue.Build(*camera);
  // Widening the mask brings back only the layer 5 cube; the other four are still left out for
  // reasons of their own.
  EXPECT_EQ(queue.Batches().size(), 2u);  // the cube and its shadow
  engine::Destroy(onUiLayer.GetGameObject());
  // The frame lets the destruction take effect before the queue is built again.
  runtime.RunFrames(1);
  queue.Build(*camera);
  EXPECT_TRUE(queue.Batches().empty());
}

TEST_F(RenderQueueTest, ContactShadowLiesUnderTheObjectAndFadesWithHeight) {
  engine::GameObject& lightObject = engine::NewObject("Light");
  lightObject.GetTransform().SetEulerAngles({90.f, 0.f, 0.f});  // straight down
  auto& light = lightObject.AddComponent<engine::Light>();
  light.ShadowPlaneHeight = 0.f;
  light.ShadowFadeHeight = 4.f;
  MeshRenderer& cube = Make(Mesh::Cube(), Material::Make(Color::White), {2.f, 0.5f, 3.f});
  // Rebuilds the queue on each call, so it sees the cube's latest position. A missing shadow batch
  // counts as alpha 0, which is why the callers can compare with exactly 0. When there is a
  // shadow, it must lie on the plane right below the cube, at x = 2 and z = 3.
  auto shadowAlpha = [this]() -> float {
    queue.Build(*camera);
    const auto shadows = OfKind(BatchKind::ContactShadowSquare);
    if (shadows.empty()) return 0.f;
    const engine::InstanceData& s = queue.Instances()[shadows[0]->FirstInstance];
    EXPECT_NEAR(s.Model[3].x, 2.f, 1e-4f);
    EXPECT_NEAR(s.Model[3].z, 3.f, 1e-4f);
    EXPECT_NEAR(s.Model[3].y, 0.f, 0.01f);
    return s.Color.w;
  };
  // The cube's centre goes from 0.5 to 2.5 to 10 with a fade height of 4: full strength, then
  // something in between, then no shadow.
  const float resting = shadowAlpha();
  EXPECT_NEAR(resting, light.ShadowStrength, 1e-4f);
  cube.GetTransform().SetPosition({2.f, 2.5f, 3.f});
  const float lifted = shadowAlpha();
  EXPECT_GT(lifted, 0.f);
  EXPECT_LT(lifted, resting);
  cube.GetTransform().SetPosition({2.f, 10.f, 3.f});
  EXPECT_EQ(shadowAlpha(), 0.f);
  cube.GetTransform().SetPosition({2.f, 0.5f, 3.f});
  // Back at the height that gave full strength, so only this flag can account for the missing
  // shadow.
  cube.CastShadows = false;
  EXPECT_EQ(shadowAlpha(), 0.f);
}

TEST_F(RenderQueueTest, BillboardParticlesFaceTheCameraWithTheirSizeAndColour) {
  engine::GameObject& go = engine::NewObject("Fx");
  auto& fx = go.AddComponent<engine::ParticleSystem>();
  // Keeps the system from adding particles of its own, so the three emitted below are the whole
  // count.
  fx.PlayOnAwake = false;
  fx.Shape = engine::ParticleShape::Point;
  fx.StartSize = 0.4f;
  fx.SetStartColor(Color(1.f, 0.5f, 0.f, 1.f));
  fx.Emit(3);
  // Turned so that a quad left on the world axes would fail: its normal would give a dot product
  // of cos 30°, about 0.87, instead of 1.
  camera->GetTransform().SetEulerAngles({0.f, 30.f, 0.f});
  queue.Build(*camera);
  ASSERT_EQ(queue.Batches().size(), 1u);
  const engine::DrawBatch& b = queue.Batches()[0];
  EXPECT_EQ(b.MeshData, Mesh::Quad().get());
  EXPECT_TRUE(b.MaterialData->Transparent);
  ASSERT_EQ(b.InstanceCount, 3u);
  const engine::InstanceData& p = queue.Instances()[b.FirstInstance];
  EXPECT_EQ(Color(p.Color), Color(1.f, 0.5f, 0.f, 1.f));
  // The quad's normal (its -z) points back at the camera; its size is the particle's.
  const glm::vec3 normal = -glm::normalize(glm::vec3(p.Model[2]));
  const glm::vec3 towardsCamera = -camera->GetTransform().Forward();
  EXPECT_NEAR(glm::dot(normal, towardsCamera), 1.f, 1e-4f);
  // The length of the first model column is the scale along the quad's x axis, here the start size
  // of 0.4.
  EXPECT_NEAR(glm::length(glm::vec3(p.Model[0])), 0.4f, 1e-4f);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

TEST_F(RenderQueueTest, SmallFarUnitsDrawTheirLowDetailStandIn) {
  const auto unit = engine::Mesh::UnitFigure();
  ASSERT_NE(unit->LowDetail(), nullptr);
  EXPECT_LT(unit->LowDetail()->Indices().size(), unit->Indices().size() / 2);
  camera->SetPixelSize(540, 960);
  camera->FieldOfView = 60.f;
  // 0.815 tall: 960 / (2 tan 30°) = 831 pixels per unit at distance 1, so 48 pixels at about 14.
  struct Case {
    float Distance;
    bool Low;
  };
  // The figure's height on screen is about 831 * 0.815 / distance: 52 pixels at 13 and 45 at 15,
  // on either side of the 48 pixel limit.
  for (Case c : {Case{5.f, false}, Case{13.f, false}, Case{15.f, true}, Case{60.f, true}}) {
    SCOPED_TRACE(c.Distance);
    auto& r = Make(unit, engine::Material::Make(engine::Color::White), {0.f, 0.f, c.Distance - 10.f});
    queue.Build(*camera);
    // The first batch is the figure itself, since opaque surfaces come before shadows.
    EXPECT_EQ(queue.Batches()[0].MeshData, c.Low ? unit->LowDetail().get() : unit.get());
    // Otherwise this figure would still be in the queue for the next case and could take the first
    // batch.
    r.SetEnabled(false);
  }
}

}  // namespace
}  // namespace test
