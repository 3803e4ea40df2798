#pragma once
// PoolSingleton<T, Kind>: the scene component in front of an ObjectPool, shared by the game
// pool and the menu pool. It registers as the scene's pool of its kind, fills itself from its
// resource folder as soon as it is made, and offers the ways callers take and return copies.
// Rotations are Euler angles in degrees.

#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/devtools/developer_tools.h"
#include "game/pools/object_pool.h"
#include "game/util/scene_singleton.h"

namespace game {

template <class T, PoolKind Kind>
class PoolSingleton : public SceneSingleton<T> {
 public:
  void Awake() override {
    SceneSingleton<T>::Awake();
    if (SceneSingleton<T>::Instance() == static_cast<T*>(this)) Initialize();
  }

  // Fills the pool from T::TARGET_DIR; once.
  void Initialize() {
    if (pool_) return;
    pool_.emplace(Kind, this->GetGameObject());
    const int32_t loaded = pool_->Fill(T::TARGET_DIR);
    if (DeveloperTools::DebugMode) engine::Log::Info("Loaded {}: {}", T::TARGET_DIR, loaded);
  }

  engine::GameObject* Spawn(std::string_view templateName) { return pool_ ? pool_->Spawn(templateName) : nullptr; }
  engine::GameObject* SpawnEnemy(std::string_view templateName) { return Spawn(templateName); }
  engine::GameObject* Spawn(std::string_view templateName, glm::vec3 position, glm::vec3 eulerDegrees,
                            engine::Transform* targetParent = nullptr) {
    engine::GameObject* copy = Spawn(templateName);
    if (!copy) return nullptr;
    engine::Transform& transform = copy->GetTransform();
    transform.SetPosition(position);
    transform.SetEulerAngles(eulerDegrees);
    if (targetParent) transform.SetParent(targetParent, true);
    return copy;
  }
  engine::GameObject* Spawn(std::string_view templateName, engine::Transform& targetParent) {
    engine::GameObject* copy = Spawn(templateName);
    if (copy) copy->GetTransform().SetParent(&targetParent, true);
    return copy;
  }

  void Despawn(engine::GameObject& gob) {
    if (pool_) pool_->Despawn(gob);
  }
  void Despawn(engine::Transform& transform) { Despawn(transform.GetGameObject()); }

  // The bookkeeping, for tests and benchmarks; empty before Initialize.
  const ObjectPool* Pool() const { return pool_ ? &*pool_ : nullptr; }

 protected:
  PoolSingleton() = default;

 private:
  std::optional<ObjectPool> pool_;
};

}  // namespace game
