#pragma once
// SceneSingleton<T>: the base of every per-scene manager (T is the manager itself). The first
// object of the class registers itself as Instance when it is created (Awake); a second one
// asks for its whole scene object to be destroyed and does not register, though the rest of
// its own Awake still runs. Instance is held as a Ref, so it reads as none once its object
// has been destroyed, and the first manager of a newly loaded scene registers itself.
//
// A derived class with its own Awake calls SceneSingleton<T>::Awake() first.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/runtime/scene_api.h"

namespace game {

template <class T>
class SceneSingleton : public engine::Component {
 public:
  // The registered manager, or null when there is none (or it has been destroyed).
  static T* Instance() { return instance_.Get(); }
  static void SetInstance(T* instance) { instance_ = instance; }

  void Awake() override {
    T* current = instance_.Get();
    if (current == static_cast<T*>(this)) return;
    if (current) {
      engine::Destroy(GetGameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
  }

 protected:
  SceneSingleton() = default;

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace game
