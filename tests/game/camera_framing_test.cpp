// The framing behaviours: the board view over every slot of the board, zoomed by the board's
// diagonal, and the follow with its frozen axes and per-frame fraction.

#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/virtual_camera.h"
#include "game/camera/camera_follow.h"
#include "game/camera/camera_rig.h"
#include "game/camera/multiple_target_camera.h"
#include "tests/game/main_scene_fixture.h"

namespace {

// [SECTION] MultipleTargetCamera

class MultipleTargetCameraTest : public test::MainSceneTest {
 protected:
  // The result is dereferenced without a check, so the loaded scene must already hold this
  // component.
  static game::MultipleTargetCamera& BoardView() {
    return *engine::FindObjectOfType<game::MultipleTargetCamera>();
  }
};

TEST_F(MultipleTargetCameraTest, WithNoTargetsTheCameraStaysWhereItIs) {
  engine::GameObject& object = engine::NewObject("View");
  auto& camera = object.AddComponent<engine::VirtualCamera>();
  // An arbitrary value set by hand, as is the position below, so that a write by the framing would
  // show. Both are compared exactly, because with no targets neither may be touched at all.
  camera.FieldOfView = 33.0f;
  object.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
  auto& framing = object.AddComponent<game::MultipleTargetCamera>();
  runtime.RunFrames(10);
  EXPECT_TRUE(framing.Targets.empty());
  EXPECT_EQ(object.GetTransform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(camera.FieldOfView, 33.0f);
}

TEST_F(MultipleTargetCameraTest, AFiveByTenBoardIsFramedFromItsMiddleAtAboutTwentyTwoDegrees) {
  // Ten rows of five slots give the 50 targets asserted below. That assertion is fatal, since the
  // centre and distance mean nothing with other targets.
  PlayBoard(std::vector<std::string>(10, "....."), 5);
  game::MultipleTargetCamera& view = BoardView();
  ASSERT_EQ(view.Targets.size(), 50u) << "the board's slots, taken on the level load";
  // Slots from (0, 0, 0) to (8, 0, 18).
  EXPECT_EQ(view.GetCenterPoint(), glm::vec3(4.0f, 0.0f, 9.0f));
  // The diagonal of the slots' extent: 8 across and 18 deep give the square root of 64 + 324 =
  // 388, about 19.70.
  EXPECT_NEAR(view.GetGreatestDistance(), 19.70f, 0.01f);
  EXPECT_NEAR(view.GoalFieldOfView(), 21.82f, 0.01f);
  // Long enough for the smoothing and the easing to settle.
  runtime.RunFor(8.0);
  const engine::VirtualCamera& camera = *view.GetGameObject().GetComponent<engine::VirtualCamera>();
  EXPECT_NEAR(camera.FieldOfView, 21.82f, 0.05f);
  const glm::vec3 settled = view.GetTransform().Position();
  // The camera settles at the centre of the slots plus its own offset, so the test holds for
  // whatever offset the scene sets.
  EXPECT_LT(glm::length(settled - (glm::vec3(4.0f, 0.0f, 9.0f) + view.Offset)), 0.01f);
}

TEST_F(MultipleTargetCameraTest, TheBoardViewTakesOverOnlyWhileItIsOn) {
  PlayBoard(std::vector<std::string>(8, "......"), 4);
  // Taken once, before the switching, so the checks below compare the live camera with this same
  // object by address.
  const engine::VirtualCamera* view = BoardView().GetGameObject().GetComponent<engine::VirtualCamera>();
  EXPECT_NE(engine::VirtualCamera::Live(), view);
  game::CameraRig::SetBoardView(true);
  EXPECT_TRUE(game::CameraRig::IsBoardViewOn());
  EXPECT_EQ(engine::VirtualCamera::Live(), view);
  // Switching off must hand the view back, so the board camera may not stay live after its first
  // use.
  game::CameraRig::SetBoardView(false);
  EXPECT_NE(engine::VirtualCamera::Live(), view);
}

// [SECTION] CameraFollow

struct FollowCase {
  // One row of the follow table: the settings given to the follower, the number of frames to run
  // and where it must stand afterwards.
  const char* Name;
  float SmoothSpeed;
  bool FreezeY;
  int Frames;
  glm::vec3 Expected;
};
// Found by GoogleTest through the argument's type; a failing case is then printed by name instead
// of as raw bytes.
void PrintTo(const FollowCase& c, std::ostream* out) { *out << c.Name; }

class CameraFollowTest : public test::RuntimeTest, public ::testing::WithParamInterface<FollowCase> {};

// The follower starts at the origin, the target stands at (10, 20, 30) and the offsets add
// (1, 0, 0) + 2 × (0, 0, 1): the followed position is (11, 20, 32).
TEST_P(CameraFollowTest, TheFollowerCoversItsFractionOfTheWayEachFrame) {
  const FollowCase& c = GetParam();
  engine::GameObject& target = engine::NewObject("Target");
  target.GetTransform().SetPosition({10.0f, 20.0f, 30.0f});
  engine::GameObject& follower = engine::NewObject("Follower");
  auto& follow = follower.AddComponent<game::CameraFollow>();
  follow.target = &target;
  follow.smoothSpeed = c.SmoothSpeed;
  follow.offset = {1.0f, 0.0f, 0.0f};
  follow.extraOffset = {0.0f, 0.0f, 1.0f};
  follow.ExtraOffsetMultiplier = 2.0f;
  follow.freezeY = c.FreezeY;
  // Each frame starts from where the last one ended. At speed 0.5 the height goes from 0 to 10,
  // then halfway from 10 to 20, which is 15.
  runtime.RunFrames(c.Frames);
  const glm::vec3 p = follower.GetTransform().Position();
  // Compared axis by axis with a small tolerance, so a failure shows which axis is off; this
  // matters for the frozen height, where x and z still move.
  EXPECT_NEAR(p.x, c.Expected.x, 1e-3f);
  EXPECT_NEAR(p.y, c.Expected.y, 1e-3f);
  EXPECT_NEAR(p.z, c.Expected.z, 1e-3f);
}

// A fixed fraction per frame: two frames at a half go three quarters of the way, whatever
// the frames' length.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraFollowTest,
    ::testing::Values(FollowCase{"SpeedOneSnaps", 1.0f, false, 1, {11.0f, 20.0f, 32.0f}},
                      FollowCase{"AboveOneIsClampedToASnap", 4.0f, false, 1, {11.0f, 20.0f, 32.0f}},
                      FollowCase{"HalfOneFrame", 0.5f, false, 1, {5.5f, 10.0f, 16.0f}},
                      FollowCase{"HalfTwoFrames", 0.5f, false, 2, {8.25f, 15.0f, 24.0f}},
                      FollowCase{"ZeroStays", 0.0f, false, 3, {0.0f, 0.0f, 0.0f}},
                      FollowCase{"FrozenHeightStays", 1.0f, true, 3, {11.0f, 0.0f, 32.0f}}),
    [](const ::testing::TestParamInfo<FollowCase>& param) { return std::string(param.param.Name); });

// Uses a runtime of its own in place of the fixture, and it must exist before the objects are
// made. The offsets are left at their defaults, so the expected place is the target's own
// position.
TEST(CameraFollowJumpTest, LerpImmediatelyGoesAllTheWayEvenOnFrozenAxes) {
  engine::Runtime runtime;
  engine::GameObject& target = engine::NewObject("Target");
  target.GetTransform().SetPosition({3.0f, 4.0f, 5.0f});
  auto& follow = engine::NewObject("Follower").AddComponent<game::CameraFollow>();
  follow.target = &target;
  follow.smoothSpeed = 0.1f;
  follow.freezeX = follow.freezeY = follow.freezeZ = true;
  // Frames run first to show that the freeze holds, so the later move can only come from the
  // direct call.
  runtime.RunFrames(2);
  EXPECT_EQ(follow.GetTransform().Position(), glm::vec3(0.0f));
  // The jump ignores both the speed and the freeze: at 0.1 a normal step would reach only (0.3,
  // 0.4, 0.5), and with all axes frozen it would not move.
  follow.LerpImmediately();
  EXPECT_EQ(follow.GetTransform().Position(), glm::vec3(3.0f, 4.0f, 5.0f));
  // A moving target: a frozen follower does not move with it.
  target.GetTransform().SetPosition({30.0f, 40.0f, 50.0f});
  // The jump must not lift the freeze, so the follower keeps the old target position.
  runtime.RunFrames(2);
  EXPECT_EQ(follow.GetTransform().Position(), glm::vec3(3.0f, 4.0f, 5.0f));
}

}  // namespace
