#include "app/game_app.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/backend/null/null_platform.h"
#include "engine/runtime/runtime.h"

namespace app {
namespace {

volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

// Until the game's own scenes are registered the runtime plays an empty scene.
void RegisterScenes(engine::Runtime& runtime) { runtime.Scenes().Register("Empty", [] {}); }

}  // namespace

int RunGame(const Options& options) {
  const std::filesystem::path profile = options.ProfileDir.empty() ? DefaultProfileDir() : options.ProfileDir;
  std::error_code ec;
  std::filesystem::create_directories(profile, ec);
  if (ec) {
    std::fprintf(stderr, "korvex: cannot use profile folder \"%s\": %s\n", profile.c_str(), ec.message().c_str());
    return 2;
  }
  if (options.Mode != DisplayMode::Headless) {
    std::fprintf(stderr, "korvex: this build has no window backend yet; run with --headless\n");
    return 2;
  }

  engine::Runtime runtime(std::make_unique<engine::NullPlatform>());
  RegisterScenes(runtime);
  runtime.Scenes().LoadSceneNow("Empty", runtime.GetWorld());

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  const double limit = options.Seconds.value_or(0.0);
  double played = 0;
  while (!gStop && !runtime.QuitRequested() && (!options.Seconds || played + 1e-9 < limit)) {
    runtime.Frame(engine::Runtime::kFixedStep);
    played += engine::Runtime::kFixedStep;
  }
  return 0;
}

}  // namespace app
