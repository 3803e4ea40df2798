// Input: which frame sees which press, release and touch phase.

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/runtime/time.h"
#include "support/runtime_fixture.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

// [SECTION] buttons and keys share one set of rules

struct Expect {
  // Down and Up mark a change during the frame, Held is the state once all its events are applied.
  // A tap inside one frame therefore reads Down and Up true with Held false.
  bool Down, Held, Up;
};
struct ButtonFrame {
  std::vector<bool> Events;  // true = press, false = release, injected before the frame
  // What the device must answer after the BeginFrame that applies Events.
  Expect After;
};
struct ButtonCase {
  std::string Name;
  std::vector<ButtonFrame> Frames;
};

// Each row is the injected events followed by Down, Held, Up. In the last case the button is held
// from the first frame, then gets a release and a press together: both changes are reported and it
// ends held, so all three are true. A second press while held changes nothing and gives no new
// Down.
const std::vector<ButtonCase>& ButtonCases() {
  static const std::vector<ButtonCase> cases = {
      {"PressHoldRelease",
       {{{true}, {true, true, false}},
        {{}, {false, true, false}},
        {{}, {false, true, false}},
        {{false}, {false, false, true}},
        {{}, {false, false, false}}}},
      {"TapInsideOneFrame", {{{true, false}, {true, false, true}}, {{}, {false, false, false}}}},
      {"SecondPressWhileHeldIsNoNewDown", {{{true}, {true, true, false}}, {{true}, {false, true, false}}}},
      {"ReleaseWithoutPressIsNothing", {{{false}, {false, false, false}}}},
      {"ReleaseAndPressAgainInOneFrame", {{{true}, {true, true, false}}, {{false, true}, {true, true, true}}}},
  };
  return cases;
}

// Hides whether a mouse button or a key is driven, so one table of cases runs over both. Another
// device needs only a row in Devices.
struct Device {
  std::string Name;
  std::function<void(Input&, bool)> Inject;
  std::function<Expect(const Input&)> Read;
};

const std::vector<Device>& Devices() {
  static const std::vector<Device> devices = {
      {"MouseLeft", [](Input& in, bool down) { in.InjectMouseButton(0, down); },
       [](const Input& in) { return Expect{in.GetMouseButtonDown(0), in.GetMouseButton(0), in.GetMouseButtonUp(0)}; }},
      {"MouseMiddle", [](Input& in, bool down) { in.InjectMouseButton(2, down); },
       [](const Input& in) { return Expect{in.GetMouseButtonDown(2), in.GetMouseButton(2), in.GetMouseButtonUp(2)}; }},
      {"KeySpace", [](Input& in, bool down) { in.InjectKey(KeyCode::Space, down); },
       [](const Input& in) {
         return Expect{in.GetKeyDown(KeyCode::Space), in.GetKey(KeyCode::Space), in.GetKeyUp(KeyCode::Space)};
       }},
  };
  return devices;
}

// Runs the five cases on each of the three devices. A new Input for each run keeps a button left
// held at the end of one case, as in SecondPressWhileHeldIsNoNewDown, out of the next.
TEST(InputButtons, FrameByFrameTable) {
  for (const Device& device : Devices()) {
    for (const ButtonCase& c : ButtonCases()) {
      Input input;
      for (size_t f = 0; f < c.Frames.size(); ++f) {
        // The order within a frame matters: release then press ends held, press then release does
        // not.
        for (bool down : c.Frames[f].Events) device.Inject(input, down);
        input.BeginFrame();
        const Expect got = device.Read(input);
        const Expect& want = c.Frames[f].After;
        // Puts device, case and frame index into the failure text, since the checks below are the
        // same lines for all rows.
        SCOPED_TRACE(device.Name + "/" + c.Name + " frame " + std::to_string(f));
        EXPECT_EQ(got.Down, want.Down);
        EXPECT_EQ(got.Held, want.Held);
        EXPECT_EQ(got.Up, want.Up);
      }
    }
  }
}

TEST(InputButtons, EventsWaitForTheNextFrameAndDevicesStaySeparate) {
  Input input;
  input.InjectMouseButton(1, true);
  EXPECT_FALSE(input.GetMouseButton(1)) << "injected events must not show before BeginFrame";
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButton(2));
  input.InjectKey(KeyCode::A, true);
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
  EXPECT_FALSE(input.GetKey(KeyCode::B));
  EXPECT_FALSE(input.GetKey(KeyCode::Z));
  // Still held from two frames' worth of input ago: no release came, and the key press did not
  // disturb the mouse state.
  EXPECT_TRUE(input.GetMouseButton(1));
  // Out-of-range buttons and the None key are refused, not stored somewhere by accident.
  input.InjectMouseButton(3, true);
  input.InjectMouseButton(-1, true);
  input.InjectKey(KeyCode::None, true);
  input.BeginFrame();
  EXPECT_FALSE(input.GetMouseButton(3));
  EXPECT_FALSE(input.GetMouseButton(-1));
  EXPECT_FALSE(input.GetKey(KeyCode::None));
}

