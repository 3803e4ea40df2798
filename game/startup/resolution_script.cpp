/*
 * Awake settles the developer mode, and Start runs a routine that waits for the confirmation,
 * turns the camera off and picks a resolution. When a change is asked for, two routines race, one
 * watching the width and one the clock, and the completed flag lets just the first of them finish.
 * Every path ends in ResolutionChangeCompleted, which turns the camera back on and loads the next
 * scene.
 */
#include "game/startup/resolution_script.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/runtime/prefs.h"
#include "engine/runtime/scene_api.h"
#include "game/devtools/developer_tools.h"

namespace game {

// A 1000 wide screen gives 700, which the minimum raises to 800.
int32_t ResolutionScript::TargetWidthFor(int32_t w) {
  // In float, as the factor is one: 1440 x 0.7 is 1008 there, 1007.999... in double.
  return static_cast<int32_t>(std::max(static_cast<float>(w) * kWidthFactor, static_cast<float>(kMinimumWidth)));
}

// Multiplies before dividing, so the ratio is not truncated first: 1008 on a 1440 x 2560 screen
// gives 1008 * 2560 / 1440 = 1792.
int32_t ResolutionScript::TargetHeightFor(int32_t width, int32_t w, int32_t h) { return width * h / w; }

// The key's presence is what counts, not its value.
bool ResolutionScript::ResolutionAlreadyTimedOut() { return engine::Prefs::HasKey(kResolutionTimedOutKey); }

void ResolutionScript::SetDeveloperConfirmed() {
  developerConfirmation = false;
  if (engine::GameObject* button = developerConfirmationButton.Get()) button->SetActive(false);
}

void ResolutionScript::Awake() {
  developerConfirmation = false;
  engine::GameObject* button = developerConfirmationButton.Get();
  if (button) button->SetActive(false);
  engine::GameObject* developer = developerObject.Get();
  const bool forcedByUser = engine::Prefs::GetInt(DeveloperModeForcedByUserKey, 0) == 1;
  // Either the active developer object or the stored preference is enough; the preference also
  // switches on an object authored inactive.
  if ((developer && developer->ActiveSelf()) || forcedByUser) {
    if (developer) developer->SetActive(true);
    DeveloperTools::DebugMode = true;
    developerConfirmation = true;
    if (button) button->SetActive(true);
  } else {
    DeveloperTools::DebugMode = false;
    if (developer) engine::Destroy(*developer);
  }
}

void ResolutionScript::Start() { StartRoutine(StartUp()); }

engine::Routine ResolutionScript::StartUp() {
  engine::Log::Info("Initial screen resolution: {}/{}", engine::Screen::Width(), engine::Screen::Height());
  co_await engine::WaitUntil{[this] { return !developerConfirmation; }};
  co_await engine::WaitForSeconds{kSettleSeconds};
  SetCameraActive(false);
  SetResolution();
}

void ResolutionScript::SetResolution() {
  const int32_t w = engine::Screen::Width();
  const int32_t h = engine::Screen::Height();
  // At 800 or less the minimum would enlarge the screen: 600 would become 800. Returning here also
  // keeps a zero width from reaching the division in TargetHeightFor.
  if (w <= kMinimumWidth || ResolutionAlreadyTimedOut()) {
    engine::Log::Info("No need to change resolution.");
    ResolutionChangeCompleted();
    return;
  }
  targetWidth = TargetWidthFor(w);
  targetHeight = TargetHeightFor(targetWidth, w, h);
  engine::Log::Info("Setting resolution to: {}/{}", targetWidth, targetHeight);
  engine::Screen::SetResolution(targetWidth, targetHeight, true);
  StartRoutine(WaitForResolution());
  StartRoutine(TimeOut());
}

engine::Routine ResolutionScript::WaitForResolution() {
  while (engine::Screen::Width() != targetWidth) co_await engine::NextFrame{};
  co_await engine::EndOfFrame{};
  // The time-out may have finished first; going on would load the scene a second time.
  if (completed) co_return;
  completed = true;
  engine::Log::Info("Resolution change successfull");
  ResolutionChangeCompleted();
}

engine::Routine ResolutionScript::TimeOut() {
  co_await engine::WaitForSeconds{kTimeOutSeconds};
  if (completed) co_return;
  completed = true;
  // Stored before the scene loads, so later starts take the early return in SetResolution.
  engine::Prefs::SetInt(kResolutionTimedOutKey, 1);
  engine::Log::Info("Resolution change timeout");
  ResolutionChangeCompleted();
}

void ResolutionScript::ResolutionChangeCompleted() {
  engine::Log::Info("Resolution change ended. Loading InitialScene");
  SetCameraActive(true);
  engine::LoadScene(NEXT_SCENE_NAME);
}

void ResolutionScript::SetCameraActive(bool active) {
  if (engine::Camera* camera = currentCamera.Get()) camera->GetGameObject().SetActive(active);
}

}  // namespace game
