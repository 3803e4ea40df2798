/*
 * Carries one InputRecording through a run, in a role fixed by the factory that made the object:
 * Record starts an empty one, LoadReplay fills it from a file and refuses what this build cannot
 * repeat. The calls have an order: StartFrom ahead of the first frame, BeforeFrame and AfterFrame
 * around each frame, Done to learn whether to stop, and Finish once at the end. The positions in
 * the recorded events and hashes only move forward, so an object serves a single run.
 */
#include "app/recorded_run.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "engine/runtime/runtime.h"
#include "game/devtools/state_hash.h"
#include "game/persistence/system_clock.h"

namespace app {
namespace {

// Far more than a day's recording takes; a bigger file is not read into memory.
constexpr std::uintmax_t kMaxFileBytes = 1ull << 30;

void Say(const std::string& line) { std::fprintf(stderr, "korvex: %s\n", line.c_str()); }

// The arguments that shape a run and that a replay must repeat: the display, the screen size
// and whether the level starts at once.
std::vector<std::string> ShapingArgs(const Options& o) {
  // Spelled as command-line options so that LoadReplay and RunOptions can read them back through
  // ParseCommandLine. An offscreen 720 by 1280 run that starts at once gives --offscreen --start
  // --size 720x1280.
  std::vector<std::string> args{o.Mode == DisplayMode::Offscreen ? "--offscreen" : "--headless"};
  if (o.StartAtOnce) args.emplace_back("--start");
  args.emplace_back("--size");
  args.push_back(fmt::format("{}x{}", o.Width, o.Height));
  return args;
}

bool ReadFile(const std::filesystem::path& file, std::string& text, std::string& error) {
  std::error_code ec;
  // Asking for the size first yields the system's own message for a missing file, and turns away
  // an oversized one before any of it is read.
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  if (size > kMaxFileBytes) {
    error = "it is larger than a recording can be";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "it cannot be read";
    return false;
  }
  return true;
}

}  // namespace

RecordedRun RecordedRun::Record(const Options& options, uint32_t seed, uint64_t contentHash) {
  RecordedRun run;
  run.file_ = options.RecordFile;
  run.recording_.Build = KORVEX_VERSION;
  run.recording_.ContentHash = contentHash;
  run.recording_.Seed = seed;
  // Sampled once; BeforeFrame derives the clock of every frame from this value, never from the
  // real time again.
  run.recording_.StartClockTicks = game::SystemClock::UtcNow().Ticks();
  run.recording_.Args = ShapingArgs(options);
  return run;
}

std::optional<RecordedRun> RecordedRun::LoadReplay(const Options& options, uint64_t contentHash) {
  const std::string& name = options.ReplayFile;
  std::string text, error;
  if (!ReadFile(name, text, error)) {
    Say(fmt::format("cannot read the recording \"{}\": {}", name, error));
    return std::nullopt;
  }
  engine::RecordingReadResult read = engine::ReadRecording(text);
  if (!read.Recording) {
    Say(fmt::format("the recording \"{}\" cannot be replayed: {}", name, read.Error));
    return std::nullopt;
  }
  const engine::InputRecording& r = *read.Recording;
  if (r.Build != KORVEX_VERSION) {
    Say(fmt::format("the recording \"{}\" was made by another build (korvex {}; this is korvex {})", name, r.Build,
                    KORVEX_VERSION));
    return std::nullopt;
  }
  if (r.ContentHash != contentHash) {
    Say(fmt::format("the recording \"{}\" was made with other content (content {:016x}; this build's is {:016x})",
                    name, r.ContentHash, contentHash));
    return std::nullopt;
  }
  const ParseResult recorded = ParseCommandLine(r.Args);
  // A window run has no fixed step to repeat. Arguments that no longer parse are refused here too,
  // which RunOptions counts on.
  if (!recorded.Parsed || recorded.Parsed->Mode == DisplayMode::Window) {
    Say(fmt::format("the recording \"{}\" cannot be replayed: its run's options are not a fixed-step run's", name));
    return std::nullopt;
  }
  if (recorded.Parsed->Mode != options.Mode) {
    Say(fmt::format("the recording \"{}\" was made {}; replay it so", name,
                    recorded.Parsed->Mode == DisplayMode::Offscreen ? "--offscreen" : "--headless"));
    return std::nullopt;
  }
  RecordedRun run;
  run.file_ = name;
  // This empties the object that r refers to, so r must not be read from here on.
  run.recording_ = std::move(*read.Recording);
  run.replaying_ = true;
  return run;
}

Options RecordedRun::RunOptions(const Options& commandLine) const {
  // Start flag, size and seed come from the recording; everything else stays as given on this
  // command line, including the mode, which LoadReplay has already matched.
  Options run = commandLine;
  const ParseResult recorded = ParseCommandLine(recording_.Args);
  if (!recorded.Parsed) return run;  // LoadReplay refused such a recording
  run.StartAtOnce = recorded.Parsed->StartAtOnce;
  run.Width = recorded.Parsed->Width;
  run.Height = recorded.Parsed->Height;
  run.Seed = recording_.Seed;
  return run;
}

bool RecordedRun::StartFrom(uint64_t storeFingerprint) {
  if (!replaying_) {
    recording_.StartProfile = storeFingerprint;
    return true;
  }
  if (storeFingerprint == recording_.StartProfile) return true;
  Say(fmt::format("the recording \"{}\" started from another profile: this one's save does not hold what that "
                  "one's did (start it on a fresh profile, or a copy of the one it was made on)",
                  file_.string()));
  return false;
}

void RecordedRun::BeforeFrame(engine::Input& input) {
  const int64_t frame = input.FramesBegun();
  constexpr int64_t kTicksPerSecond = 10'000'000;
  // The divisor is the step rate rounded to a whole number, so a step that is not exact in binary
  // adds no drift. With a step of 1/60 s it is 60, and frame 90 lies 15,000,000 ticks, or 1.5 s,
  // after the start.
  const int64_t played = frame * kTicksPerSecond / static_cast<int64_t>(1.0 / engine::Runtime::kFixedStep + 0.5);
  game::SystemClock::SetUtcNowOverride(
      game::DateTime(recording_.StartClockTicks + played, game::DateTimeKind::Utc));
  if (!replaying_) return;
  // Injects every event due by this frame, in recorded order, and leaves nextEvent_ at the first
  // one still to come. This relies on the events being sorted by frame: a later one placed early
  // would hold back those behind it.
  const auto& events = recording_.Events;
  while (nextEvent_ < events.size() && events[nextEvent_].Frame <= frame) input.Inject(events[nextEvent_++].Event);
}

void RecordedRun::AfterFrame(int64_t framesPlayed) {
  if (framesPlayed % engine::InputRecording::kHashInterval != 0) return;
  const uint64_t hash = game::StateHash::Now();
  if (!replaying_) {
    recording_.Hashes.push_back({.Frame = framesPlayed, .Hash = hash});
    return;
  }
  // Once a difference is found nothing more is compared, so divergedAt_ keeps the earliest frame
  // and nextHash_ stays just past the entry that failed.
  if (divergedAt_ || nextHash_ >= recording_.Hashes.size()) return;
  const engine::StateHashAt& expected = recording_.Hashes[nextHash_++];
  // The frame must match as well as the hash, so a recording with an entry missing counts as a
  // difference.
  if (expected.Frame == framesPlayed && expected.Hash == hash) return;
  divergedAt_ = framesPlayed;
  divergedHash_ = hash;
}

bool RecordedRun::Done(int64_t framesPlayed) const {
  // A recording is never done by itself; its caller decides when it ends.
  return replaying_ && (divergedAt_ || framesPlayed >= recording_.Frames);
}

int RecordedRun::Finish(const engine::Input& input, int64_t frames, uint64_t endStore) {
  // The override is global to the game's clock, so it is lifted before either path can return.
  game::SystemClock::SetUtcNowOverride(std::nullopt);
  if (replaying_) return FinishReplay(frames, endStore);
  recording_.Events = input.Recorded();
  recording_.Frames = frames;
  recording_.EndStore = endStore;
  std::ofstream out(file_, std::ios::binary | std::ios::trunc);
  out << engine::WriteRecording(recording_);
  // Closing flushes what is still buffered, so a full disk may only show here; the stream is
  // tested afterwards for that reason.
  out.close();
  if (!out) {
    Say(fmt::format("cannot write the recording \"{}\"", file_.string()));
    return 2;
  }
  return 0;
}

int RecordedRun::FinishReplay(int64_t frames, uint64_t endStore) const {
  const std::string name = file_.string();
  if (divergedAt_) {
    // divergedAt_ is set only after AfterFrame has advanced nextHash_, so the index is at least 0
    // here.
    const engine::StateHashAt& expected = recording_.Hashes[nextHash_ - 1];
    Say(fmt::format("the replay of \"{}\" differs from its recording at frame {} (state hash {:016x}, recorded {:016x})",
                    name, *divergedAt_, divergedHash_, expected.Hash));
    return kDiverged;
  }
  // Catches a replay that stopped between two hashed frames, which the hashes alone would pass.
  if (frames != recording_.Frames) {
    Say(fmt::format("the replay of \"{}\" stopped after frame {}, its recording after frame {}", name, frames,
                    recording_.Frames));
    return kDiverged;
  }
  if (endStore != recording_.EndStore) {
    Say(fmt::format("the replay of \"{}\" ended with other store contents than its recording (store {:016x}, "
                    "recorded {:016x})",
                    name, endStore, recording_.EndStore));
    return kDiverged;
  }
  std::printf("{\"replayed_frames\":%lld,\"state_hashes\":%zu}\n", static_cast<long long>(frames),
              recording_.Hashes.size());
  std::fflush(stdout);
  return 0;
}

}  // namespace app