TEST(InputButtons, MousePositionIsTheLastMoveOfTheFrame) {
  Input input;
  input.InjectMouseMove({10, 20});
  input.InjectMouseMove({30, 40});
  // Moves are queued like presses, so the position is still the starting zero here. After
  // BeginFrame the later move wins, and a frame without moves keeps it.
  EXPECT_EQ(input.MousePosition(), glm::vec2(0, 0));
  input.BeginFrame();
  EXPECT_EQ(input.MousePosition(), glm::vec2(30, 40));
  input.BeginFrame();
  EXPECT_EQ(input.MousePosition(), glm::vec2(30, 40));
}

// [SECTION] touches

struct TouchEvent {
  int Finger;
  TouchPhase Phase;
  glm::vec2 Position;
};
// Delta is measured from the finger's position in the previous frame, not from the previous event.
struct SeenTouch {
  int Finger;
  TouchPhase Phase;
  glm::vec2 Position;
  glm::vec2 Delta;
};
struct TouchFrame {
  std::vector<TouchEvent> Events;
  std::vector<SeenTouch> After;  // every touch of the frame, in index order
};
struct TouchCase {
  std::string Name;
  std::vector<TouchFrame> Frames;
  // Aggregate rows may leave this out and get true; the last case in the table sets it to false.
  bool MultiTouch = true;
};

// Short aliases for the phases, used in the rows of TouchCases.
constexpr auto B = TouchPhase::Began;
constexpr auto M = TouchPhase::Moved;
constexpr auto S = TouchPhase::Stationary;
constexpr auto E = TouchPhase::Ended;
constexpr auto C = TouchPhase::Canceled;

// Each frame lists the injected events, then the touches expected after it. From {5, 5}, moves to
// {6, 5} and {8, 9} in one frame give one Moved touch with delta {3, 4}. A finger shows one phase
// per frame, so a tap inside one frame reads Began now and Ended in the next, and a finger lifted
// and put back reads Ended first and Began a frame later. A Began that also moves stays Began, at
// the new position with zero delta.
const std::vector<TouchCase>& TouchCases() {
  static const std::vector<TouchCase> cases = {
      {"BeganStationaryMovedEnded",
       {{{{0, B, {5, 5}}}, {{0, B, {5, 5}, {0, 0}}}},
        {{}, {{0, S, {5, 5}, {0, 0}}}},
        {{{0, M, {6, 5}}, {0, M, {8, 9}}}, {{0, M, {8, 9}, {3, 4}}}},
        {{}, {{0, S, {8, 9}, {0, 0}}}},
        {{{0, E, {9, 9}}}, {{0, E, {9, 9}, {1, 0}}}},
        {{}, {}}}},
      {"MoveInTheBeganFrameStaysBegan",
       {{{{0, B, {5, 5}}, {0, M, {7, 5}}}, {{0, B, {7, 5}, {0, 0}}}}, {{}, {{0, S, {7, 5}, {0, 0}}}}}},
      {"TapInsideOneFrameIsBeganThenEnded",
       {{{{0, B, {5, 5}}, {0, E, {5, 5}}}, {{0, B, {5, 5}, {0, 0}}}},
        {{}, {{0, E, {5, 5}, {0, 0}}}},
        {{}, {}}}},
      {"TwoFingersKeepTheirOrder",
       {{{{7, B, {1, 1}}}, {{7, B, {1, 1}, {0, 0}}}},
        {{{3, B, {2, 2}}}, {{7, S, {1, 1}, {0, 0}}, {3, B, {2, 2}, {0, 0}}}},
        {{{7, E, {1, 1}}, {3, M, {4, 2}}}, {{7, E, {1, 1}, {0, 0}}, {3, M, {4, 2}, {2, 0}}}},
        {{}, {{3, S, {4, 2}, {0, 0}}}}}},
      {"CancelIsReportedOnceThenGone",
       {{{{0, B, {5, 5}}}, {{0, B, {5, 5}, {0, 0}}}},
        {{{0, C, {5, 5}}}, {{0, C, {5, 5}, {0, 0}}}},
        {{}, {}}}},
      {"FingerLiftedAndPutBackInOneFrame",
       {{{{0, B, {1, 1}}}, {{0, B, {1, 1}, {0, 0}}}},
        {{{0, E, {1, 1}}, {0, B, {9, 9}}}, {{0, E, {1, 1}, {0, 0}}}},
        {{}, {{0, B, {9, 9}, {0, 0}}}}}},
      {"EventsOfUnknownFingersAreIgnored", {{{{4, M, {1, 1}}, {4, E, {1, 1}}}, {}}}},
      {"WithoutMultiTouchASecondFingerIsIgnoredUntilItLifts",
       {{{{0, B, {1, 1}}, {1, B, {2, 2}}}, {{0, B, {1, 1}, {0, 0}}}},
        {{{1, M, {3, 3}}, {0, E, {1, 1}}}, {{0, E, {1, 1}, {0, 0}}}},
        {{{1, M, {4, 4}}}, {}},
        {{{1, E, {4, 4}}, {2, B, {6, 6}}}, {{2, B, {6, 6}, {0, 0}}}}},
       false},
  };
  return cases;
}

