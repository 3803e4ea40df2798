// Touch input: the three per-frame flags on the desktop and on phones, driven frame by frame
// through the engine's input (first finger only, cancelled touches, the input lock, other
// platforms), swipe classification, the pointer-hit helpers, and the demonstration pointer.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/scene_api.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/board/controls.h"
#include "game/hud/ui_mouse_controller.h"
#include "game/scenes/scene_build.h"
#include "tests/game/game_services_fixture.h"

namespace {

using engine::PlatformKind;
using engine::TouchPhase;
using game::Controls;
using game::SwipeDirection;

// Members are filled by position in the constants below and in Now(), so their order (down, up,
// dragging) is part of the contract. All three are bool, and a swap would still compile.
struct Flags {
  bool TouchDown;
  bool TouchUp;
  bool IsDragging;
  bool operator==(const Flags&) const = default;
};

// GoogleTest picks this up when an EXPECT_EQ on two Flags fails, so the message names each flag.
// The bools print as 0 or 1.
std::ostream& operator<<(std::ostream& out, const Flags& f) {
  return out << "{down " << f.TouchDown << ", up " << f.TouchUp << ", dragging " << f.IsDragging << "}";
}

// One frame of a case: the events queued before it, whether the lock is on, what it shows.
struct FrameStep {
  // Called without a check for an empty function, which would throw, so a frame without input
  // passes Nothing.
  std::function<void(engine::Input&)> Events;
  Flags Expected;
  // Written to the controls on every step, so a lock does not carry over: each locked frame of a
  // case has to say so itself.
  bool Locked = false;
};

// Name becomes the suffix of the generated test's name, so it must be unique in the suite and hold
// letters and digits, without spaces.
struct FlagCase {
  const char* Name;
  PlatformKind Platform;
  std::vector<FrameStep> Frames;
};
void PrintTo(const FlagCase& c, std::ostream* out) { *out << c.Name; }

void Nothing(engine::Input&) {}
// The x coordinate depends on the id, so finger 0 is at (100, 200) and finger 1 at (110, 200) and
// the two never coincide. The captures are by value because the closure outlives this call.
auto Finger(int id, TouchPhase phase) {
  return [id, phase](engine::Input& input) { input.InjectTouch(id, phase, {100.0f + 10.0f * id, 200.0f}); };
}
auto Button(bool down) {
  return [down](engine::Input& input) { input.InjectMouseButton(0, down); };
}
// Queues both events ahead of the same frame, a before b. The parameters are std::function because
// Finger and Button return different closure types; the returned lambda keeps its own copies.
auto Both(std::function<void(engine::Input&)> a, std::function<void(engine::Input&)> b) {
  return [a, b](engine::Input& input) {
    a(input);
    b(input);
  };
}

class ControlsTest : public test::GameServicesTest {
 protected:
  // The base fixture is constructed first, so the engine is up before the object is made. The
  // pointer is only borrowed; no test here deletes it.
  ControlsTest() { controls = &engine::NewObject("Controls").AddComponent<Controls>(); }

  Flags Now() const { return {controls->TouchDown, controls->TouchUp, controls->IsDragging}; }

