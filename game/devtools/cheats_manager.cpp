/*
 * Profile reads and writes go straight to Storage, while the cheat widgets are made by one event
 * handler. That handler listens from Awake until the first notification that finds both the debug
 * canvas and the access button's parent; it then unsubscribes and instantiates the templates
 * there. Storage holds the values, so widgets reading through Instance see the current ones.
 */
#include "game/devtools/cheats_manager.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scene_api.h"
#include "engine/services/local_publisher_sdk.h"
#include "engine/services/services.h"
#include "game/persistence/storage.h"

namespace game {
namespace {

engine::GameObject* FindNamed(const char* name) {
  for (engine::Transform* transform : engine::FindObjectsOfType<engine::Transform>())
    if (transform->GetGameObject().Name() == name) return &transform->GetGameObject();
  return nullptr;
}

}  // namespace

CheatsManager* CheatsManager::Instance() {
  // The scene search covers calls made while no manager has registered itself in Awake.
  if (_instance) return _instance;
  return engine::FindObjectOfType<CheatsManager>();
}

void CheatsManager::Awake() {
  _instance = this;
  engine::Services::Publisher().DebugPanelToggled.Add(this, &CheatsManager::OnDebugButtonClicked);
  GetGameObject().DontDestroyOnLoad();
}

void CheatsManager::OnDestroy() {
  Unsubscribe();
  // A manager that woke later has already replaced the pointer, so only the registered one may
  // clear it.
  if (_instance == this) _instance = nullptr;
}

void CheatsManager::Unsubscribe() {
  engine::Services::Publisher().DebugPanelToggled.Remove(this, &CheatsManager::OnDebugButtonClicked);
}

int32_t CheatsManager::GetCurrentLevel() const { return Storage::LevelTotal.Get(); }

void CheatsManager::SetLevel(int32_t val) { Storage::LevelTotal.Set(val); }

void CheatsManager::AddLevel(int32_t amount) { SetLevel(std::max(0, GetCurrentLevel() + amount)); }

int32_t CheatsManager::GetCurrentCoins() const {
  // Clamping before the cast makes a balance outside 32 bits saturate: 3000000000 reads as
  // 2147483647 instead of wrapping to a negative number.
  return static_cast<int32_t>(std::clamp<int64_t>(Storage::CurrencyMain(), std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

void CheatsManager::SetCoins(int64_t val) { Storage::SetCurrencyMain(val); }

void CheatsManager::AddCoins(int64_t amount) { SetCoins(std::max<int64_t>(0, GetCurrentCoins() + amount)); }

void CheatsManager::Reload() {
  engine::SceneManager& scenes = engine::Runtime::Current().GetScenes();
  scenes.LoadScene(scenes.ActiveScene());
}

void CheatsManager::OnDebugButtonClicked(bool /*appear*/) {
  if (_initialized) return;
  if (!FindNamed(engine::LocalPublisherSdk::kDebugCanvasName)) return;
  engine::GameObject* access = FindNamed(engine::LocalPublisherSdk::kDebugAccessButtonName);
  engine::Transform* beside = access ? access->GetTransform().Parent() : nullptr;
  if (!beside) return;
  // Set only after every lookup has succeeded, so an early return above leaves the subscription in
  // place for another try.
  _initialized = true;
  Unsubscribe();
  for (const std::string& name : widgetTemplates) engine::Instantiate(name, beside);
}

}  // namespace game
