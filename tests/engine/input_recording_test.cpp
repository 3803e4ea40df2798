// The recording of a run: Input stamps every event it queues with the frame that applies it,
// the text form reads back as it was written, and a file that is cut short or wrong anywhere
// gives one clear error naming its line, never a crash.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_recording.h"

namespace {

using engine::InputEvent;
using engine::InputEventKind;
using engine::InputRecording;
using engine::TouchPhase;

// Builds one filled-in recording, turns it into text and reads it back, then damages that text in
// chosen ways and checks what the reader answers. Sample supplies the recording for the round
// trip, for the prefixes and for the table of bad edits, so those edits depend on its exact values
// and on the order of its lines. The last two tests leave the text alone: they drive an Input
// directly, compare the events it kept with the frames they belong to, and feed them into a second
// Input to get the same frames again.
InputRecording Sample() {
  InputRecording r;
  r.Build = "0.1.0";
  r.ContentHash = 0xc092017e6ba418a0ull;
  r.Seed = 4294967295u;
  r.StartProfile = 0xcbf29ce484222325ull;
  r.StartClockTicks = 639337809510533421;
  r.Args = {"--headless", "--start", "--size", "540x960"};
  r.Events = {
      {.Frame = 0, .Event = {.Kind = InputEventKind::MouseMove, .Position = {270.1f, 0.3f}}},
      {.Frame = 0, .Event = {.Kind = InputEventKind::MouseButton, .Code = 0, .Down = true}},
      {.Frame = 5, .Event = {.Kind = InputEventKind::Touch, .Code = 3, .Phase = TouchPhase::Canceled,
                             .Position = {-1.5e-7f, 1e20f}}},
      {.Frame = 5, .Event = {.Kind = InputEventKind::Key, .Code = 20, .Down = true}},
      {.Frame = 119, .Event = {.Kind = InputEventKind::ReleaseAll}},
  };
  // Three fields have to agree: the last event is at frame 119, below the 120 frames counted here,
  // and one state hash per 60 frames gives exactly the two that follow. Change one and the others
  // must follow, or the reader refuses the unedited sample too.
  r.Frames = 120;
  r.Hashes = {{.Frame = 60, .Hash = 1}, {.Frame = 120, .Hash = 0xffffffffffffffffull}};
  r.EndStore = 0x0123456789abcdefull;
  return r;
}

TEST(InputRecording, ReadsBackWhatWasWritten) {
  const InputRecording written = Sample();
  const engine::RecordingReadResult read = engine::ReadRecording(engine::WriteRecording(written));
  ASSERT_TRUE(read.Recording) << read.Error;
  EXPECT_EQ(*read.Recording, written) << "floats, hashes and the largest seed survive the text";

  // The shortest valid form: no arguments, events or hashes. Frames drops to 59 because a run of
  // 60 would owe its first state hash.
  InputRecording empty = Sample();
  empty.Args.clear();
  empty.Events.clear();
  empty.Hashes.clear();
  empty.Frames = 59;
  const engine::RecordingReadResult readEmpty = engine::ReadRecording(engine::WriteRecording(empty));
  ASSERT_TRUE(readEmpty.Recording) << readEmpty.Error;
  EXPECT_EQ(*readEmpty.Recording, empty);
}

TEST(InputRecording, EveryCutShortFileIsAnErrorWithItsLine) {
  const std::string text = engine::WriteRecording(Sample());
  // Every prefix that ends before the closing line, cut at a line's end or inside one.
  for (size_t length = 0; length + 4 < text.size(); ++length) {
    // The bound stops before the four characters of the closing "end" and its newline, so the
    // longest prefix also lacks the newline in front of them. Length 0, an empty text, is tried as
    // well.
    const engine::RecordingReadResult read = engine::ReadRecording(std::string_view(text).substr(0, length));
    EXPECT_FALSE(read.Recording) << "cut at " << length;
    // rfind with position 0 can match only at the very start, so this is a starts-with check on
    // the message.
    EXPECT_EQ(read.Error.rfind("line ", 0), 0u) << "cut at " << length << ": " << read.Error;
  }
}

// One edit to the sample's text and the words its error must contain. The edit hits the first
// match of From, so From has to be specific enough to land on the intended line.
struct BadCase {
  const char* Name;
  std::string From;  // a line of the sample, or part of one
  std::string To;
  std::string Error;  // what the message says
};
// GoogleTest picks this up by argument lookup and prints the case name instead of the struct's raw
// bytes.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.Name; }

class BadRecording : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadRecording, IsRefusedWithItsLineAndProblem) {
  std::string text = engine::WriteRecording(Sample());
  const size_t at = text.find(GetParam().From);
  // A From that no longer occurs, say after a change to Sample or to the text format, stops the
  // case here, before replace is called with npos.
  ASSERT_NE(at, std::string::npos) << GetParam().From;
  text.replace(at, GetParam().From.size(), GetParam().To);
  const engine::RecordingReadResult read = engine::ReadRecording(text);
  EXPECT_FALSE(read.Recording);
  // Looks for a part of the message, so a row may leave out the line number or the end of the
  // sentence.
  EXPECT_NE(read.Error.find(GetParam().Error), std::string::npos) << read.Error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecording,
    ::testing::Values(
        BadCase{"NotARecording", "korvex-recording 1", "PK\x03\x04", "line 1: not a korvex recording"},
        BadCase{"AnotherVersion", "korvex-recording 1", "korvex-recording 2", "format version 2"},
        BadCase{"ShortContentHash", "content c092017e6ba418a0", "content c092017e", "line 3: the content hash"},
        BadCase{"SeedPastItsRange", "seed 4294967295", "seed 4294967296", "line 4: the seed"},
        BadCase{"NegativeClock", "clock 6", "clock -6", "line 6: the clock"},
        BadCase{"ControlCharacterInAnArgument", "arg --start", "arg --st\x1b[2Jart", "line 8: the argument"},
        BadCase{"NegativeEventCount", "events 5", "events -5", "line 11: the event count"},
        BadCase{"HugeEventCount", "events 5", "events 99999999999", "the event count is not 0 to"},
        BadCase{"FewerEventsThanCounted", "events 5", "events 6", "line 17: an event is"},
        BadCase{"UnknownEventKind", "0 button 0 1", "0 wheel 0 1", "line 13: the event's kind"},
        BadCase{"TouchPhaseOutOfRange", "canceled", "hovering", "line 14: the event's phase"},
        BadCase{"DownIsTwo", "0 button 0 1", "0 button 0 2", "line 13: the event's down"},
        BadCase{"NotANumberPosition", "270.1 0.3", "nan 0.3", "line 12: the event's position"},
        BadCase{"MissingField", "270.1 0.3", "270.1", "line 12: an event is"},
        BadCase{"EventsOutOfOrder", "119 release-all", "4 release-all", "line 16: the events are out of frame order"},
        BadCase{"EventAfterTheLastFrame", "frames 120", "frames 118", "line 17: an event comes after the last frame"},
        BadCase{"MoreHashesThanFramesAllow", "frames 120", "frames 119", "line 18: the hash count"},
        BadCase{"HashAtTheWrongFrame", "\n60 ", "\n61 ", "line 19: the state hash should be after frame 60"},
        BadCase{"HashNotHex", "0000000000000001", "000000000000000g", "line 19: a state hash is"},
        BadCase{"TextAfterTheEnd", "\nend\n", "\nend\nmore\n", "line 23: text after the end"}),
    [](const ::testing::TestParamInfo<BadCase>& param) { return std::string(param.param.Name); });

