// The fuzz entries: each puts the bytes where its reader finds them and reads them as the
// game does.

#include "fuzz_entries.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_recording.h"
#include "engine/services/remote_config_file.h"
#include "engine/store/sqlite_store.h"
#include "game/board/shapes_file.h"
#include "game/content/content_error.h"
#include "game/content/content_file.h"
#include "game/enemies/enemy_cubes_data.h"
#include "game/levels/levels_file.h"
#include "game/util/const.h"
#include "game/util/korvex_constants.h"
#include "scratch_folder.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// [SECTION] content files

// Points the content readers at the scratch folder for one read, and back after it.
class ScratchAssetFolder {
 public:
  ScratchAssetFolder() : previous_(game::ContentFile::AssetFolder()) {
    game::ContentFile::SetAssetFolder(ScratchFolder::Path());
  }
  ~ScratchAssetFolder() { game::ContentFile::SetAssetFolder(previous_); }
  ScratchAssetFolder(const ScratchAssetFolder&) = delete;
  ScratchAssetFolder& operator=(const ScratchAssetFolder&) = delete;

 private:
  fs::path previous_;
};

// A content file is either read whole or refused with a ContentError that names it: any
// other exception would stop the start with a message that names nothing, or crash it.
template <class Load>
void ReadContent(Bytes input, const std::string& relativePath, Load load) {
  const engine::LogCapture quiet;
  const ScratchAssetFolder folder;
  ScratchFolder::Write(relativePath, input);
  try {
    load(relativePath);
  } catch (const game::ContentError& error) {
    FUZZ_EXPECT(error.File() == relativePath);
    FUZZ_EXPECT(!error.Problem().empty());
  }
}

void Levels(Bytes input) {
  ReadContent(input, game::LevelsFile::kContentFile, [](const std::string& path) { game::LevelsFile::Load(path); });
}

void Shapes(Bytes input) {
  ReadContent(input, game::ShapesFile::kContentFile, [](const std::string& path) { game::ShapesFile::Load(path); });
}

void Constants(Bytes input) {
  ReadContent(input, game::Const::kContentFile, [](const std::string& path) { game::Const::Load(path); });
}

void EnemyKinds(Bytes input) {
  ReadContent(input, game::EnemyCubesData::kContentFile,
              [](const std::string& path) { game::EnemyCubesData::Load(path); });
}

void Links(Bytes input) {
  ReadContent(input, game::KorvexConstants::kContentFile,
              [](const std::string& path) { game::KorvexConstants::Load(path); });
}

// [SECTION] the profile folder's files

// The remote configuration never stops the game: every lookup answers a value or the default.
void RemoteConfig(Bytes input) {
  const engine::LogCapture quiet;
  const fs::path file = ScratchFolder::Write("profile/remote_config.json", input);
  engine::RemoteConfigFile config(file);
  for (const char* key : {"key", "text", "number", "fraction"}) {
    (void)config.GetString(key, "default");
    (void)config.GetInt(key, 1);
    const float value = config.GetFloat(key, 1.0f);
    FUZZ_EXPECT(std::isfinite(value));
  }
}

// Whatever the file holds, the store opens; and when it says it keeps writes, they are there
// when the next run opens the file.
void Store(Bytes input) {
  const engine::LogCapture quiet;
  std::error_code ignored;
  fs::remove_all(ScratchFolder::Path() / "store", ignored);
  const fs::path file = ScratchFolder::Write("store/korvex.db", input);
  bool persistent = false;
  {
    const std::unique_ptr<engine::SqliteStore> store = engine::SqliteStore::Open(file);
    (void)store->GetInt("level_total");
    (void)store->GetString("currency_main");
    (void)store->GetFloat("DifficultyLevel");
    store->SetInt("level_total", 7);
    store->SetString("currency_main", "42");
    store->SetFloat("DifficultyLevel", 2.5f);
    store->DeleteKey("TutorialEnabled");
    persistent = store->Persistent();
  }
  const std::unique_ptr<engine::SqliteStore> again = engine::SqliteStore::Open(file);
  if (!persistent) return;
  FUZZ_EXPECT(again->Persistent());
  FUZZ_EXPECT(again->GetInt("level_total", -1) == 7);
  FUZZ_EXPECT(again->GetString("currency_main") == "42");
  FUZZ_EXPECT(again->GetFloat("DifficultyLevel") == 2.5f);
  FUZZ_EXPECT(!again->HasKey("TutorialEnabled"));
}

// [SECTION] the command line

// The arguments are the input split at zero bytes, which no argument can hold. A refusal is
// one line; what is accepted is in range.
void CommandLine(Bytes input) {
  std::vector<std::string> args(1);
  for (const uint8_t byte : input) {
    if (byte == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(byte);
    }
  }
  if (input.empty()) args.clear();
  const app::ParseResult result = app::ParseCommandLine(args);
  if (!result.Parsed) {
    FUZZ_EXPECT(!result.Error.empty());
    FUZZ_EXPECT(result.Error.find('\n') == std::string::npos);
    return;
  }
  const app::Options& options = *result.Parsed;
  FUZZ_EXPECT(options.Width >= 16 && options.Width <= 8192);
  FUZZ_EXPECT(options.Height >= 16 && options.Height <= 8192);
  FUZZ_EXPECT(!options.Seconds || (std::isfinite(*options.Seconds) && *options.Seconds >= 0));
  FUZZ_EXPECT(!options.LevelInfo || *options.LevelInfo >= 0);
  FUZZ_EXPECT(options.ScreenshotFile.empty() || options.Mode == app::DisplayMode::Offscreen);
}

// [SECTION] the replay reader

// A recording is read whole or refused with one line that names its line. One that is read
// writes back to text that reads as the same recording, its arguments go through the command
// line's parser as a replay's do, and its events feed an Input frame by frame as a replay
// feeds them.
void Replay(Bytes input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const engine::RecordingReadResult read = engine::ReadRecording(text);
  if (!read.Recording) {
    FUZZ_EXPECT(read.Error.rfind("line ", 0) == 0);
    FUZZ_EXPECT(read.Error.find('\n') == std::string::npos);
    return;
  }
  const engine::InputRecording& recording = *read.Recording;
  const engine::RecordingReadResult again = engine::ReadRecording(engine::WriteRecording(recording));
  FUZZ_EXPECT(again.Recording && *again.Recording == recording);
  (void)app::ParseCommandLine(recording.Args);
  engine::Input replayed;
  int64_t frame = 0;
  for (const engine::RecordedInputEvent& event : recording.Events) {
    // Frames without events are skipped: a fuzzed frame number may lie far ahead.
    if (event.Frame > frame) {
      replayed.BeginFrame();
      frame = event.Frame;
    }
    replayed.Inject(event.Event);
  }
  replayed.BeginFrame();
}

constexpr FuzzEntry kEntries[] = {
    {"levels", Levels},
    {"shapes", Shapes},
    {"constants", Constants},
    {"enemy_kinds", EnemyKinds},
    {"links", Links},
    {"remote_config", RemoteConfig},
    {"store", Store},
    {"command_line", CommandLine},
    {"replay", Replay},
};

}  // namespace

std::span<const FuzzEntry> Entries() { return kEntries; }

const FuzzEntry* FindEntry(std::string_view name) {
  for (const FuzzEntry& entry : kEntries)
    if (entry.Name == name) return &entry;
  return nullptr;
}

void Broken(const char* promise, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, promise);
  std::abort();
}

}  // namespace fuzz
