#pragma once
// Object: the base of everything in a scene that can be destroyed (game objects and
// components). Each live object owns one slot of the ObjectTable; the slot's serial number
// changes when the object goes, which is what lets a Ref<T> notice that its object is gone
// even after the slot has been handed to a newer object.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ObjectHandle {
  uint32_t Slot = 0;
  uint32_t Serial = 0;  // 0 never names a live object
  bool operator==(const ObjectHandle&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectHandle Handle() const { return handle_; }
  // Marked for destruction: still answers until the end of the frame.
  bool IsDestroying() const { return destroying_; }

 protected:
  void MarkDestroying() { destroying_ = true; }

 private:
  friend class World;
  ObjectHandle handle_;
  bool destroying_ = false;
};

// Slots of live objects. Single-threaded, like the rest of the scene.
class ObjectTable {
 public:
  static ObjectHandle Register(Object* object);
  static void Release(ObjectHandle handle);
  static Object* Resolve(ObjectHandle handle) {
    const auto& e = Entries();
    if (handle.Slot >= e.size()) return nullptr;
    const Entry& entry = e[handle.Slot];
    return entry.Serial == handle.Serial ? entry.Target : nullptr;
  }
  static size_t LiveCount();

 private:
  struct Entry {
    Object* Target = nullptr;
    uint32_t Serial = 0;
  };
  static std::vector<Entry>& Entries();
};

}  // namespace engine