// An event's frame is the number of BeginFrame calls made before it was queued: none gives 0, one
// gives 1, and the touch after three calls gets 3 although no further frame begins.
TEST(InputRecorder, StampsEachQueuedEventWithTheFrameThatAppliesIt) {
  engine::Input input;
  input.InjectMouseMove({1, 2});  // before recording starts: not kept
  input.StartRecording();
  input.InjectMouseButton(0, true);
  input.InjectMouseButton(7, true);  // no such button: dropped, so not recorded
  input.BeginFrame();
  input.InjectKey(engine::KeyCode::T, true);
  input.BeginFrame();
  input.BeginFrame();
  input.InjectTouch(2, TouchPhase::Began, {5, 6});
  // Kept as a single ReleaseAll event, not as one release for each thing that was down.
  input.ReleaseAll();
  const std::vector<engine::RecordedInputEvent> expected = {
      {.Frame = 0, .Event = {.Kind = InputEventKind::MouseButton, .Code = 0, .Down = true}},
      {.Frame = 1, .Event = {.Kind = InputEventKind::Key, .Code = static_cast<int>(engine::KeyCode::T), .Down = true}},
      {.Frame = 3, .Event = {.Kind = InputEventKind::Touch, .Code = 2, .Phase = TouchPhase::Began, .Position = {5, 6}}},
      {.Frame = 3, .Event = {.Kind = InputEventKind::ReleaseAll}},
  };
  EXPECT_EQ(input.Recorded(), expected);
  EXPECT_EQ(input.FramesBegun(), 3);
}

// A replay feeds the recorded events back through Inject before their frames: every frame
// then reads as it did, touches held back a frame included.
TEST(InputRecorder, EventsFedBackBeforeTheirFramesGiveTheSameFrames) {
  engine::Input original;
  original.StartRecording();
  struct Seen {
    bool Down, Held;
    int Touches;
    glm::vec2 Mouse;
    bool operator==(const Seen&) const = default;
  };
  auto look = [](const engine::Input& in) {
    return Seen{in.GetMouseButtonDown(0), in.GetMouseButton(0), in.TouchCount(), in.MousePosition()};
  };
  std::vector<Seen> first;
  for (int frame = 0; frame < 6; ++frame) {
    if (frame == 1) {
      original.InjectMouseMove({10, 20});
      original.InjectMouseButton(0, true);
      original.InjectTouch(1, TouchPhase::Began, {3, 3});
      // Both touch events carry frame 1 in the recording. The replayed Input has to hold the end
      // back by itself, as the original did, which is why TouchCount is part of Seen.
      original.InjectTouch(1, TouchPhase::Ended, {3, 3});  // applied a frame later
    }
    if (frame == 4) original.InjectMouseButton(0, false);
    original.BeginFrame();
    first.push_back(look(original));
  }
  engine::Input replayed;
  std::vector<Seen> second;
  size_t next = 0;
  for (int64_t frame = 0; frame < 6; ++frame) {
    // Feeds everything stamped with this frame before BeginFrame, in recorded order. Feeding after
    // it would make each event show one frame late.
    while (next < original.Recorded().size() && original.Recorded()[next].Frame == frame)
      replayed.Inject(original.Recorded()[next++].Event);
    replayed.BeginFrame();
    second.push_back(look(replayed));
  }
  EXPECT_EQ(second, first);
}

}  // namespace
