#pragma once
// GameObject: a named scene object with a Transform, an active flag and components.
// Objects are owned by the World; code outside a frame keeps Ref<GameObject>.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class World;

class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  int Layer() const { return layer_; }
  void SetLayer(int layer);
  void SetLayer(std::string_view layerName);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& GetTransform() { return *transform_; }
  const Transform& GetTransform() const { return *transform_; }
  World& GetWorld() const { return world_; }

  // Survives scene loads (applies to the root of its hierarchy).
  void DontDestroyOnLoad() { dontDestroyOnLoad_ = true; }
  bool SurvivesSceneLoad() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    component->updates_ = DeclaresUpdate<T>();
    component->lateUpdates_ = DeclaresLateUpdate<T>();
    component->triggerEnters_ = DeclaresTriggerEnter<T>();
    Attach(std::move(component));
    return ref;
  }

  // A component marked for destruction still answers until the end of the frame, as it does
  // everywhere else: code later in the frame finds what was destroyed earlier in it.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }

  // Depth-first, this object first. Inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (size_t i = 0; i < transform_->ChildCount(); ++i)
      if (auto* t = transform_->GetChild(i).GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }

  // This object, then its parent, up to the root.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->Parent())
      if (auto* c = t->GetGameObject().GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class World;
  friend class Transform;

  void Attach(std::unique_ptr<Component> component);
  void RefreshActiveInHierarchy();

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* c : GetComponents<T>()) out.push_back(c);
    for (size_t i = 0; i < transform_->ChildCount(); ++i)
      transform_->GetChild(i).GetGameObject().CollectInChildren<T>(out, includeInactive);
  }

  World& world_;
  std::string name_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;  // components_[0]
  size_t worldIndex_ = 0;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool dontDestroyOnLoad_ = false;
};

}  // namespace engine
