// Cameras without a GPU: the left-handed view, screen points and rays, and the brain that
// follows virtual cameras.

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/render/virtual_camera.h"
#include "support/runtime_fixture.h"

namespace test {
namespace {

using engine::Camera;
using engine::CameraBrain;
using engine::VirtualCamera;

// Checks camera projection, picking rays, draw order and the choice and blending of virtual
// cameras using plain numbers, with no picture drawn. The fixture's two helpers build objects in
// the test world. The projection tests query a camera directly, while the brain tests step the
// runtime, because the brain moves its camera and sets its field of view as frames run. Expected
// values follow from a view that looks along +z with x to the right and y up, and viewport
// coordinates that run from 0 to 1 with 0.5 at the centre.
class CameraTest : public RuntimeTest {
 protected:
  Camera& MakeCamera(glm::vec3 position, glm::vec3 euler) {
    engine::GameObject& go = engine::NewObject("Camera");
    go.GetTransform().SetPosition(position);
    go.GetTransform().SetEulerAngles(euler);
    return go.AddComponent<Camera>();
  }
  // Priority and field of view are assigned after the component is added, so they count for the
  // Live() calls and frames that come afterwards. A test that depends on tie order must create its
  // cameras in that order.
  VirtualCamera& MakeVirtual(glm::vec3 position, int priority, float fov = 60.f) {
    engine::GameObject& go = engine::NewObject("Virtual");
    go.GetTransform().SetPosition(position);
    auto& v = go.AddComponent<VirtualCamera>();
    v.Priority = priority;
    v.FieldOfView = fov;
    return v;
  }
};

// Compares each axis separately and without stopping, so one failure still reports the other two
// axes.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// [SECTION] view and projection

TEST_F(CameraTest, CameraAboveAndBehindTiltedDownLooksAtTheOrigin) {
  // A pitch of 45 degrees turns forward from (0, 0, 1) to about (0, -0.707, 0.707), which points
  // from (0, 10, -10) straight at the origin. The point therefore lands at the centre, at depth
  // sqrt(100 + 100), about 14.14.
  Camera& camera = MakeCamera({0.f, 10.f, -10.f}, {45.f, 0.f, 0.f});
  const glm::vec3 v = camera.WorldToViewportPoint({0.f, 0.f, 0.f});
  EXPECT_NEAR(v.x, 0.5f, 1e-4f);
  EXPECT_NEAR(v.y, 0.5f, 1e-4f);
  EXPECT_NEAR(v.z, std::sqrt(200.f), 1e-3f);  // distance along the view axis
}

TEST_F(CameraTest, RightIsRightAndUpIsUpOnScreen) {
  struct Case {
    glm::vec3 World;
    float X, Y;  // viewport, compared with the centre: -1 less, 1 more
  };
  Camera& camera = MakeCamera({0.f, 0.f, -10.f}, glm::vec3(0.f));
  for (Case c : {Case{{2.f, 0.f, 0.f}, 1, 0}, Case{{-2.f, 0.f, 0.f}, -1, 0}, Case{{0.f, 2.f, 0.f}, 0, 1},
                 Case{{0.f, -2.f, 0.f}, 0, -1}}) {
    const glm::vec3 v = camera.WorldToViewportPoint(c.World);
    // Subtracting the two comparisons gives a sign: 1 above the centre, -1 below it and 0 within
    // 1e-4 of it. A viewport x of 0.7 gives 1 - 0 = 1.
    EXPECT_EQ((v.x > 0.5f + 1e-4f) - (v.x < 0.5f - 1e-4f), static_cast<int>(c.X));
    EXPECT_EQ((v.y > 0.5f + 1e-4f) - (v.y < 0.5f - 1e-4f), static_cast<int>(c.Y));
  }
}

TEST_F(CameraTest, VerticalFieldOfViewSpansTheScreenHeight) {
  Camera& camera = MakeCamera({0.f, 0.f, 0.f}, glm::vec3(0.f));
  camera.FieldOfView = 90.f;  // at distance d the view is 2d tall
  // With 90 degrees the half height equals the distance, so y = 5 at z = 5 touches the top edge.
  // At 100 x 200 the half width is 5 * 0.5 = 2.5, which puts x = 2.5 on the right edge.
  EXPECT_NEAR(camera.WorldToViewportPoint({0.f, 5.f, 5.f}).y, 1.f, 1e-4f);
  camera.SetPixelSize(100, 200);
  EXPECT_NEAR(camera.WorldToViewportPoint({2.5f, 0.f, 5.f}).x, 1.f, 1e-4f);  // half as wide
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
  Camera& camera = MakeCamera({0.f, 0.f, -10.f}, glm::vec3(0.f));
  camera.Projection = engine::CameraProjection::Orthographic;
  camera.OrthographicSize = 4.f;
  // The point is 60 units ahead of the camera yet still lands on the top edge, since depth does
  // not scale an orthographic view. For the same reason the ray keeps the camera's direction and
  // it is the origin that shifts, up to y = 4.
  EXPECT_NEAR(camera.WorldToViewportPoint({0.f, 4.f, 50.f}).y, 1.f, 1e-4f);
  const engine::Ray ray = camera.ViewportPointToRay({0.5f, 1.f});
  ExpectNear(ray.Direction, {0.f, 0.f, 1.f});
  EXPECT_NEAR(ray.Origin.y, 4.f, 1e-3f);
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorld) {
  Camera& camera = MakeCamera({1.f, 7.f, -9.f}, {38.f, -12.f, 0.f});
  camera.SetPixelSize(540, 960);
  for (glm::vec3 screen : {glm::vec3(10.f, 20.f, 4.f), glm::vec3(270.f, 480.f, 12.f), glm::vec3(530.f, 900.f, 30.f)}) {
    const glm::vec3 world = camera.ScreenToWorldPoint(screen);
    // The z of a screen point is its depth in world units, and without it the way back would be a
    // whole ray. The tolerance is wider here because x and y are in pixels.
    ExpectNear(camera.WorldToScreenPoint(world), screen, 2e-2f);
  }
}

TEST_F(CameraTest, ScreenPointRayPassesThroughWhatIsDrawnThere) {
  Camera& camera = MakeCamera({0.f, 10.f, -10.f}, {45.f, 0.f, 0.f});
  camera.SetPixelSize(540, 960);
  const glm::vec3 target(1.5f, 0.f, 2.f);
  const glm::vec3 screen = camera.WorldToScreenPoint(target);
  const engine::Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
  EXPECT_NEAR(glm::length(ray.Direction), 1.f, 1e-5f);
  // The ray meets the ground plane at the target.
  const float t = -ray.Origin.y / ray.Direction.y;
  ExpectNear(ray.Origin + ray.Direction * t, target, 1e-2f);
  // The ray starts on the near plane, not at the camera. Away from the centre that start is
  // slightly farther than NearClipPlane, which the tolerance of 0.1 allows for.
  EXPECT_NEAR(glm::distance(ray.Origin, camera.GetTransform().Position()), camera.NearClipPlane, 0.1f);
}

TEST_F(CameraTest, CamerasDrawInDepthOrderAndTheFirstIsMain) {
  Camera& overlay = MakeCamera({0.f, 0.f, 0.f}, glm::vec3(0.f));
  overlay.Depth = 5.f;
  Camera& world = MakeCamera({0.f, 0.f, 0.f}, glm::vec3(0.f));
  // The lower depth draws first, so the camera made second becomes main. Deactivating its object
  // or disabling the component takes a camera out of the choice, and with none left Main() is
  // null.
  world.Depth = -1.f;
  const std::vector<Camera*> order = Camera::AllInDrawOrder();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], &world);
  EXPECT_EQ(Camera::Main(), &world);
  world.GetGameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), &overlay);
  overlay.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, CameraMadeMidGameKnowsTheScreenSize) {
  Camera& first = MakeCamera({0.f, 0.f, 0.f}, glm::vec3(0.f));
  first.SetPixelSize(1080, 1920);
  Camera& second = MakeCamera({0.f, 0.f, 0.f}, glm::vec3(0.f));
  // The second camera never gets SetPixelSize, so its size must come from what was set on the
  // first.
  EXPECT_EQ(second.PixelWidth(), 1080);
  EXPECT_EQ(second.PixelHeight(), 1920);
}

