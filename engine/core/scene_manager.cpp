/*
 * Loads in two steps: LoadScene checks and records the name, then ApplyPendingLoad clears the
 * world, runs the builder and raises SceneLoaded. A second request made before that replaces the
 * first.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void SceneManager::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

bool SceneManager::LoadScene(std::string_view name) {
  if (!Has(name)) {
    Log::Error("scene \"{}\" is not registered", name);
    return false;
  }
  pending_ = std::string(name);
  return true;
}

bool SceneManager::LoadSceneNow(std::string_view name, World& world) {
  if (!LoadScene(name)) return false;
  ApplyPendingLoad(world);
  return true;
}

void SceneManager::ApplyPendingLoad(World& world) {
  if (!pending_) return;
  const std::string name = std::move(*pending_);
  // Emptied before the builder and the handlers run, so a load they request stays pending for the
  // next call.
  pending_.reset();
  world.DestroyForSceneLoad();
  active_ = name;
  // The lookup cannot miss: LoadScene admits only registered names, and no method here removes a
  // builder.
  builders_.find(name)->second();
  SceneLoaded.Invoke(active_);
}

}  // namespace engine
