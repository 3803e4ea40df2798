#pragma once
// WorldContext: the engine parts a world's components use but the world does not own — the
// physics world, the tweens, the input — handed to it by whoever runs the world (the Runtime,
// or a test). A component finds them through its own object's world, so nothing below the
// runtime has to know the runtime, and two worlds can run side by side. One part per type.

#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class WorldContext {
 public:
  // The part stays the caller's: it must outlive the world or be withdrawn first.
  template <class T>
  void Provide(T& part) {
    Withdraw<T>();
    entries_.push_back({std::type_index(typeid(T)), &part});
  }

  template <class T>
  void Withdraw() {
    std::erase_if(entries_, [](const Entry& e) { return e.Type == std::type_index(typeid(T)); });
  }

  // Null when nobody provided one.
  template <class T>
  T* Find() const {
    for (const Entry& e : entries_)
      if (e.Type == std::type_index(typeid(T))) return static_cast<T*>(e.Part);
    return nullptr;
  }

 private:
  struct Entry {
    std::type_index Type;
    void* Part;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