  Controls* controls = nullptr;
};

// Adds the parameter here and not in ControlsTest, so the plain TEST_F cases can share the same
// set-up without needing a parameter.
class ControlsFlagsTest : public ControlsTest, public ::testing::WithParamInterface<FlagCase> {};

// The platform is set once, before the first event. Each step then queues its events, sets the
// lock, runs one frame and compares, so a lock already covers the events queued in its own step.
TEST_P(ControlsFlagsTest, FollowTheFirstTouchOrTheLeftButtonFrameByFrame) {
  const FlagCase& c = GetParam();
  runtime.GetInput().SetPlatform(c.Platform);
  for (size_t i = 0; i < c.Frames.size(); ++i) {
    const FrameStep& frame = c.Frames[i];
    frame.Events(runtime.GetInput());
    controls->InputLocked = frame.Locked;
    runtime.RunFrames(1);
    // EXPECT rather than ASSERT lets the later frames run and report too; the index tells which
    // step failed, since they all share this line.
    EXPECT_EQ(Now(), frame.Expected) << "frame " << i;
  }
}

constexpr Flags kIdle{false, false, false};
// Dragging is set in the same frame as the press, not one frame later.
constexpr Flags kBegan{true, false, true};
constexpr Flags kHeld{false, false, true};
// The drag is already clear in the frame that reports the release, so up and dragging are not
// expected together.
constexpr Flags kEnded{false, true, false};

// Two cases need care. A cancelled touch gives began, held, idle: the drag ends with no up flag at
// all. Under the lock the flags freeze, so TouchDown stays set for two more frames, and the end
// that came meanwhile is not made up for: the first unlocked frame is idle, without TouchUp.
INSTANTIATE_TEST_SUITE_P(
    Platforms, ControlsFlagsTest,
    ::testing::Values(
        FlagCase{"PhoneTouchBeginsIsHeldAndEnds",
                 PlatformKind::Android,
                 {{Finger(0, TouchPhase::Began), kBegan},
                  {Nothing, kHeld},
                  {Finger(0, TouchPhase::Ended), kEnded},
                  {Nothing, kIdle}}},
        // The engine shows a begin for a whole frame before its end, so no tap is lost.
        FlagCase{"PhoneBeginAndEndBeforeOneFrame",
                 PlatformKind::Apple,
                 {{Both(Finger(0, TouchPhase::Began), Finger(0, TouchPhase::Ended)), kBegan},
                  {Nothing, kEnded},
                  {Nothing, kIdle}}},
        FlagCase{"PhoneSecondFingerChangesNothing",
                 PlatformKind::Android,
                 {{Finger(0, TouchPhase::Began), kBegan},
                  {Finger(1, TouchPhase::Began), kHeld},
                  {Finger(1, TouchPhase::Ended), kHeld},
                  {Finger(0, TouchPhase::Ended), kEnded}}},
        FlagCase{"PhoneCancelledTouchEndsNothingUntilNoFingerIsLeft",
                 PlatformKind::Android,
                 {{Finger(0, TouchPhase::Began), kBegan},
                  {Finger(0, TouchPhase::Canceled), kHeld},
                  {Nothing, kIdle}}},
        FlagCase{"PhoneLockedKeepsTheLastUnlockedFrame",
                 PlatformKind::Android,
                 {{Finger(0, TouchPhase::Began), kBegan},
                  {Finger(0, TouchPhase::Ended), kBegan, true},
                  {Nothing, kBegan, true},
                  {Nothing, kIdle}}},
        FlagCase{"DesktopButtonGoesDownIsHeldAndComesUp",
                 PlatformKind::Desktop,
                 {{Button(true), kBegan}, {Nothing, kHeld}, {Button(false), kEnded}, {Nothing, kIdle}}},
        // Press and release in one frame: both flags, the release leaving the drag clear.
        FlagCase{"DesktopClickInsideOneFrame",
                 PlatformKind::Desktop,
                 {{Both(Button(true), Button(false)), Flags{true, true, false}}, {Nothing, kIdle}}},
        FlagCase{"DesktopIgnoresTouches", PlatformKind::Desktop, {{Finger(0, TouchPhase::Began), kIdle}}},
        FlagCase{"PhoneIgnoresTheMouse", PlatformKind::Android, {{Button(true), kIdle}}},
        FlagCase{"OtherPlatformLeavesTheFlags",
                 PlatformKind::Other,
                 {{Finger(0, TouchPhase::Began), kIdle}, {Button(true), kIdle}}}),
    [](const ::testing::TestParamInfo<FlagCase>& param) { return std::string(param.param.Name); });

TEST_F(ControlsTest, ThePointerIsTheMouseOnTheDesktopAndTheFirstFingerOnAPhone) {
  runtime.GetInput().InjectMouseMove({40.0f, 50.0f});
  runtime.RunFrames(1);
  EXPECT_EQ(controls->TouchPosition(), glm::vec2(40.0f, 50.0f));
  runtime.GetInput().SetPlatform(PlatformKind::Android);
  // The mouse still stands at (40, 50) from above, so a zero here shows that a phone does not fall
  // back to the mouse. The platform change counts at once, with no frame run in between.
  EXPECT_EQ(controls->TouchPosition(), glm::vec2(0.0f)) << "no finger down";
  // The ids start at 3, so the first finger cannot be found by looking for id 0.
  runtime.GetInput().InjectTouch(3, TouchPhase::Began, {7.0f, 8.0f});
  runtime.GetInput().InjectTouch(4, TouchPhase::Began, {70.0f, 80.0f});
  runtime.RunFrames(1);
  EXPECT_EQ(controls->TouchPosition(), glm::vec2(7.0f, 8.0f));
  EXPECT_TRUE(controls->Multitouch());
}

// [SECTION] swipes

struct SwipeCase {
  const char* Name;
  glm::vec2 Move;  // from the press to the release, in pixels
  // Put into the controls before the press. When a move fits no direction this value survives,
  // which is how a case tells "kept" from "classified".
  SwipeDirection Before;
  SwipeDirection Expected;
};
void PrintTo(const SwipeCase& c, std::ostream* out) { *out << c.Name; }

class ControlsSwipeTest : public ControlsTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(ControlsSwipeTest, ClassifiesTheReleaseAgainstThePress) {
  const SwipeCase& c = GetParam();
  std::vector<game::Swipe> heard;
  // Must be added before the press: the press position is not tracked while nobody listens, and
  // the swipe would then have no proper start.
  controls->onSwipe.Add(nullptr, "probe", [&heard](game::Swipe swipe) { heard.push_back(swipe); });
  controls->swipe.Direction = c.Before;
  const glm::vec2 from{200.0f, 300.0f};
  runtime.GetInput().InjectMouseMove(from);
  runtime.GetInput().InjectMouseButton(0, true);
  runtime.RunFrames(1);
  // The move and the release arrive in the same frame, so the end of the swipe has to be read from
  // the new position and not from that of the frame before.
  runtime.GetInput().InjectMouseMove(from + c.Move);
  runtime.GetInput().InjectMouseButton(0, false);
  runtime.RunFrames(1);
  // ASSERT, because the lines below read heard[0], which does not exist if no swipe came.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].Direction, c.Expected);
  EXPECT_EQ(heard[0].start, from);
  EXPECT_EQ(heard[0].end, from + c.Move);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ControlsSwipeTest,
    ::testing::Values(SwipeCase{"Up", {0.0f, 40.0f}, SwipeDirection::LEFT, SwipeDirection::UP},
                      SwipeCase{"Down", {5.0f, -40.0f}, SwipeDirection::LEFT, SwipeDirection::DOWN},
                      SwipeCase{"Left", {-40.0f, 5.0f}, SwipeDirection::UP, SwipeDirection::LEFT},
                      SwipeCase{"Right", {40.0f, -5.0f}, SwipeDirection::UP, SwipeDirection::RIGHT},
                      // (0.6, 0.8): too steep for right, too slanted for up; the last direction stays.
                      SwipeCase{"DiagonalThreeFourKeepsRight", {3.0f, 4.0f}, SwipeDirection::RIGHT,
                                SwipeDirection::RIGHT},
                      SwipeCase{"DiagonalThreeFourKeepsDown", {3.0f, 4.0f}, SwipeDirection::DOWN,
                                SwipeDirection::DOWN},
                      // Just inside the 0.5 tolerance of the vertical: (0.49, 0.87) is up.
                      SwipeCase{"SteepIsUp", {49.0f, 87.2f}, SwipeDirection::LEFT, SwipeDirection::UP},
                      SwipeCase{"JustTooSlantedForUpKeepsLeft", {51.0f, 86.0f}, SwipeDirection::LEFT, SwipeDirection::LEFT}),
    [](const ::testing::TestParamInfo<SwipeCase>& param) { return std::string(param.param.Name); });

TEST_F(ControlsTest, NoSwipeForAReleaseOnThePressOrWithNobodyListening) {
  int heard = 0;
  runtime.GetInput().InjectMouseMove({10.0f, 10.0f});
  runtime.GetInput().InjectMouseButton(0, true);
  runtime.RunFrames(1);
  // The press was at (10, 10), so a tracked press would show here as a non-zero position.
  EXPECT_EQ(controls->firstPressPos, glm::vec2(0.0f)) << "nobody listens: no swipe is tracked";
  runtime.GetInput().InjectMouseButton(0, false);
  runtime.RunFrames(1);

  controls->onSwipe.Add(nullptr, "probe", [&heard](game::Swipe) { ++heard; });
  // The pointer has not moved since (10, 10), so press and release coincide. This time somebody
  // listens, and the zero length alone has to hold the swipe back.
  runtime.GetInput().InjectMouseButton(0, true);
  runtime.RunFrames(1);
  runtime.GetInput().InjectMouseButton(0, false);
  runtime.RunFrames(1);
  EXPECT_EQ(heard, 0) << "released where it was pressed";
  controls->ClearOnSwipeListeners();
  EXPECT_TRUE(controls->onSwipe.Empty());
}

// [SECTION] hit helpers

TEST_F(ControlsTest, HitHelpersFindWhatIsUnderThePointerOnlyWhileTouched) {
  engine::GameObject& cameraObject = engine::NewObject("Camera");
  cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  const engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  engine::GameObject& box = engine::NewObject("Crate");
  // Size 2 about the origin spans -1 to 1 on each axis, which decides the world points tried at
  // the end: (0.5, -0.5) is inside and (1.5, 0) is outside.
  box.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(2.0f));
  // The pixel is worked out from the camera instead of written down, so the test does not depend
  // on the screen size.
  const glm::vec3 centre = camera.WorldToScreenPoint(glm::vec3(0.0f));
  const glm::vec2 onBox{centre.x, centre.y};
  const glm::vec2 offBox{5.0f, 5.0f};

