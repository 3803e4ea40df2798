/*
 * Turns developer keys and panel buttons into changes of the saved level, difficulty and coins.
 * The level and difficulty steps share one order: store the new number, reload through GMgr, then
 * announce what storage holds. The object outlives its scene, so it listens to scene loads from
 * Awake until OnDestroy. The keys and the scene-load handler do nothing unless DebugMode is on,
 * while the button methods do not check it themselves.
 */
#include "game/devtools/developer_tools.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/runtime/prefs.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scene_api.h"
#include "game/camera/camera_rig.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/screen_text_animation.h"
#include "game/persistence/storage.h"

namespace game {
namespace {

void Announce(const std::string& message) { ScreenTextAnimation::Animate(message, 0.5f, 0.5f); }

}  // namespace

void DeveloperTools::Awake() {
  GetGameObject().DontDestroyOnLoad();
  engine::Runtime::Current().GetScenes().SceneLoaded.Add(this, &DeveloperTools::OnSceneLoaded);
}

void DeveloperTools::OnDestroy() {
  // The runtime can already be gone when this object is destroyed; there is then no list left to
  // leave.
  if (engine::Runtime::HasCurrent())
    engine::Runtime::Current().GetScenes().SceneLoaded.Remove(this, &DeveloperTools::OnSceneLoaded);
}

void DeveloperTools::OnSceneLoaded(const std::string& name) {
  if (name != kSecondSceneName || !DebugMode) return;
  if (engine::GameObject* input = eventSystem.Get()) engine::Destroy(*input);
}

void DeveloperTools::Update() {
  if (!DebugMode) return;
  const engine::Input& input = engine::Runtime::Current().GetInput();
  if (input.GetKeyDown(engine::KeyCode::F1)) ToggleButtonsWrapper();
  if (input.GetKeyDown(engine::KeyCode::N)) IncreaseLevel();
  if (input.GetKeyDown(engine::KeyCode::P)) DecreaseLevel();
  if (input.GetKeyDown(engine::KeyCode::B)) CameraRig::SetBoardView(!CameraRig::IsBoardViewOn());
}

float DeveloperTools::NextTimeScale(float scale) {
  // Takes the first step above the present speed, so a speed between steps lands on one as well:
  // 0.5 gives 1, 3 gives 4, and 4 or more wraps to 0.5.
  if (scale < 1.0f) return 1.0f;
  if (scale < 2.0f) return 2.0f;
  if (scale < 4.0f) return 4.0f;
  return 0.5f;
}

void DeveloperTools::ReloadLevel() {
  if (GMgr* manager = GMgr::Instance()) manager->LoadLevel();
}

void DeveloperTools::IncreaseLevel() {
  Storage::LevelTotal.Set(Storage::LevelTotal.Get() + 1);
  ReloadLevel();
  Announce(fmt::format("Level: {}", Storage::LevelTotal.Get()));
}

void DeveloperTools::DecreaseLevel() {
  // At a total of 0 this stores max(0, -1) = 0, so the first level is simply loaded again.
  Storage::LevelTotal.Set(std::max(0, Storage::LevelTotal.Get() - 1));
  ReloadLevel();
  Announce(fmt::format("Level: {}", Storage::LevelTotal.Get()));
}

void DeveloperTools::IncreaseDifficulty() {
  Storage::DifficultyLevel.Set(Storage::DifficultyLevel.Get() + 1.0f);
  ReloadLevel();
  Announce(fmt::format("DifficultyLevel: {}", Storage::DifficultyLevel.Get()));
}

// No lower bound: the waves read a negative difficulty as 0, and the next level's end stores
// at least 0 again.
void DeveloperTools::DecreaseDifficulty() {
  Storage::DifficultyLevel.Set(Storage::DifficultyLevel.Get() - 1.0f);
  ReloadLevel();
  Announce(fmt::format("DifficultyLevel: {}", Storage::DifficultyLevel.Get()));
}

void DeveloperTools::AddMoney() { Storage::SetCurrencyMain(Storage::CurrencyMain() + kMoneyAward); }

void DeveloperTools::ToggleButtonsWrapper() {
  if (engine::GameObject* panel = buttonsWrapper.Get()) panel->SetActive(!panel->ActiveSelf());
}

void DeveloperTools::Dev_DeleteSavedData() {
  engine::Log::Info("Dev_DeleteSavedData");
  // Clears all the preferences and reloads nothing, so the level being played goes on.
  engine::Prefs::DeleteAll();
}

}  // namespace game
