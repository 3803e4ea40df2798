// Frames of the real game scene: "Korvex_MainScene" built by the game's own scene builder,
// its first level loaded and started as `korvex --start` starts it, headless at the fixed
// step. One benchmark runs the scene as it stands; the other adds 300 marchers walking up the
// lanes, the size of an early wave. The marchers stand in for the game's units, which do not
// exist yet: shaped like them (a kinematic body and a trigger ball of radius 0.15 on the
// "Unit" layer, moved up their lane by their own Update, launched at the merge cubes' places
// with the same ±0.75 spread), they are to be replaced by the real units once those are built.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/scene_api.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/runtime.h"
#include "engine/services/local_network_reachability.h"
#include "engine/services/recording_haptics.h"
#include "engine/services/recording_publisher_sdk.h"
#include "engine/services/services.h"
#include "engine/services/services_driver.h"
#include "engine/runtime/time.h"
#include "game/board/merge_cube.h"
#include "game/content/content_error.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/quick_start.h"
#include "game/levels/level_loader.h"
#include "game/scenes/game_scenes.h"
#include "support/allocation_counter.h"

namespace {

constexpr int kMarchers = 300;
constexpr float kSpeed = 5.f;         // world units per second
constexpr float kLaneSpread = 0.75f;  // either side of the lane's merge cube

// Walks straight up its lane and starts again at its foot, teleported rather than swept back.
struct Marcher : engine::Component {
  engine::SphereCollider* Ball = nullptr;
  float Start = 0.f;
  float End = 0.f;
  void Update() override {
    glm::vec3 p = GetTransform().Position();
    p.z += kSpeed * engine::Time::DeltaTime();
    if (p.z > End) {
      p.z = Start;
      Ball->ResetMotion();
    }
    GetTransform().SetPosition(p);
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
}

// The running game scene, its first level started; false if it never got there.
bool StartMainScene(engine::Runtime& runtime) {
  ClearGameStatics();
  engine::Random::InitState(1234);
  engine::Services::Reset();
  engine::Services::Install<engine::RecordingPublisherSdk>();
  engine::Services::Install<engine::RecordingHaptics>();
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

void AddMarchers(int count) {
  const int unitLayer = engine::LayerMask::NameToLayer("Unit");
  // Marchers of one side pass through each other, like the units of the physics benchmark.
  engine::Runtime::Current().GetPhysics().SetLayerCollision(unitLayer, unitLayer, false);
  std::vector<glm::vec3> feet;
  for (const auto& merge : game::LevelLoader::Instance()->MergeCubes)
    if (const game::MergeCube* cube = merge.Get()) feet.push_back(cube->GetTransform().Position());
  const float end = 2.f * static_cast<float>(game::LevelLoader::CurrentLevel.Height);
  for (int i = 0; i < count; ++i) {
    const glm::vec3 foot = feet[static_cast<size_t>(i) % feet.size()];
    engine::GameObject& unit = engine::NewObject("Marcher");
    unit.SetLayer(unitLayer);
    const float along = static_cast<float>(i) / static_cast<float>(count);  // spread over the lane from the start
    unit.GetTransform().SetPosition(
        {foot.x + engine::Random::Range(-kLaneSpread, kLaneSpread), foot.y, foot.z + along * (end - foot.z)});
    unit.AddComponent<engine::Rigidbody>().IsKinematic = true;
    auto& ball = unit.AddComponent<engine::SphereCollider>();
    ball.Radius = 0.15f;
    ball.IsTrigger = true;
    auto& marcher = unit.AddComponent<Marcher>();
    marcher.Ball = &ball;
    marcher.Start = foot.z;
    marcher.End = end;
  }
}

void RunMainScene(benchmark::State& state, int marchers) {
  engine::Log::SetEnabled(false);
  {
    engine::Runtime runtime;
    if (!StartMainScene(runtime)) {
      state.SkipWithError("the main scene never started its first level");
    } else {
      AddMarchers(marchers);
      runtime.RunFrames(120);  // starts, first contacts, every buffer at its size
      const size_t before = test::AllocationCount();
      for (auto _ : state) runtime.Frame(engine::Runtime::kFixedStep);
      const double frames = static_cast<double>(state.iterations());
      state.counters["allocs_per_frame"] =
          benchmark::Counter(static_cast<double>(test::AllocationCount() - before) / frames);
      state.counters["colliders"] = static_cast<double>(runtime.GetPhysics().ColliderCount());
    }
    runtime.GetWorld().DestroyAll();
    engine::Services::Reset();
  }
  ClearGameStatics();
  engine::Log::SetEnabled(true);
}

void BM_MainSceneStarted(benchmark::State& state) { RunMainScene(state, 0); }
BENCHMARK(BM_MainSceneStarted)->Unit(benchmark::kMicrosecond);

void BM_MainScene300Marchers(benchmark::State& state) { RunMainScene(state, kMarchers); }
BENCHMARK(BM_MainScene300Marchers)->Unit(benchmark::kMicrosecond);

}  // namespace
