#pragma once
// Component: behaviour attached to a GameObject. The world calls the lifecycle hooks in the
// engine's fixed order: Awake and OnEnable inside the call that creates the component (or when
// its object first becomes active), Start just before its first Update, then Update and
// LateUpdate every frame while enabled and active, OnDisable and OnDestroy on the way out.

#include <string>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "engine/time/routine_owner.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

// RoutineOwner comes first so that it goes last: routines cut loose by a component torn down
// outside the world's destruction step then already read the component as gone.
class Component : public RoutineOwner, public Object {
 public:
  ~Component() override = default;

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Routines run on this component, on its world's scheduler: they stop when it is destroyed
  // or its object deactivated (StopAllRoutines comes from RoutineOwner).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);

  // Lifecycle hooks; the defaults do nothing.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}

 private:
  friend class World;
  friend class GameObject;

  GameObject* gameObject_ = nullptr;  // the owning object outlives its components
  size_t worldIndex_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool building_ = false;       // made inside a template build; hooks wait for its end
};

}  // namespace engine
