// One rendered frame of a full board offscreen: 5,000 marching units and 70 cubes, with
// their contact shadows, at the default portrait size. Software GL (llvmpipe) here, so the
// figure is for comparison between changes, not a phone's frame time. Counters give the
// draw calls and instances the frame cost. BoardFrame waits for each frame to be drawn;
// OffscreenLoop runs frames back to back as `korvex --offscreen` does, where the platform
// lets the GL draw one frame while the next is built, and reports the memory that holds.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scene_api.h"
#include "engine/runtime/time.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Mesh;

// Walks up its lane and starts again at the bottom, so every unit moves every frame.
struct Marcher : engine::Component {
  float Speed = 1.f;
  void Update() override {
    glm::vec3 p = GetTransform().LocalPosition();
    p.z += Speed * engine::Time::DeltaTime();
    if (p.z > 14.f) p.z -= 12.f;
    GetTransform().SetLocalPosition(p);
  }
};

void BuildBoard() {
  engine::GameObject& cameraObject = engine::NewObject("Camera");
  cameraObject.GetTransform().SetPosition({0.f, 13.f, -9.5f});
  cameraObject.GetTransform().SetEulerAngles({52.f, 0.f, 0.f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.FieldOfView = 50.f;
  camera.UseBackgroundGradient = true;
  engine::GameObject& lightObject = engine::NewObject("Light");
  lightObject.GetTransform().SetEulerAngles({50.f, -30.f, 0.f});
  lightObject.AddComponent<engine::Light>();

  auto cubeMaterial = Material::Make(Color::White);
  for (int row = 0; row < 10; ++row)
    for (int lane = 0; lane < 7; ++lane) {
      engine::GameObject& cube = engine::NewObject("Cube");
      cube.GetTransform().SetPosition({static_cast<float>(lane) - 3.f, 0.5f, static_cast<float>(row) - 6.f});
      cube.GetTransform().SetLocalScale(glm::vec3(0.92f));
      auto& r = cube.AddComponent<engine::MeshRenderer>(Mesh::Cube(), cubeMaterial);
      r.SetColor("_BaseColor", Color::HSVToRGB(static_cast<float>(row * 7 + lane) / 70.f, 0.6f, 0.95f));
    }
  auto unitMaterial = Material::Make(Color::White);
  for (int i = 0; i < 5000; ++i) {
    engine::GameObject& unit = engine::NewObject("Unit");
    const float lane = static_cast<float>(i % 7) - 3.f + 0.25f * static_cast<float>(i % 3 - 1);
    unit.GetTransform().SetPosition({lane, 0.f, 2.f + 12.f * static_cast<float>(i) / 5000.f});
    unit.GetTransform().SetLocalScale(glm::vec3(0.5f));
    auto& r = unit.AddComponent<engine::MeshRenderer>(Mesh::UnitFigure(), unitMaterial);
    r.SetColor("_BaseColor", i % 2 ? Color(0.25f, 0.65f, 0.85f) : Color(1.f, 0.55f, 0.25f));
    unit.AddComponent<Marcher>().Speed = 0.8f + 0.1f * static_cast<float>(i % 5);
  }
}

// The resident set of this process in MB (Linux; 0 where it cannot be read).
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  double pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// An offscreen runtime at the given sample count with the board built and a few frames drawn;
// empty, with the benchmark skipped, when offscreen rendering does not start.
std::unique_ptr<engine::Runtime> StartBoard(benchmark::State& state, engine::SdlPlatform*& sdl) {
  engine::SdlPlatformSettings settings;
  settings.Display = engine::SdlDisplay::Offscreen;
  settings.Msaa = static_cast<int>(state.range(0));
  settings.AssetDir = KORVEX_DEFAULT_ASSET_DIR;
  std::string error;
  auto platform = engine::SdlPlatform::Create(settings, error);
  if (!platform) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  sdl = platform.get();
  auto runtime = std::make_unique<engine::Runtime>(std::move(platform));
  BuildBoard();
  runtime->RunFrames(3);
  sdl->WaitForGpu();
  return runtime;
}

void CountFrame(benchmark::State& state, const engine::SdlPlatform& sdl) {
  const engine::RenderStats& stats = sdl.LastFrameStats();
  state.counters["draw_calls"] = stats.DrawCalls;
  state.counters["instances"] = stats.Instances;
  state.counters["triangles"] = stats.Triangles;
}

void BM_RenderBoardFrame(benchmark::State& state) {
  engine::SdlPlatform* sdl = nullptr;
  std::unique_ptr<engine::Runtime> runtime = StartBoard(state, sdl);
  if (!runtime) return;
  for (auto _ : state) {
    runtime->Frame(engine::Runtime::kFixedStep);
    sdl->WaitForGpu();
  }
  CountFrame(state, *sdl);
}
BENCHMARK(BM_RenderBoardFrame)->ArgName("msaa")->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OffscreenLoop(benchmark::State& state) {
  engine::SdlPlatform* sdl = nullptr;
  std::unique_ptr<engine::Runtime> runtime = StartBoard(state, sdl);
  if (!runtime) return;
  const double before = ResidentMegabytes();
  for (auto _ : state) runtime->Frame(engine::Runtime::kFixedStep);
  // Read before the last frames are waited for: what a long run holds while it goes on.
  const double after = ResidentMegabytes();
  state.counters["resident_mb"] = after;
  state.counters["growth_mb"] = after - before;
  sdl->WaitForGpu();
  CountFrame(state, *sdl);
}
// A fixed number of frames, so that the memory figures compare between changes.
BENCHMARK(BM_OffscreenLoop)->ArgName("msaa")->Arg(4)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
