#pragma once
// SingletonAsset<T>: the base of configuration assets (T is the asset itself): objects loaded
// from content, not scene objects. Every asset of the class counts as loaded while it
// exists; whoever owns it (usually a scene component holding a shared_ptr) decides how long.
// Instance answers the cached asset while it exists, otherwise the first loaded one that
// still exists (or none), and caches that.

#include <algorithm>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace game {

template <class T>
class SingletonAsset : public engine::Object {
 public:
  static T* Instance() {
    if (auto* cached = instance_.Get()) return static_cast<T*>(cached);
    auto& loaded = Loaded();
    std::erase_if(loaded, [](const engine::Ref<SingletonAsset>& asset) { return !asset; });
    instance_ = loaded.empty() ? engine::Ref<SingletonAsset>() : loaded.front();
    return static_cast<T*>(instance_.Get());
  }

 protected:
  SingletonAsset() { Loaded().push_back(engine::Ref<SingletonAsset>(this)); }
  ~SingletonAsset() override { std::erase(Loaded(), engine::Ref<SingletonAsset>(this)); }

 private:
  // Assets of this class in the order they were made.
  static std::vector<engine::Ref<SingletonAsset>>& Loaded() {
    static std::vector<engine::Ref<SingletonAsset>> loaded;
    return loaded;
  }

  static inline engine::Ref<SingletonAsset> instance_;
};

}  // namespace game
