// Frames of the real game scene: "Korvex_MainScene" built by the game's own scene builder,
// its first level loaded and started as `korvex --start` starts it, headless at the fixed
// step. One benchmark runs the scene as it stands; the other keeps 300 of the game's units
// marching up the lanes, the size of an early wave: lent by the game pool and launched from
// the merge cubes' places with the units' own ±0.75 spread, they hit the level's enemy cubes
// (punches, life texts, splats) and pay their coins at the far end, and a feeder sends a new
// one for every one that leaves. The enemy cubes are given lives enough to outlast the run,
// so every frame measured is the same early-wave frame rather than a board being cleared.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/scene_api.h"
#include "engine/runtime/runtime.h"
#include "engine/services/local_network_reachability.h"
#include "engine/services/local_haptics.h"
#include "engine/services/recording_publisher_sdk.h"
#include "engine/services/services.h"
#include "engine/services/services_driver.h"
#include "game/board/merge_cube.h"
#include "game/content/content_error.h"
#include "game/enemies/enemy_cube.h"
#include "game/enemies/enemy_cube_mgr.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/quick_start.h"
#include "game/levels/level_loader.h"
#include "game/pools/game_pool.h"
#include "game/pools/pool_names.h"
#include "game/scenes/game_scenes.h"
#include "game/units/unit.h"
#include "game/units/units_mgr.h"
#include "support/allocation_counter.h"

namespace {

constexpr int kUnits = 300;
constexpr float kLaneSpread = 0.75f;  // either side of the lane's merge cube, as the units launch
constexpr int32_t kLastingLife = 1 << 30;

// Where the merge cubes stand: the foot of every lane.
std::vector<glm::vec3> LaneFeet() {
  std::vector<glm::vec3> feet;
  for (const auto& merge : game::LevelLoader::Instance()->MergeCubes)
    if (const game::MergeCube* cube = merge.Get()) feet.push_back(cube->GetTransform().Position());
  return feet;
}

// A unit from the game pool, launched up the lane whose foot is `foot`, `along` of the way to
// the far end; false if the pool had none.
bool LaunchUnit(glm::vec3 foot, float along) {
  engine::GameObject* copy = game::GamePool::Instance()->Spawn(game::PoolNames::Unit);
  game::Unit* unit = copy ? copy->GetComponent<game::Unit>() : nullptr;
  if (!unit) return false;
  const float end = game::Unit::kSlotSpacing * static_cast<float>(game::LevelLoader::CurrentLevel.Height);
  unit->Initialize({foot.x + engine::Random::Range(-kLaneSpread, kLaneSpread), foot.y, foot.z + along * (end - foot.z)},
                   false);
  game::UnitsMgr::ExistingUnits += 1;
  return true;
}

// Sends a unit from the foot of a random lane for every one that has left, as the merge cubes
// would; the feet are read once, when the feeder starts.
struct Feeder final : engine::Component {
  std::vector<glm::vec3> Feet;
  void Update() override {
    while (game::UnitsMgr::ExistingUnits < kUnits) {
      const glm::vec3 foot = Feet[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(Feet.size())))];
      if (!LaunchUnit(foot, 0.f)) return;
    }
  }
};

// The game keeps its turn notifications in statics; every run starts from empty ones, as the
// game's tests do, so that no handler of an earlier run is ever called.
void ClearGameStatics() {
  using game::GMgr;
  for (auto* event : {&GMgr::PlayerDoneEvent, &GMgr::TurnStartedEvent, &GMgr::TurnFinishedEvent, &GMgr::TurnEndedEvent,
                      &GMgr::OnLevelLoaded, &GMgr::AfterLevelLoad, &GMgr::GameStarted, &GMgr::OnLevelEnded,
                      &GMgr::MoneyEarnedChangedEvent})
    event->Clear();
  game::LevelLoader::CurrentLevel = game::Level();
  game::UnitsMgr::ExistingUnits = 0;
}

// The running game scene, its first level started; false if it never got there.
bool StartMainScene(engine::Runtime& runtime) {
  ClearGameStatics();
  engine::Random::InitState(1234);
  engine::Services::Reset();
  engine::Services::Install<engine::RecordingPublisherSdk>();
  // Haptics that keep no record, as on a device: the recording ones keep a line per hit.
  engine::Services::Install<engine::LocalHaptics>();
  engine::Services::Install<engine::LocalNetworkReachability>();
  engine::ServicesDriver::Ensure(runtime.GetWorld());
  try {
    game::RegisterGameScenes(runtime);
  } catch (const game::ContentError& error) {
    std::fprintf(stderr, "bench_main_scene: %s\n", error.what());
    return false;
  }
  if (!runtime.GetScenes().LoadSceneNow(game::kMainSceneName, runtime.GetWorld())) return false;
  engine::NewObject("QuickStart").AddComponent<game::QuickStart>();
  bool started = false;
  game::GMgr::GameStarted.Add(nullptr, "bench", [&started] { started = true; });
  const bool ok = runtime.RunUntil([&started] { return started; }, 5.0);
  game::GMgr::GameStarted.Remove(nullptr, "bench");
  return ok;
}

// The enemy cubes made to outlast the run, then `count` units spread over the lanes from the
// start and a feeder that keeps them at that count. False if the scene has no lanes or no pool.
bool AddUnits(int count) {
  if (count == 0) return true;
  for (const auto& ref : game::EnemyCubeMgr::Instance()->EnemyCubes)
    if (game::EnemyCube* cube = ref.Get()) cube->Initialize(kLastingLife, kLastingLife);
  std::vector<glm::vec3> feet = LaneFeet();
  if (feet.empty() || !game::GamePool::Instance()) return false;
  game::UnitsMgr::ExistingUnits = 0;
  for (int i = 0; i < count; ++i)
    if (!LaunchUnit(feet[static_cast<size_t>(i) % feet.size()], static_cast<float>(i) / static_cast<float>(count)))
      return false;
  engine::NewObject("Feeder").AddComponent<Feeder>().Feet = std::move(feet);
  return true;
}

void RunMainScene(benchmark::State& state, int units) {
  engine::Log::SetEnabled(false);
  {
    engine::Runtime runtime;
    if (!StartMainScene(runtime)) {
      state.SkipWithError("the main scene never started its first level");
    } else if (!AddUnits(units)) {
      state.SkipWithError("the main scene has no lanes or no game pool to send units from");
    } else {
      // Long enough for the first units to reach the far end and go back: every pool lent
      // out, every contact made, every buffer at its size.
      runtime.RunFor(3.0);
      const size_t before = test::AllocationCount();
      for (auto _ : state) runtime.Frame(engine::Runtime::kFixedStep);
      const double frames = static_cast<double>(state.iterations());
      state.counters["allocs_per_frame"] =
          benchmark::Counter(static_cast<double>(test::AllocationCount() - before) / frames);
      state.counters["colliders"] = static_cast<double>(runtime.GetPhysics().ColliderCount());
      state.counters["units"] = static_cast<double>(game::UnitsMgr::ExistingUnits);
    }
    runtime.GetWorld().DestroyAll();
    engine::Services::Reset();
  }
  ClearGameStatics();
  engine::Log::SetEnabled(true);
}

void BM_MainSceneStarted(benchmark::State& state) { RunMainScene(state, 0); }
BENCHMARK(BM_MainSceneStarted)->Unit(benchmark::kMicrosecond);

void BM_MainScene300Units(benchmark::State& state) { RunMainScene(state, kUnits); }
BENCHMARK(BM_MainScene300Units)->Unit(benchmark::kMicrosecond);

}  // namespace
