#include "game/startup/loading_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/runtime/scene_api.h"
#include "engine/runtime/time.h"
#include "engine/services/services.h"
#include "game/startup/application_settings.h"

namespace game {
namespace {

// Game time is a float summed from frame steps; a second of waits can land a hair short.
constexpr float kTimeSlack = 1e-4f;

}  // namespace

void LoadingController::Awake() {
  engine::PublisherSdk& sdk = engine::Services::Publisher();
  // The first scene can take seconds (a developer confirming, a slow resolution change), and
  // an SDK that finished starting meanwhile never raises its notification again.
  _sdkInitFinished = sdk.IsInitialized();
  sdk.InitializationFinished.Add(this, &LoadingController::OnSdkInitFinished);
}

void LoadingController::Start() { StartRoutine(LoadingRoutine()); }

void LoadingController::OnDestroy() {
  engine::Services::Publisher().InitializationFinished.Remove(this, &LoadingController::OnSdkInitFinished);
}

void LoadingController::OnSdkInitFinished() { _sdkInitFinished = true; }

bool LoadingController::StillWaiting() const {
  return !_sdkInitFinished || engine::Time::GameTime() - _startTime + kTimeSlack < MINIMUM_WAIT;
}

engine::Routine LoadingController::LoadingRoutine() {
  engine::Log::Info("LOADING STARTED...");
  _startTime = engine::Time::GameTime();
  _loadProgress = 0.0f;
  while (StillWaiting()) {
    co_await engine::WaitForSeconds{kStepSeconds};
    // Held at 1 while a slow SDK keeps us waiting: a bar past its end would draw backwards.
    _loadProgress = std::min(_loadProgress + PERCENT_PER_STEP, 1.0f);
  }
  _loadProgress = 1.0f;
  engine::Services::Publisher().InitializationFinished.Remove(this, &LoadingController::OnSdkInitFinished);
  engine::Services::Publisher().InitializeAbTests();
  SetApplicationSettings();
  engine::Log::Info("LOADING MAIN SCENE...");
  LoadGameScene();
}

void LoadingController::LoadGameScene() { engine::LoadScene(NEXT_SCENE_NAME); }

void LoadingController::SetApplicationSettings() { ApplicationSettings::Apply(); }

}  // namespace game