// [SECTION] virtual cameras and the brain

TEST_F(CameraTest, HighestPriorityActiveVirtualCameraIsLiveAndTiesGoToTheLastEnabled) {
  VirtualCamera& low = MakeVirtual({0.f, 0.f, 0.f}, 5);
  VirtualCamera& high = MakeVirtual({0.f, 0.f, 0.f}, 20);
  EXPECT_EQ(VirtualCamera::Live(), &high);
  VirtualCamera& tie = MakeVirtual({0.f, 0.f, 0.f}, 20);
  EXPECT_EQ(VirtualCamera::Live(), &tie);
  tie.GetGameObject().SetActive(false);
  high.SetEnabled(false);
  EXPECT_EQ(VirtualCamera::Live(), &low);
  // The tied camera is still inactive, so enabling this one again puts 20 against 5.
  high.SetEnabled(true);
  EXPECT_EQ(VirtualCamera::Live(), &high);
}

TEST_F(CameraTest, BrainTakesTheFirstVirtualCameraAsItIs) {
  Camera& camera = MakeCamera({0.f, 0.f, 0.f}, glm::vec3(0.f));
  camera.GetGameObject().AddComponent<CameraBrain>();
  VirtualCamera& v = MakeVirtual({3.f, 8.f, -6.f}, 10, 40.f);
  v.GetTransform().SetEulerAngles({30.f, 0.f, 0.f});
  // One frame is enough, because there is no earlier virtual camera to blend from.
  runtime.RunFrames(1);
  ExpectNear(camera.GetTransform().Position(), {3.f, 8.f, -6.f});
  EXPECT_FLOAT_EQ(camera.FieldOfView, 40.f);
  ExpectNear(camera.GetTransform().Forward(), v.GetTransform().Forward());
}

