#include "engine/core/game_object.h"

#include <cassert>

#include "engine/core/layer_mask.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

// Components go in reverse order of addition; the Transform (first) goes last.
GameObject::~GameObject() {
  while (!components_.empty()) components_.pop_back();
}

void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  for (const auto& component : components_) component->OnLayerChanged();
}

void GameObject::SetLayer(std::string_view layerName) {
  const int layer = LayerMask::NameToLayer(layerName);
  if (layer >= 0) SetLayer(layer);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

bool GameObject::SurvivesSceneLoad() const {
  const GameObject& root = const_cast<Transform&>(*transform_).Root().GetGameObject();
  return root.dontDestroyOnLoad_;
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_->Parent();
  const bool now = activeSelf_ && (!parent || parent->GetGameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) world_.OnHierarchyActivated(*this);
  else world_.OnHierarchyDeactivated(*this);
  // The children as they are now: a hook below may re-parent one. They wait on the world's
  // shared stack rather than in a copy, so switching a pooled object with children on and off
  // allocates nothing; a nested refresh stacks its own children above these and takes them off
  // again before we go on.
  std::vector<Transform*>& stack = world_.activationStack_;
  const size_t first = stack.size();
  stack.insert(stack.end(), transform_->children_.begin(), transform_->children_.end());
  const size_t end = stack.size();
  for (size_t i = first; i < end; ++i) stack[i]->GetGameObject().RefreshActiveInHierarchy();
  stack.resize(first);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  // The first component of every object is its Transform (World::CreateObject).
  assert(transform_ || dynamic_cast<Transform*>(&c));
  c.transform_ = transform_ ? transform_ : static_cast<Transform*>(&c);
  components_.push_back(std::move(component));
  world_.OnComponentAdded(c);
}

}  // namespace engine
