#pragma once
// World: owns every game object of the running game and drives the component lifecycle.
// It keeps objects in creation order, and in the same order the components whose type has an
// Update or a LateUpdate of its own (the others are never visited by the frame), the queue of
// components waiting for Start, and the queue of objects to destroy at the end of the frame.
// Its components run their routines on the scheduler it is given and read that scheduler's
// clock; the other parts they use come through the context.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world_context.h"

namespace engine {

class Clock;
class RoutineScheduler;

class World {
 public:
  explicit World(RoutineScheduler& routines);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  RoutineScheduler& GetRoutines() { return routines_; }
  // The clock of this world's frames (its routines' clock).
  const Clock& GetClock() const;
  WorldContext& GetContext() { return context_; }
  const WorldContext& GetContext() const { return context_; }

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);

  // Marks for destruction; the object goes at the end of the frame, children with it.
  void Destroy(GameObject& object);
  void Destroy(Component& component);

  // Template builds: components added between these two calls get Awake and OnEnable only
  // at the end, so a builder can set every field before any hook sees the object.
  void BeginBuild();
  void EndBuild();

  // [SECTION] frame steps, called by the Runtime in frame order
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void FlushDestroyed();
  // Scene change: every object not marked to survive goes now.
  void DestroyForSceneLoad();
  void DestroyAll();

  // Objects marked for destruction are still found until the end of the frame.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& go : objects_) {
      if (!go || (!includeInactive && !go->ActiveInHierarchy())) continue;
      if (auto* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& go : objects_) {
      if (!go || (!includeInactive && !go->ActiveInHierarchy())) continue;
      for (auto* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
  }

  size_t ObjectCount() const { return objects_.size() - removedObjects_; }
  // Components visited by the Update (LateUpdate) step, disabled ones included.
  size_t UpdateListSize() const { return updaters_.size() - removedUpdaters_; }
  size_t LateUpdateListSize() const { return lateUpdaters_.size() - removedLateUpdaters_; }
  // Live objects in creation order (entries may be null until the end of the frame).
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

 private:
  friend class GameObject;
  friend class Component;

  void OnComponentAdded(Component& c);
  void ActivateComponent(Component& c);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void OnHierarchyActivated(GameObject& go);
  void OnHierarchyDeactivated(GameObject& go);
  void MarkDestroying(GameObject& go);
  void DestroyObjectNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void Quiet(Component& c);
  void Bury(Component& c);
  void LeaveUpdateLists(Component& c);
  void Compact();

  RoutineScheduler& routines_;
  WorldContext context_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> updaters_;      // components with an Update, in creation order
  std::vector<Component*> lateUpdaters_;  // components with a LateUpdate, in creation order
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> pendingBuild_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Object>> destroyBatch_;  // reused so that flushing allocates nothing
  // Children waiting for their activation to be refreshed (GameObject::SetActive), reused.
  std::vector<Transform*> activationStack_;
  size_t removedObjects_ = 0;
  size_t removedUpdaters_ = 0;
  size_t removedLateUpdaters_ = 0;
  int buildDepth_ = 0;
};

}  // namespace engine