TEST_F(CameraTest, BrainBlendsSmoothlyToANewLiveCamera) {
  Camera& camera = MakeCamera({0.f, 0.f, 0.f}, glm::vec3(0.f));
  auto& brain = camera.GetGameObject().AddComponent<CameraBrain>();
  MakeVirtual({0.f, 0.f, 0.f}, 10, 40.f);
  runtime.RunFrames(1);
  VirtualCamera& next = MakeVirtual({10.f, 0.f, 0.f}, 20, 80.f);
  std::vector<float> xs;
  for (int i = 0; i < 30; ++i) {  // the 0.5 s blend
    runtime.RunFrames(1);
    xs.push_back(camera.GetTransform().Position().x);
  }
  EXPECT_EQ(brain.ActiveVirtualCamera(), &next);
  // Eased in and out: it moves forward every frame, slowly at both ends, fast in the middle.
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i], xs[i - 1]);
  // A linear blend would already have moved 10 / 30, about 0.33, in the first frame, so this bound
  // rules it out. Entry 14 is the 15th of 30 frames, halfway, hence about 5.
  EXPECT_LT(xs[0], 0.1f);
  EXPECT_NEAR(xs[14], 5.f, 0.6f);
  EXPECT_GT(xs[15] - xs[14], 3.f * (xs[1] - xs[0]));
  EXPECT_FLOAT_EQ(xs.back(), 10.f);
  EXPECT_FLOAT_EQ(camera.FieldOfView, 80.f);
  EXPECT_FALSE(brain.IsBlending());
  // Then it follows the live camera exactly.
  next.GetTransform().SetPosition({12.f, 1.f, 0.f});
  runtime.RunFrames(1);
  ExpectNear(camera.GetTransform().Position(), {12.f, 1.f, 0.f});
}

TEST_F(CameraTest, BrainBlendsBackWhenTheLiveCameraGoesAway) {
  Camera& camera = MakeCamera({0.f, 0.f, 0.f}, glm::vec3(0.f));
  auto& brain = camera.GetGameObject().AddComponent<CameraBrain>();
  brain.BlendTime = 0.2f;
  VirtualCamera& base = MakeVirtual({0.f, 0.f, 0.f}, 10);
  VirtualCamera& close = MakeVirtual({0.f, 0.f, 5.f}, 30);
  runtime.RunFrames(1);
  ExpectNear(camera.GetTransform().Position(), {0.f, 0.f, 5.f});  // the first live one, taken at once
  engine::Destroy(close.GetGameObject());
  // Two frames are only a small part of the 0.2 s blend, so z must lie strictly between 5 and 0.
  // The further 0.2 s below then covers the rest.
  runtime.RunFrames(2);
  EXPECT_TRUE(brain.IsBlending());
  EXPECT_EQ(brain.ActiveVirtualCamera(), &base);
  const float z = camera.GetTransform().Position().z;
  EXPECT_GT(z, 0.f);
  EXPECT_LT(z, 5.f);
  runtime.RunFor(0.2);
  ExpectNear(camera.GetTransform().Position(), {0.f, 0.f, 0.f});
}

}  // namespace
}  // namespace test
