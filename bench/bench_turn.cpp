// The turn in the real game scene, headless.
//
// BM_Frame5000MarchingUnits: one frame of the main scene on a 7 x 10 board with 5,000 units
// marching up its lanes: their updates, their trigger contacts (wooden boxes in two lanes
// stand where enemy cubes would and take a hit from every unit that reaches them), the pool
// traffic of units leaving and being sent again, the splats of the hits and the coins at the
// far end. A feeder sends a new unit for every one that leaves, as the cubes would, so the
// board holds 5,000 throughout. Budget: under 1 ms.
//
// BM_TurnOf60Units: a whole turn on a 5-wide board whose merge cubes send 12 units each, from
// the turn start until TurnFinishedEvent. Reports how many times faster than real time it
// runs (budget: at least 1,000) and what the turn allocates (budget: nothing), apart from
// what the turn's end allocates in making the next enemy row and the next offer.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/core/random.h"
#include "engine/runtime/scene_api.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/time.h"
#include "game/board/slot.h"
#include "game/board/slot_mgr.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/level.h"
#include "game/levels/level_loader.h"
#include "game/levels/levels_data.h"
#include "game/levels/obstacle_box.h"
#include "game/pools/game_pool.h"
#include "game/pools/pool_names.h"
#include "game/scenes/game_scenes.h"
#include "game/units/unit.h"
#include "game/units/units_mgr.h"
#include "support/allocation_counter.h"

namespace {

constexpr int kMarching = 5000;
// A turn of 60 units ends within seconds; a bench that waits longer than a minute has hung.
constexpr int kTurnFrameLimit = 60 * 60;

// The game's sound clips, played nowhere: the game asks for its effects as it would with a
// sound card, and nothing is kept of them.
class SilentAudioOutput final : public engine::AudioOutput {
 public:
  SilentAudioOutput() : AudioOutput(Clips()) {}

 protected:
  void StartEffect(const engine::AudioClip&, float, float) override {}
  bool StartMusic(const engine::AudioClip&, bool) override { return true; }
  void HaltMusic() override {}
  void ApplyMusicVolume(float) override {}
  void ApplyPause(bool) override {}
  bool MusicPlaying() const override { return false; }

