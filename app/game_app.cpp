#include "app/game_app.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include <sys/wait.h>
#include <unistd.h>

#include "app/content_fingerprint.h"
#include "app/recorded_run.h"
#include "app/store_fingerprint.h"
#include "engine/audio/audio_clip_registry.h"
#include "engine/audio/null_audio_output.h"
#include "engine/backend/null/null_platform.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scene_api.h"
#include "engine/services/services.h"
#include "engine/services/services_driver.h"
#include "engine/store/sqlite_store.h"
#include "game/content/content_error.h"
#include "game/devtools/balance_report.h"
#include "game/devtools/bot_player.h"
#include "game/dialogs/new_feature_dialog.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/quick_start.h"
#include "game/persistence/write_log_store.h"
#include "game/units/units_mgr.h"
#include "game/scenes/game_scenes.h"
#if KORVEX_HAS_SDL
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_haptics.h"
#include "engine/backend/sdl/sdl_platform.h"
#endif

namespace app {
namespace {

volatile std::sig_atomic_t gStop = 0;
// The bot's own seed when --seed is not given, so that two runs of the bot play alike.
constexpr uint32_t kDefaultBotSeed = 1;
void OnSignal(int) { gStop = 1; }

// The size the game renders at before any scene asks for another: the backend's target, or
// --size where nothing is drawn.
void ReportScreenSize([[maybe_unused]] engine::Runtime& runtime, const Options& options) {
#if KORVEX_HAS_SDL
  if (auto* sdl = dynamic_cast<engine::SdlPlatform*>(&runtime.GetPlatform())) {
    engine::Screen::ReportSize(sdl->TargetWidth(), sdl->TargetHeight());
    return;
  }
#endif
  engine::Screen::ReportSize(options.Width, options.Height);
}

// The backend for the display mode: nothing for headless, SDL for a window or offscreen.
// Null with the reason in error when the display cannot be had.
std::unique_ptr<engine::Platform> MakePlatform(const Options& options, std::string& error) {
  if (options.Mode == DisplayMode::Headless) return std::make_unique<engine::NullPlatform>();
#if KORVEX_HAS_SDL
  engine::SdlPlatformSettings settings;
  settings.Display = options.Mode == DisplayMode::Offscreen ? engine::SdlDisplay::Offscreen : engine::SdlDisplay::Window;
  settings.Width = options.Width;
  settings.Height = options.Height;
  settings.AssetDir = KORVEX_DEFAULT_ASSET_DIR;
  return engine::SdlPlatform::Create(settings, error);
#else
  error = "this build has no window backend; run with --headless";
  return nullptr;
#endif
}

// Finds out before playing whether the screenshot can be written, so that a wrong path costs
// no waiting. Leaves an existing file as it is and removes the probe of a new one.
std::string ProbeWritable(const std::string& path) {
  std::error_code ec;
  const bool existed = std::filesystem::exists(path, ec);
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return std::strerror(errno);
  std::fclose(f);
  if (!existed) std::filesystem::remove(path, ec);
  return {};
}

// The game's sound: every clip of the asset folder, listed with the templates, played through
// the sound card when there is a window or picture, recorded and silent when headless. The
// runtime closes the audio before the platform, so SDL's mixer is gone before SDL's video.
void InstallAudio(engine::Runtime& runtime) {
  engine::AudioClipRegistry clips;
  clips.LoadAll(KORVEX_DEFAULT_ASSET_DIR);
  clips.AddFoldersTo(runtime.GetTemplates());
#if KORVEX_HAS_SDL
  if (auto* sdl = dynamic_cast<engine::SdlPlatform*>(&runtime.GetPlatform())) {
    runtime.SetAudio(engine::OpenAudioOutput(clips));
    // Focus lost or minimised: the sound holds with game time.
    sdl->SetPauseListener([&runtime](bool paused) { runtime.GetAudio().SetPaused(paused); });
    return;
  }
#endif
  runtime.SetAudio(std::make_unique<engine::NullAudioOutput>(std::move(clips)));
}

// One JSON line on standard output: what the bot's run played.
void PrintBotTally() {
  const game::BotPlayer* bot = engine::FindObjectOfType<game::BotPlayer>(true);
  const game::BotPlayer::Tally tally = bot ? bot->Counts() : game::BotPlayer::Tally{};
  std::printf("{\"turns\":%d,\"drops\":%d,\"failed_drops\":%d,\"units_launched\":%lld,\"coins_earned\":%lld}\n",
              tally.TurnsPlayed, tally.Drops, tally.FailedDrops, static_cast<long long>(game::UnitsMgr::UnitsLaunched),
              static_cast<long long>(game::GMgr::MoneyEarnedThisRound()));
  std::fflush(stdout);
}

// One JSON line on standard output per level the bot ended.
void PrintLevelReport(const game::BotPlayer::LevelReport& report) {
  std::printf(
      "{\"level\":%d,\"won\":%s,\"turns\":%d,\"coins_earned\":%lld,\"coins_paid\":%lld,\"coins_spent\":%lld,"
      "\"difficulty_after\":%.1f,\"game_seconds\":%.2f,\"revives\":%d}\n",
      report.Level, report.Won ? "true" : "false", report.Turns, static_cast<long long>(report.CoinsEarned),
      static_cast<long long>(report.CoinsPaid), static_cast<long long>(report.CoinsSpent),
      static_cast<double>(report.DifficultyAfter),
      static_cast<double>(report.Seconds), report.Revives);
  std::fflush(stdout);
}

// The profile's store, with the soak test's log of committed writes when --write-log names one.
// Null, after a line on standard error, when that log cannot be opened.
std::unique_ptr<engine::KeyValueStore> OpenStore(const std::filesystem::path& file, const Options& options) {
  std::unique_ptr<engine::SqliteStore> store = engine::SqliteStore::Open(file);
  if (options.WriteLogFile.empty()) return store;
  std::string error;
  auto logged =
      game::WriteLogStore::Open(std::move(store), options.WriteLogFile, game::WriteLogStore::SoakKeys(), error);
  if (!logged)
    std::fprintf(stderr, "korvex: cannot write the write log \"%s\": %s\n", options.WriteLogFile.c_str(),
                 error.c_str());
  return logged;
}

int WriteScreenshot([[maybe_unused]] engine::Runtime& runtime, const std::string& path) {
#if KORVEX_HAS_SDL
  if (auto* sdl = dynamic_cast<engine::SdlPlatform*>(&runtime.GetPlatform())) {
    const std::string error = sdl->SaveScreenshot(path);
    if (error.empty()) return 0;
    std::fprintf(stderr, "korvex: cannot write screenshot \"%s\": %s\n", path.c_str(), error.c_str());
    return 2;
  }
#endif
  std::fprintf(stderr, "korvex: cannot write screenshot \"%s\": nothing is rendered in this mode\n", path.c_str());
  return 2;
}

using LevelSink = std::function<void(const game::BotPlayer::LevelReport&)>;

// The store file's fingerprint for a recording; empty, after one line, when it cannot be read.
std::optional<uint64_t> ProfileFingerprint(const std::filesystem::path& file) {
  std::string error;
  const std::optional<uint64_t> fingerprint = StoreFingerprint(file, error);
  if (!fingerprint) std::fprintf(stderr, "korvex: cannot read the save \"%s\": %s\n", file.c_str(), error.c_str());
  return fingerprint;
}

// --record or --replay: the recording of this run, or the one it replays. Empty without
// either; sets failed (after one line) when the run cannot go ahead.
std::optional<RecordedRun> OpenRecordedRun(Options& options, bool& failed) {
  failed = false;
  if (options.RecordFile.empty() && options.ReplayFile.empty()) return std::nullopt;
  const uint64_t content = ContentFingerprint(KORVEX_DEFAULT_ASSET_DIR);
  if (!options.ReplayFile.empty()) {
    std::optional<RecordedRun> replay = RecordedRun::LoadReplay(options, content);
    failed = !replay;
    if (replay) options = replay->RunOptions(options);
    return replay;
  }
  if (const std::string error = ProbeWritable(options.RecordFile); !error.empty()) {
    std::fprintf(stderr, "korvex: cannot write the recording \"%s\": %s\n", options.RecordFile.c_str(), error.c_str());
    failed = true;
    return std::nullopt;
  }
  // A recording always has a seed, so that its generated levels can be made again.
  if (!options.Seed) options.Seed = std::random_device{}();
  return RecordedRun::Record(options, *options.Seed, content);
}

// The game's loop at the fixed step for a recorded or replayed run, with the recording's
// hooks around each frame; otherwise as Runtime::RunUntilQuit.
long RunRecorded(engine::Runtime& runtime, RecordedRun& run, std::optional<double> maxSeconds,
                 const std::function<bool()>& stop) {
  constexpr double kSlack = 1e-9;
  long frames = 0;
  while (!runtime.QuitRequested() && !stop() && !run.Done(frames) &&
         (!maxSeconds || static_cast<double>(frames) * engine::Runtime::kFixedStep + kSlack < *maxSeconds)) {
    run.BeforeFrame(runtime.GetInput());
    runtime.Frame(engine::Runtime::kFixedStep);
    ++frames;
    run.AfterFrame(frames);
  }
  return frames;
}

// One game on one profile, from the first scene until the run ends. With --levels every level
// the bot ends goes to onLevel.
int PlayGame(const Options& commandLine, const LevelSink& onLevel) {
  Options options = commandLine;
  bool recordingFailed = false;
  std::optional<RecordedRun> recorded = OpenRecordedRun(options, recordingFailed);
  if (recordingFailed) return 2;
  const std::filesystem::path profile = options.ProfileDir.empty() ? DefaultProfileDir() : options.ProfileDir;
  std::error_code ec;
  std::filesystem::create_directories(profile, ec);
  if (ec) {
    std::fprintf(stderr, "korvex: cannot use profile folder \"%s\": %s\n", profile.c_str(), ec.message().c_str());
    return 2;
  }
  if (!options.ScreenshotFile.empty()) {
    if (const std::string error = ProbeWritable(options.ScreenshotFile); !error.empty()) {
      std::fprintf(stderr, "korvex: cannot write screenshot \"%s\": %s\n", options.ScreenshotFile.c_str(), error.c_str());
      return 2;
    }
  }
  // Before the backend starts: one that applies resolutions itself claims them as it starts.
  engine::Screen::Reset();
  std::string platformError;
  std::unique_ptr<engine::Platform> platform = MakePlatform(options, platformError);
  if (!platform) {
    std::fprintf(stderr, "korvex: %s\n", platformError.c_str());
    return 2;
  }

  const std::filesystem::path storeFile = profile / "korvex.db";
  std::unique_ptr<engine::KeyValueStore> store = OpenStore(storeFile, options);
  if (!store) return 2;
  if (recorded) {
    const std::optional<uint64_t> start = ProfileFingerprint(storeFile);
    if (!start || !recorded->StartFrom(*start)) return RecordedRun::kCannotReplay;
  }
  engine::Runtime runtime(std::move(platform));
  runtime.SetStore(std::move(store));
  ReportScreenSize(runtime, options);
  InstallAudio(runtime);
  engine::LocalPublisherSettings publisher;
  publisher.ProfileDir = profile;
  engine::Services::InstallLocal(std::move(publisher));
#if KORVEX_HAS_SDL
  // A window is played by a person, who may hold a game controller: it rumbles with the game.
  if (options.Mode == DisplayMode::Window) engine::Services::SetHaptics(engine::OpenSdlHaptics());
#endif
  engine::ServicesDriver::Ensure(runtime.GetWorld());
  try {
    // A seeded run's generated levels reseed from the seed, so the whole run repeats.
    game::RegisterGameScenes(runtime, options.Seed);
  } catch (const game::ContentError& error) {
    std::fprintf(stderr, "korvex: %s\n", error.what());
    return 2;
  }
  if (options.Seed) engine::Random::InitState(static_cast<int32_t>(*options.Seed));
  // A window opens on the start menu. --start starts the level at once, as the menu's start
  // control does; without it the bot presses that control itself.
  if (options.StartAtOnce) {
    runtime.GetScenes().SceneLoaded.Add(nullptr, "quick-start", [](const std::string& scene) {
      if (scene == game::kMainSceneName) engine::NewObject("QuickStart").AddComponent<game::QuickStart>();
    });
  }
  // Made anew with every game scene; held here to count the levels it ended. A replay has no
  // bot: its recording holds what the bot did.
  engine::Ref<game::BotPlayer> bot;
  if (options.Bot) {
    const uint32_t seed = options.Seed.value_or(kDefaultBotSeed);
    const bool perLevel = options.Levels.has_value();
    runtime.GetScenes().SceneLoaded.Add(nullptr, "bot", [seed, perLevel, &bot, &onLevel](const std::string& scene) {
      if (scene != game::kMainSceneName) return;
      game::BotPlayer& player = engine::NewObject("BotPlayer").AddComponent<game::BotPlayer>();
      player.Seed(seed);
      if (perLevel) player.OnLevelEnded = onLevel;
      bot = &player;
    });
  }
  if (recorded && !recorded->Replaying()) runtime.GetInput().StartRecording();
  runtime.GetScenes().LoadSceneNow(game::kFirstSceneName, runtime.GetWorld());

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // A window plays in real time; headless and offscreen runs step a fixed 1/60 s per frame.
  const std::optional<int> levels = options.Levels;
  auto levelsDone = [&bot, levels] { return levels && bot && bot->LevelsEnded() >= *levels; };
  auto stop = [&] { return gStop != 0 || levelsDone(); };
  const long frames = recorded ? RunRecorded(runtime, *recorded, options.Seconds, stop)
                               : runtime.RunUntilQuit(options.Seconds, stop);
  if (recorded) {
    const std::optional<uint64_t> end = ProfileFingerprint(storeFile);
    if (!end) return 2;
    if (const int status = recorded->Finish(runtime.GetInput(), frames, *end); status != 0) return status;
  }
  if (options.Bot && !levels) PrintBotTally();
  if (levels && !levelsDone()) {
    std::fprintf(stderr, "korvex: the bot ended %d of %d levels before the run stopped\n",
                 bot ? bot->LevelsEnded() : 0, *levels);
    return 1;
  }
  if (!options.ScreenshotFile.empty()) {
    if (frames == 0) runtime.Frame(engine::Runtime::kFixedStep);  // a picture needs one frame drawn
    return WriteScreenshot(runtime, options.ScreenshotFile);
  }
  return 0;
}

std::vector<int32_t> FeatureLevels() {
  std::vector<int32_t> levels;
  for (const auto& [feature, level] : game::NewFeatureDialog::REQUIRED_LEVELS) levels.push_back(level);
  return levels;
}

game::BalanceReport::Row RowOf(const game::BotPlayer::LevelReport& level, uint32_t seed) {
  return {.Level = level.Level,
          .Seed = seed,
          .Won = level.Won,
          .Turns = level.Turns,
          .EnemyCubes = level.EnemyCubes,
          .CoinsEarned = level.CoinsEarned,
          .CoinsPaid = level.CoinsPaid,
          .DifficultyBefore = level.DifficultyBefore,
          .DifficultyAfter = level.DifficultyAfter,
          .Seconds = level.Seconds};
}

// One seed of a balance run, in a child process: the game keeps statics (counters, flags,
// level state) that outlive a runtime, so a second game in the same process would not start
// as a fresh one does. A child forked before any game ran starts from the pristine state. It
// writes its rows to its profile folder and exits with the game's status.
int PlaySeedInChild(const Options& run, const std::filesystem::path& rowsFile) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    std::fprintf(stderr, "korvex: cannot start the run of seed %u: %s\n", *run.Seed, std::strerror(errno));
    return 2;
  }
  if (child == 0) {
    game::BalanceReport rows({});
    const uint32_t seed = *run.Seed;
    int status = PlayGame(run, [&rows, seed](const game::BotPlayer::LevelReport& level) {
      PrintLevelReport(level);
      rows.Add(RowOf(level, seed));
    });
    std::string error;
    if (!rows.WriteCsv(rowsFile, error)) {
      std::fprintf(stderr, "korvex: %s\n", error.c_str());
      status = 2;
    }
    std::fflush(nullptr);
    std::exit(status);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

// --report: each seed plays its levels on a fresh save of its own, DIR/seed-S, one after
// another; then the rows of all seeds are written as one CSV and one plot, also after a seed
// that stopped early, so that what was played is not lost.
int PlayBalanceReport(const Options& options) {
  const std::filesystem::path dir = options.ReportDir;
  const uint32_t first = options.Seed.value_or(kDefaultBotSeed);
  const int seeds = options.Seeds.value_or(1);
  game::BalanceReport report(FeatureLevels());
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  int status = 0;
  for (int k = 0; k < seeds && status == 0 && gStop == 0; ++k) {
    Options run = options;
    run.Seed = first + static_cast<uint32_t>(k);
    const std::filesystem::path profile = dir / ("seed-" + std::to_string(*run.Seed));
    run.ProfileDir = profile.string();
    std::error_code ec;
    if (std::filesystem::exists(profile / "korvex.db", ec)) {
      std::fprintf(stderr, "korvex: the report folder \"%s\" holds a save already; give an empty folder\n",
                   profile.c_str());
      return 2;
    }
    const std::filesystem::path rowsFile = profile / "levels.csv";
    status = PlaySeedInChild(run, rowsFile);
    std::ifstream in(rowsFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!report.AddCsv(text, error)) {
      std::fprintf(stderr, "korvex: the rows of seed %u (%s): %s\n", *run.Seed, rowsFile.c_str(), error.c_str());
      return 2;
    }
  }
  std::string error;
  if (!report.WriteFiles(dir, error)) {
    std::fprintf(stderr, "korvex: cannot write the balance report in \"%s\": %s\n", dir.c_str(), error.c_str());
    return 2;
  }
  return status;
}

}  // namespace

int RunGame(const Options& options) {
  if (!options.ReportDir.empty()) return PlayBalanceReport(options);
  return PlayGame(options, PrintLevelReport);
}

}  // namespace app