// Lets the phase check compare and print names rather than numbers. The "?" is reached only by a
// value that has no case above.
const char* PhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  return "?";
}

TEST(InputTouches, FrameByFrameTable) {
  for (const TouchCase& c : TouchCases()) {
    Input input;
    // Set before the first event, because the setting decides whether a second finger's Began is
    // taken at all.
    input.SetMultiTouchEnabled(c.MultiTouch);
    for (size_t f = 0; f < c.Frames.size(); ++f) {
      for (const TouchEvent& e : c.Frames[f].Events) input.InjectTouch(e.Finger, e.Phase, e.Position);
      input.BeginFrame();
      SCOPED_TRACE(c.Name + " frame " + std::to_string(f));
      const auto& want = c.Frames[f].After;
      // Must be an ASSERT: the loop below indexes GetTouch by the expected count, so a shorter
      // list has to stop the test first.
      ASSERT_EQ(input.TouchCount(), static_cast<int>(want.size()));
      for (size_t i = 0; i < want.size(); ++i) {
        const engine::Touch t = input.GetTouch(static_cast<int>(i));
        EXPECT_EQ(t.FingerId, want[i].Finger) << "touch " << i;
        EXPECT_STREQ(PhaseName(t.Phase), PhaseName(want[i].Phase)) << "touch " << i;
        // Exact comparison works since the table's coordinates are small whole numbers, which
        // floats hold and subtract without rounding.
        EXPECT_EQ(t.Position, want[i].Position) << "touch " << i;
        EXPECT_EQ(t.DeltaPosition, want[i].Delta) << "touch " << i;
      }
    }
  }
}

// Finger 1 has already been seen as Began, so its cancel shows in the next frame. Finger 2 is
// still queued when ReleaseAll is called, so it needs one frame for Began and another for
// Canceled, and the touch list empties one frame later than it would for finger 1 alone.
TEST(InputTouches, ReleaseAllLetsGoOfButtonsKeysAndCancelsTouches) {
  Input input;
  input.InjectMouseButton(0, true);
  input.InjectKey(KeyCode::Escape, true);
  input.InjectTouch(1, TouchPhase::Began, {1, 1});
  input.BeginFrame();
  input.InjectTouch(2, TouchPhase::Began, {2, 2});
  input.ReleaseAll();
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Canceled);
  // A finger that only began this frame still shows Began once before it is cancelled.
  EXPECT_EQ(input.GetTouch(1).Phase, TouchPhase::Began);
  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).FingerId, 2);
  EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Canceled);
  input.BeginFrame();
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputPlatform, ThisBuildIsADesktopUnlessToldOtherwise) {
  Input input;
  EXPECT_EQ(input.Platform(), engine::PlatformKind::Desktop);
  input.SetPlatform(engine::PlatformKind::Android);
  EXPECT_EQ(input.Platform(), engine::PlatformKind::Android);
}

// [SECTION] through the running frame

class InputFrameTest : public test::RuntimeTest {};

// Writes one string per Update: the frame count, a colon, then the flags that are true, so a frame
// without input still leaves an entry such as "1:".
struct ClickWatcher : engine::Component {
  std::vector<std::string> seen;
  void Update() override {
    Input& in = engine::Runtime::Current().GetInput();
    std::string s = std::to_string(engine::Time::FrameCount()) + ":";
    if (in.GetMouseButtonDown(0)) s += "down";
    if (in.GetMouseButton(0)) s += "held";
    if (in.GetMouseButtonUp(0)) s += "up";
    seen.push_back(s);
  }
};

// The press comes after frame 1 and the release after frame 3. They show up in frames 2 and 4, and
// Down and Up are gone again in the frame that follows each.
TEST_F(InputFrameTest, UpdateSeesEventsInjectedBetweenFramesInTheNextFrameOnly) {
  auto& watcher = engine::NewObject("watcher").AddComponent<ClickWatcher>();
  runtime.RunFrames(1);
  runtime.GetInput().InjectMouseButton(0, true);
  runtime.RunFrames(2);
  runtime.GetInput().InjectMouseButton(0, false);
  runtime.RunFrames(2);
  EXPECT_EQ(watcher.seen, (std::vector<std::string>{"1:", "2:downheld", "3:held", "4:up", "5:"}));
}

}  // namespace