 private:
  static engine::AudioClipRegistry Clips() {
    engine::AudioClipRegistry clips;
    clips.LoadAll(KORVEX_DEFAULT_ASSET_DIR);
    return clips;
  }
};

// Opens the game scene on the given board and waits until its level has loaded and its
// obstacles have grown in.
bool OpenBoard(engine::Runtime& runtime, const std::vector<std::string>& rowsTopFirst, int boxCount) {
  runtime.SetAudio(std::make_unique<SilentAudioOutput>());
  game::RegisterGameScenes(runtime);
  if (!runtime.GetScenes().LoadSceneNow(game::kMainSceneName, runtime.GetWorld())) return false;
  game::Level level;
  level.SetLayout(rowsTopFirst);
  level.BoxObstacleCount = boxCount;
  auto levels = std::make_shared<game::LevelsData>();
  levels->LoadLevels(std::vector<game::Level>(10, level));
  game::LevelLoader::Instance()->LevelsData = levels;
  const bool loaded = runtime.RunUntil([] { return !game::LevelLoader::Instance()->MergeCubes.empty(); }, 3.0);
  runtime.RunFor(1.1);
  return loaded;
}

// Sends a unit up a random lane for every one that has left, from the foot of the board, as
// the cubes of row 0 would.
struct Feeder final : engine::Component {
  int Lanes = 7;
  void Update() override {
    game::GamePool& pool = *game::GamePool::Instance();
    while (game::UnitsMgr::ExistingUnits < kMarching) {
      auto* unit = pool.Spawn(game::PoolNames::Unit)->GetComponent<game::Unit>();
      const float lane = 2.0f * static_cast<float>(engine::Random::Range(0, Lanes));
      unit->Initialize({lane + engine::Random::Range(-0.75f, 0.75f), 0.0f, 0.0f}, false);
      game::UnitsMgr::ExistingUnits += 1;
    }
  }
};

void BM_Frame5000MarchingUnits(benchmark::State& state) {
  engine::Runtime runtime;
  engine::Random::InitState(5);
  // Boxes in lanes 1 and 4, row 6; the other five lanes run to the far end.
  std::vector<std::string> rows(10, ".......");
  rows[3] = ".B..B..";
  if (!OpenBoard(runtime, rows, 2)) {
    state.SkipWithError("the game scene did not load");
    return;
  }
  for (game::Slot* slot : game::SlotMgr::Instance()->GetRow(6))
    if (auto* box = dynamic_cast<game::ObstacleBox*>(slot->Obstacle.Get())) box->Health = 1 << 30;

  // The board full at once: units spread along every lane, then kept at 5,000.
  game::GamePool& pool = *game::GamePool::Instance();
  for (int i = 0; i < kMarching; ++i) {
    auto* unit = pool.Spawn(game::PoolNames::Unit)->GetComponent<game::Unit>();
    const float lane = 2.0f * static_cast<float>(i % 7);
    unit->Initialize({lane + engine::Random::Range(-0.75f, 0.75f), 0.0f, engine::Random::Range(0.0f, 19.5f)}, false);
  }
  game::UnitsMgr::ExistingUnits = kMarching;
  engine::NewObject("Feeder").AddComponent<Feeder>();
  // Long enough for every pool to reach its steady size.
  runtime.RunFor(3.0);

  const size_t allocationsBefore = test::AllocationCount();
  for (auto _ : state) runtime.Frame(engine::Runtime::kFixedStep);
  state.counters["allocations_per_frame"] = benchmark::Counter(
      static_cast<double>(test::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations()));
  state.counters["units"] = static_cast<double>(game::UnitsMgr::ExistingUnits);
  state.counters["coins_out"] = static_cast<double>(pool.Pool()->CopiesOut(game::PoolNames::CoinPopup));
  state.counters["splats_out"] = static_cast<double>(pool.Pool()->CopiesOut(game::PoolNames::Splat));
}
BENCHMARK(BM_Frame5000MarchingUnits)->Unit(benchmark::kMicrosecond);

void BM_TurnOf60Units(benchmark::State& state) {
  engine::Runtime runtime;
  game::UnitsMgr::ExistingUnits = 0;
  // Subscribed before the scene is built, so it runs first on every turn end: the count of the
  // turn stops before the enemies' next row and the offer's next group are made, which make
  // new scene objects from templates by design. They are reported on their own.
  int turnsFinished = 0;
  std::optional<size_t> countingFrom;
  size_t turnAllocations = 0;
  game::GMgr::TurnFinishedEvent.Add(static_cast<const engine::Object*>(nullptr), "bench", [&] {
    ++turnsFinished;
    if (countingFrom) turnAllocations += test::AllocationCount() - *countingFrom;
    countingFrom.reset();
  });
  if (!OpenBoard(runtime, std::vector<std::string>(10, "....."), 0)) {
    game::GMgr::TurnFinishedEvent.Remove(static_cast<const engine::Object*>(nullptr), "bench");
    state.SkipWithError("the game scene did not load");
    return;
  }
  for (const auto& merge : game::LevelLoader::Instance()->MergeCubes) merge->PlayerCube->Initialize(12, false);
  const auto playTurn = [&] {
    const int before = turnsFinished;
    game::GMgr::TurnStartedEvent.Invoke();
    for (int frame = 0; frame < kTurnFrameLimit && turnsFinished == before; ++frame)
      runtime.Frame(engine::Runtime::kFixedStep);
    return turnsFinished != before;
  };
  playTurn();  // warms the pools

  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  const size_t allocationsBefore = test::AllocationCount();
  for (auto _ : state) {
    const float startedAt = engine::Time::GameTime();
    const auto start = std::chrono::steady_clock::now();
    countingFrom = test::AllocationCount();
    if (!playTurn()) {
      state.SkipWithError("a turn never reached its end");
      break;
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds += static_cast<double>(engine::Time::GameTime() - startedAt);
  }
  game::GMgr::TurnFinishedEvent.Remove(static_cast<const engine::Object*>(nullptr), "bench");
  const double turns = static_cast<double>(state.iterations());
  const size_t allocations = test::AllocationCount() - allocationsBefore;
  state.counters["allocations_per_turn"] = benchmark::Counter(static_cast<double>(turnAllocations) / turns);
  state.counters["allocations_after_turn_end"] =
      benchmark::Counter(static_cast<double>(allocations - turnAllocations) / turns);
  state.counters["game_seconds_per_turn"] = gameSeconds / turns;
  state.counters["times_real_time"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_TurnOf60Units)->Unit(benchmark::kMillisecond);

}  // namespace