  runtime.GetInput().InjectMouseMove(onBox);
  runtime.RunFrames(1);
  EXPECT_EQ(controls->Raycast3D(), nullptr) << "no flag set: nothing is clicked";
  EXPECT_TRUE(controls->IsSceneObjectClicked(box, false)) << "the 2D test asks no flag";

  runtime.GetInput().InjectMouseButton(0, true);
  runtime.RunFrames(1);
  EXPECT_EQ(controls->Raycast3D(), &box);
  // A successful ray also writes the name of the object it hit to the log.
  EXPECT_TRUE(log.Contains("Crate"));
  EXPECT_TRUE(controls->Is3DObjectClicked(box));
  EXPECT_TRUE(controls->IsAny3DObjectClicked());

  // The button is still held, so the misses below come from the position and not from a missing
  // flag.
  runtime.GetInput().InjectMouseMove(offBox);
  runtime.RunFrames(1);
  EXPECT_FALSE(controls->IsAny3DObjectClicked());
  EXPECT_FALSE(controls->IsSceneObjectClicked(box, false));
  EXPECT_FALSE(controls->touching);

  // Seen from the front, a point on the box's face is inside its outline; beside it is not.
  ASSERT_TRUE(controls->Raycast({0.5f, -0.5f}).has_value());
  // Raycast leaves its result in hit, and the next miss empties it again, so it has to be read
  // before the second call.
  EXPECT_EQ(&controls->hit->Collider->GetGameObject(), &box);
  EXPECT_FALSE(controls->Raycast({1.5f, 0.0f}).has_value());
  EXPECT_FALSE(controls->hit.has_value());
}

