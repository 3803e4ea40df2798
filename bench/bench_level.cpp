// A whole level played headless by the bot, through the pointer as in `korvex --headless
// --bot`: the first level from the moment it starts until it ends, won or lost. Reports the
// level's game length and how many times faster than real time it plays (budget: at least
// 1,000 on one core). Every iteration opens a fresh game scene on a fresh profile in memory;
// only the play itself is timed.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "engine/audio/null_audio_output.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scene_api.h"
#include "engine/runtime/time.h"
#include "engine/services/local_network_reachability.h"
#include "engine/services/recording_haptics.h"
#include "engine/services/recording_publisher_sdk.h"
#include "engine/services/services.h"
#include "engine/services/services_driver.h"
#include "game/content/content_error.h"
#include "game/devtools/bot_player.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/quick_start.h"
#include "game/scenes/game_scenes.h"

namespace {

// Counted in game time, not wall time: a level still going after 900 game seconds is given up and
// reported as not ended.
constexpr double kLevelLimitSeconds = 900.0;

struct LevelRun {
  bool Ended = false;
  bool Won = false;
  double GameSeconds = 0.0;
  double WallSeconds = 0.0;
  int Turns = 0;
};

// Builds a whole game around a fresh runtime, lets QuickStart begin the level and the bot play it,
// then takes everything down again. Services and the game's events live outside the runtime, so
// they are reset here by hand.
LevelRun PlayFirstLevel(uint32_t seed) {
  LevelRun run;
  engine::Runtime runtime;
  engine::Log::SetEnabled(false);
  // The engine's random numbers and the bot are seeded from the same value, so one seed fixes
  // both.
  engine::Random::InitState(static_cast<int32_t>(seed));
  engine::Services::Reset();
  engine::Services::Install<engine::RecordingPublisherSdk>();
  engine::Services::Install<engine::RecordingHaptics>();
  engine::Services::Install<engine::LocalNetworkReachability>();
  engine::ServicesDriver::Ensure(runtime.GetWorld());
  try {
    game::RegisterGameScenes(runtime);
  } catch (const game::ContentError& error) {
    std::fprintf(stderr, "bench_level: %s\n", error.what());
    return run;
  }
  if (!runtime.GetScenes().LoadSceneNow(game::kMainSceneName, runtime.GetWorld())) return run;
  engine::NewObject("QuickStart").AddComponent<game::QuickStart>();
  game::BotPlayer& bot = engine::NewObject("BotPlayer").AddComponent<game::BotPlayer>();
  bot.Seed(seed);
  bool started = false;
  // The handler refers to a local variable, so it has to be removed before this function returns.
  game::GMgr::GameStarted.Add(nullptr, "bench", [&started] { started = true; });
  runtime.RunUntil([&started] { return started; }, 5.0);
  game::GMgr::GameStarted.Remove(nullptr, "bench");

  // Both clocks are read only after the start wait, which keeps scene building and the level's
  // start out of the figures.
  const float startedAt = engine::Time::GameTime();
  const auto wallStart = std::chrono::steady_clock::now();
  run.Ended = runtime.RunUntil([] { return game::GMgr::Instance()->LevelEnded; }, kLevelLimitSeconds);
  run.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  run.GameSeconds = static_cast<double>(engine::Time::GameTime() - startedAt);
  // Read before DestroyAll, which takes the bot's object with it.
  run.Turns = bot.Counts().TurnsPlayed;
  runtime.GetWorld().DestroyAll();
  engine::Services::Reset();
  // These events are static and outlive the runtime; cleared, they hold no handler into the
  // destroyed world when the next run begins.
  for (auto* event : {&game::GMgr::PlayerDoneEvent, &game::GMgr::TurnStartedEvent, &game::GMgr::TurnFinishedEvent,
                      &game::GMgr::TurnEndedEvent, &game::GMgr::OnLevelLoaded, &game::GMgr::AfterLevelLoad,
                      &game::GMgr::GameStarted, &game::GMgr::OnLevelEnded, &game::GMgr::MoneyEarnedChangedEvent})
    event->Clear();
  return run;
}

void BM_BotPlaysTheFirstLevel(benchmark::State& state) {
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  int turns = 0;
  int ended = 0;
  for (auto _ : state) {
    // The same seed each time, so iterations repeat one level rather than averaging different
    // ones.
    const LevelRun run = PlayFirstLevel(1);
    // Only the play is reported as the iteration's time; UseManualTime below makes the benchmark
    // use it in place of its own clock.
    state.SetIterationTime(run.WallSeconds);
    gameSeconds += run.GameSeconds;
    wallSeconds += run.WallSeconds;
    turns += run.Turns;
    ended += run.Ended ? 1 : 0;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["level_game_seconds"] = gameSeconds / n;
  state.counters["turns"] = static_cast<double>(turns) / n;
  state.counters["ended"] = static_cast<double>(ended) / n;
  // A ratio of the totals, not a mean of ratios: 600 game seconds played in 0.5 wall seconds give
  // 1,200.
  state.counters["times_real_time"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_BotPlaysTheFirstLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
