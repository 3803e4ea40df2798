#pragma once
// Ref<T>: a weak handle to a game object or component. It reads as none once its object
// has been destroyed (at the end of the frame in which Destroy was called), also after the
// object's slot has been reused. Game code keeps Refs across frames, never raw pointers.

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->Handle() : ObjectHandle{}) {}
  Ref(T& object) : handle_(static_cast<const Object&>(object).Handle()) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : handle_(other.Handle()) {}

  T* Get() const { return static_cast<T*>(ObjectTable::Resolve(handle_)); }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* p = Get();
    assert(p && "Ref used after its object was destroyed");
    return p;
  }
  T& operator*() const { return *operator->(); }

  ObjectHandle Handle() const { return handle_; }
  void Reset() { handle_ = {}; }
  bool operator==(const Ref& other) const { return handle_ == other.handle_; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* object) const { return Get() == object; }

 private:
  ObjectHandle handle_;
};

}  // namespace engine
