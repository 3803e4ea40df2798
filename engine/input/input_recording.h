#pragma once
// InputRecording: a run of the game as a replay needs it: what build and content made it, the
// seed and the profile it started from, the command-line arguments that shaped it, every input
// event with the frame that applied it, and the state hashes the run passed through (one every
// kHashInterval frames, and the store's contents at the end).
//
// On disk it is text, one item a line, so that a recording can be read and compared by eye:
//   korvex-recording 1
//   build 0.1.0
//   content 00c0ffee00c0ffee        hash of the content files, 16 hex digits
//   seed 7
//   start-profile 0123456789abcdef  hash of the store's contents as the run started
//   clock 639000000000000000        wall clock at the start, in 100 ns ticks
//   arg --start                     one line per argument, in order
//   events 2
//   12 move 0 0 began 270.5 480     frame kind code down phase x y
//   13 button 0 1 began 270.5 480
//   frames 600
//   hashes 10
//   60 0123456789abcdef             after frame 60, 16 hex digits
//   end-store 0123456789abcdef
//   end
// ReadRecording checks every line (counts, ranges, order, limits) and names the first line it
// cannot use; it never trusts a count to size memory.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

struct StateHashAt {
  int64_t Frame = 0;  // frames played when it was taken
  uint64_t Hash = 0;
  bool operator==(const StateHashAt&) const = default;
};

struct InputRecording {
  static constexpr std::string_view kMagic = "korvex-recording";
  static constexpr int kVersion = 1;
  static constexpr int64_t kHashInterval = 60;
  // Bounds a reader holds a file to: a day of play at 60 frames a second, and far more events
  // than a day of frantic play gives.
  static constexpr int64_t kMaxFrames = 24LL * 3600 * 60;
  static constexpr int64_t kMaxEvents = 20'000'000;
  static constexpr size_t kMaxArgs = 64;
  static constexpr size_t kMaxTextLength = 256;

  std::string Build;
  uint64_t ContentHash = 0;
  uint32_t Seed = 0;
  uint64_t StartProfile = 0;
  int64_t StartClockTicks = 0;
  std::vector<std::string> Args;
  std::vector<RecordedInputEvent> Events;  // in frame order
  int64_t Frames = 0;
  std::vector<StateHashAt> Hashes;  // in frame order
  uint64_t EndStore = 0;

  bool operator==(const InputRecording&) const = default;
};

std::string WriteRecording(const InputRecording& recording);

struct RecordingReadResult {
  std::optional<InputRecording> Recording;
  std::string Error;  // "line 12: ..." when Recording is empty
};
RecordingReadResult ReadRecording(std::string_view text);

}  // namespace engine
