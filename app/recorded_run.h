#pragma once
// RecordedRun: --record and --replay. Recording, it keeps every input event the run's Input
// queued, a state hash after every 60th frame and the store's fingerprints at the start and the
// end, and writes them to the file when the run ends. Replaying, it feeds the recorded events
// back through Input::Inject just before the frame that applied them, compares the state hash
// after every 60th frame, and stops at the first frame that differs.
//
// Either way it pins the game's wall clock to the recorded start plus the game time played,
// so that dates the game reads (its timers, daily things) are the same on both runs.
//
// Only fixed-step runs record and replay (headless and offscreen): a window steps the real time
// each frame took and takes events from the person at the screen.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "engine/input/input.h"
#include "engine/input/input_recording.h"

namespace app {

class RecordedRun {
 public:
  // Exit statuses of a replay: it could not be replayed here, or it played differently.
  static constexpr int kCannotReplay = 2;
  static constexpr int kDiverged = 1;

  // A new recording of a run with these options; the seed is the run's.
  static RecordedRun Record(const Options& options, uint32_t seed, uint64_t contentHash);
  // The recording in options.ReplayFile, checked against this build and its content. Empty,
  // after one line on standard error, when it cannot be replayed here.
  static std::optional<RecordedRun> LoadReplay(const Options& options, uint64_t contentHash);

  bool Replaying() const { return replaying_; }
  uint32_t Seed() const { return recording_.Seed; }
  // Replay: the options the recording was made with, over this command line's own.
  Options RunOptions(const Options& commandLine) const;

  // The profile as the run starts. Replay: false, after one line, when it differs from the
  // recording's.
  bool StartFrom(uint64_t storeFingerprint);
  // Before each frame: the clock, and on replay this frame's events.
  void BeforeFrame(engine::Input& input);
  // After each frame: the state hash of every 60th.
  void AfterFrame(int64_t framesPlayed);
  // Replay: every recorded frame has run, or the run diverged.
  bool Done(int64_t framesPlayed) const;
  // The run ended after `frames` with the store at endStore: writes the recording, or checks
  // the replay's end. Returns the exit status (0, or a line on standard error and its status).
  int Finish(const engine::Input& input, int64_t frames, uint64_t endStore);

 private:
  RecordedRun() = default;
  int FinishReplay(int64_t frames, uint64_t endStore) const;

  engine::InputRecording recording_;
  std::filesystem::path file_;
  bool replaying_ = false;
  size_t nextEvent_ = 0;
  size_t nextHash_ = 0;
  std::optional<int64_t> divergedAt_;
  uint64_t divergedHash_ = 0;
};

}  // namespace app
