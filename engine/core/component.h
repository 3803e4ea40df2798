#pragma once
// Component: behaviour attached to a GameObject. The world calls the lifecycle hooks in the
// engine's fixed order: Awake and OnEnable inside the call that creates the component (or when
// its object first becomes active), Start just before its first Update, then Update and
// LateUpdate every frame while enabled and active, OnDisable and OnDestroy on the way out.

#include <cstdint>
#include <string>
#include <type_traits>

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
  // Kept beside the object: nearly every Update starts here, and thousands of them a frame
  // would otherwise each wait for the object before they could ask for its transform.
  Transform& GetTransform() const { return *transform_; }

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
  // Whether its type has an OnTriggerEnter of its own: a contact is told to those only.
  bool HearsTriggerEnter() const { return triggerEnters_; }

 protected:
  // For engine components that keep a system's copy of their state (a collider's in the
  // physics world): the object's layer changed, or this component was marked for destruction
  // (it still answers until the destruction step). The defaults do nothing.
  virtual void OnLayerChanged() {}
  virtual void OnMarkedForDestruction() {}

 private:
  friend class World;
  friend class GameObject;

  void MarkForDestruction() {
    MarkDestroying();
    OnMarkedForDestruction();
  }

  GameObject* gameObject_ = nullptr;  // the owning object outlives its components
  Transform* transform_ = nullptr;    // its object's, which goes last of its components
  uint32_t updateIndex_ = 0;          // its place in the world's update list, when it is in it
  uint32_t lateUpdateIndex_ = 0;      // likewise for LateUpdate
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool building_ = false;       // made inside a template build; hooks wait for its end
  bool updates_ = false;        // its type declares Update: the world calls it every frame
  bool lateUpdates_ = false;    // likewise for LateUpdate
  bool triggerEnters_ = false;  // likewise for OnTriggerEnter
};

// Whether components of type T have an Update (LateUpdate, OnTriggerEnter) of their own,
// declared by T or by a class between it and Component. Only those go into the world's update
// lists, so the thousands of transforms, colliders and bodies that never update cost nothing
// per frame; likewise a contact calls only the handlers there are.
// A hook that cannot be named from here (private, or overloaded) counts as declared.
template <class T>
constexpr bool DeclaresUpdate() {
  if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  else return true;
}
template <class T>
constexpr bool DeclaresLateUpdate() {
  if constexpr (requires { &T::LateUpdate; })
    return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  else return true;
}
template <class T>
constexpr bool DeclaresTriggerEnter() {
  if constexpr (requires { &T::OnTriggerEnter; })
    return !std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>;
  else return true;
}

}  // namespace engine