// [SECTION] the demonstration pointer

TEST_F(ControlsTest, ThePointerImageStartsHiddenTogglesWithSpaceAndShowsPresses) {
  // Two separate textures, so comparing Sprite tells which of them is on show.
  const auto up = engine::Texture::FromPixels(1, 1, {255, 255, 255, 255});
  const auto down = engine::Texture::FromPixels(1, 1, {0, 0, 0, 255});
  // Declared outside the block because the objects are made inside it, while the tests below need
  // them after the build has ended.
  engine::UiImage* imagePtr = nullptr;
  engine::UiRect* rectPtr = nullptr;
  game::UIMouseController* pointerPtr = nullptr;
  {
    // As the scene makes it: the references are set before the pointer wakes up.
    game::SceneBuild build;
    engine::GameObject& canvas = engine::NewObject("PointerCanvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& hand = engine::NewObject("Hand", &canvas.GetTransform());
    rectPtr = &hand.AddComponent<engine::UiRect>(glm::vec2(0.0f), glm::vec2(80.0f));
    imagePtr = &hand.AddComponent<engine::UiImage>();
    pointerPtr = &canvas.AddComponent<game::UIMouseController>();
    pointerPtr->cursor = up;
    pointerPtr->cursorClicked = down;
    pointerPtr->Image = imagePtr;
    pointerPtr->Hand = rectPtr;
    pointerPtr->Offset = {10.0f, -20.0f};
  }
  engine::UiImage& image = *imagePtr;
  engine::UiRect& rect = *rectPtr;
  game::UIMouseController& pointer = *pointerPtr;
  int pressed = 0;
  int released = 0;
  // The events and PressedDown belong to the class, not to one pointer, so they are reached
  // without the instance.
  game::UIMouseController::OnPressedButton.Add(nullptr, "probe", [&pressed] { ++pressed; });
  game::UIMouseController::OnReleasedButton.Add(nullptr, "probe", [&released] { ++released; });
  EXPECT_FALSE(pointer.IsShown());

  // Space stays down through the next frames and the pointer must stay shown: the toggle follows
  // the press, not the held key.
  runtime.GetInput().InjectKey(engine::KeyCode::Space, true);
  runtime.RunFrames(1);
  EXPECT_TRUE(pointer.IsShown());

  runtime.GetInput().InjectMouseMove({300.0f, 400.0f});
  runtime.GetInput().InjectMouseButton(0, true);
  runtime.RunFrames(1);
  EXPECT_EQ(image.Sprite, down);
  EXPECT_TRUE(game::UIMouseController::PressedDown);
  EXPECT_EQ(pressed, 1);
  const glm::vec2 placed = rect.ScreenPivot();
  // The hand's pivot is the mouse position plus Offset: 300 + 10 = 310 and 400 - 20 = 380.
  EXPECT_NEAR(placed.x, 310.0f, 1e-3f);
  EXPECT_NEAR(placed.y, 380.0f, 1e-3f);

  runtime.GetInput().InjectMouseButton(0, false);
  // Space has to come up before it can be pressed again; without this the second toggle below
  // would see no new press.
  runtime.GetInput().InjectKey(engine::KeyCode::Space, false);
  runtime.RunFrames(1);
  EXPECT_EQ(image.Sprite, up);
  EXPECT_FALSE(game::UIMouseController::PressedDown);
  EXPECT_EQ(released, 1);

  runtime.GetInput().InjectKey(engine::KeyCode::Space, true);
  runtime.RunFrames(1);
  EXPECT_FALSE(pointer.IsShown());
}

}  // namespace
