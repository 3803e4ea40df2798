#pragma once
// ComponentRegistry<T>: the list of T components that are active and enabled right now, kept
// by the components themselves from OnEnable / OnDisable. The renderer and the camera brain
// walk these short lists every frame instead of searching the whole world (thousands of units,
// most of which are not cameras or lights).
//
// Membership is a RegistryEntry member of the component: removal is O(1) (swap with the last)
// and the entry also leaves in its destructor, so a component never outlives its place here.
// Order is the order of enabling, except after a removal swapped the last entry forward; users
// that need a stable order (cameras by depth) sort what they read.

#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class ComponentRegistry {
 public:
  static const std::vector<T*>& Items() { return ItemsStorage(); }

  static void Add(T* item, size_t& index) {
    auto& items = ItemsStorage();
    index = items.size();
    items.push_back(item);
  }

  static void Remove(size_t index) {
    auto& items = ItemsStorage();
    T* moved = items.back();
    items[index] = moved;
    moved->registryEntry_.index_ = index;
    items.pop_back();
  }

 private:
  static std::vector<T*>& ItemsStorage() {
    static std::vector<T*> items;
    return items;
  }
};

// The member a registered component holds. T must befriend ComponentRegistry<T>.
template <class T>
class RegistryEntry {
 public:
  RegistryEntry() = default;
  RegistryEntry(const RegistryEntry&) = delete;
  RegistryEntry& operator=(const RegistryEntry&) = delete;
  ~RegistryEntry() { Leave(); }

  void Join(T* owner) {
    if (!joined_) ComponentRegistry<T>::Add(owner, index_);
    joined_ = true;
  }
  void Leave() {
    if (joined_) ComponentRegistry<T>::Remove(index_);
    joined_ = false;
  }
  bool Joined() const { return joined_; }

 private:
  friend class ComponentRegistry<T>;
  size_t index_ = 0;
  bool joined_ = false;
};

}  // namespace engine
