#include "engine/core/world.h"

#include <cassert>

#include "engine/core/log.h"
#include "engine/time/routine_scheduler.h"

namespace engine {

World::World(RoutineScheduler& routines) : routines_(routines) {}

World::~World() { DestroyAll(); }

const Clock& World::GetClock() const { return routines_.GetClock(); }

GameObject& World::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& go = *objects_.back();
  go.worldIndex_ = objects_.size() - 1;
  go.transform_ = &go.AddComponent<Transform>();
  if (parent) go.transform_->SetParent(parent, false);
  return go;
}

// [SECTION] lifecycle hooks

void World::OnComponentAdded(Component& c) {
  if (c.updates_) {
    c.updateIndex_ = static_cast<uint32_t>(updaters_.size());
    updaters_.push_back(&c);
  }
  if (c.lateUpdates_) {
    c.lateUpdateIndex_ = static_cast<uint32_t>(lateUpdaters_.size());
    lateUpdaters_.push_back(&c);
  }
  if (buildDepth_ > 0) {
    c.building_ = true;
    pendingBuild_.emplace_back(&c);
    return;
  }
  ActivateComponent(c);
}

void World::ActivateComponent(Component& c) {
  if (c.building_ || c.IsDestroying() || !c.gameObject_->ActiveInHierarchy()) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Awake may have switched the object or the component off again.
  if (c.enabled_ && c.gameObject_->ActiveInHierarchy()) EnableComponent(c);
}

void World::EnableComponent(Component& c) {
  if (c.enabledCalled_ || c.building_ || !c.awoken_) return;
  c.enabledCalled_ = true;
  if (!c.started_) pendingStart_.emplace_back(&c);
  c.OnEnable();
}

void World::DisableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.OnDisable();
}

void World::OnHierarchyActivated(GameObject& go) {
  // Index loop: a hook may add components to this object.
  for (size_t i = 0; i < go.components_.size(); ++i) ActivateComponent(*go.components_[i]);
}

void World::OnHierarchyDeactivated(GameObject& go) {
  for (size_t i = 0; i < go.components_.size(); ++i) Quiet(*go.components_[i]);
}

// Off, for now or for good: OnDisable, and its routines stop (they do not survive it).
void World::Quiet(Component& c) {
  DisableComponent(c);
  c.StopAllRoutines();
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
  assert(buildDepth_ > 0);
  if (--buildDepth_ > 0) return;
  std::vector<Ref<Component>> built;
  built.swap(pendingBuild_);
  for (auto& ref : built)
    if (Component* c = ref.Get()) c->building_ = false;
  for (auto& ref : built)
    if (Component* c = ref.Get()) ActivateComponent(*c);
}

// [SECTION] frame steps

void World::RunStarts() {
  // Index loop: a Start may create objects whose own Start then runs in this same step.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].Get();
    if (!c || c->started_ || !c->enabledCalled_) continue;
    c->started_ = true;
    c->Start();
  }
  pendingStart_.clear();
}

void World::RunUpdates() {
  // Components made during this loop are not started yet and so wait for the next frame.
  for (size_t i = 0, n = updaters_.size(); i < n; ++i) {
    Component* c = updaters_[i];
    if (c && c->started_ && c->enabledCalled_) c->Update();
  }
}

void World::RunLateUpdates() {
  for (size_t i = 0, n = lateUpdaters_.size(); i < n; ++i) {
    Component* c = lateUpdaters_[i];
    if (c && c->started_ && c->enabledCalled_) c->LateUpdate();
  }
}

// [SECTION] destruction

void World::MarkDestroying(GameObject& go) {
  go.MarkDestroying();
  for (auto& c : go.components_) c->MarkForDestruction();
  for (Transform* child : go.transform_->children_) MarkDestroying(child->GetGameObject());
}

void World::Destroy(GameObject& object) {
  if (object.IsDestroying()) return;
  MarkDestroying(object);
  destroyQueue_.emplace_back(&object);
}

void World::Destroy(Component& component) {
  if (&component == component.gameObject_->transform_) {
    Log::Error("a Transform cannot be destroyed apart from its object (\"{}\")", component.gameObject_->Name());
    return;
  }
  if (component.IsDestroying()) return;
  component.MarkForDestruction();
  destroyQueue_.emplace_back(&component);
}

void World::FlushDestroyed() {
  // OnDestroy may destroy more: keep going until the queue stays empty.
  while (!destroyQueue_.empty()) {
    destroyBatch_.swap(destroyQueue_);
    for (auto& ref : destroyBatch_) {
      Object* o = ref.Get();
      if (!o) continue;  // went with its parent already
      if (auto* go = dynamic_cast<GameObject*>(o)) DestroyObjectNow(*go);
      else DestroyComponentNow(static_cast<Component&>(*o));
    }
    destroyBatch_.clear();
  }
  Compact();
}

void World::DestroyObjectNow(GameObject& go) {
  // Children first, so that a parent's OnDestroy still finds nothing half-gone above it.
  while (go.transform_->ChildCount() > 0) {
    GameObject& child = go.transform_->children_.back()->GetGameObject();
    child.MarkDestroying();
    DestroyObjectNow(child);
  }
  // Every component is off before any hears OnDestroy, so an OnDestroy finds its siblings whole.
  for (size_t i = 0; i < go.components_.size(); ++i) Quiet(*go.components_[i]);
  for (size_t i = 0; i < go.components_.size(); ++i) Bury(*go.components_[i]);
  go.transform_->DetachFromParent();
  assert(objects_[go.worldIndex_].get() == &go);
  objects_[go.worldIndex_].reset();
  ++removedObjects_;
}

void World::DestroyComponentNow(Component& c) {
  GameObject& go = *c.gameObject_;
  Quiet(c);
  Bury(c);
  std::erase_if(go.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

// The last of a component in the world: OnDestroy, and out of the update list (its slot is
// compacted away at the end of the flush). Transforms are in no list.
void World::Bury(Component& c) {
  if (c.awoken_) c.OnDestroy();
  LeaveUpdateLists(c);
}

// The entry goes to null now and out of the list at the next Compact, so that an update
// loop running over the list keeps its places.
void World::LeaveUpdateLists(Component& c) {
  if (c.updates_ && updaters_[c.updateIndex_] == &c) {
    updaters_[c.updateIndex_] = nullptr;
    ++removedUpdaters_;
  }
  if (c.lateUpdates_ && lateUpdaters_[c.lateUpdateIndex_] == &c) {
    lateUpdaters_[c.lateUpdateIndex_] = nullptr;
    ++removedLateUpdaters_;
  }
}

void World::Compact() {
  if (removedObjects_ > 0) {
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return !p; });
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
    removedObjects_ = 0;
  }
  if (removedUpdaters_ > 0) {
    std::erase(updaters_, nullptr);
    for (uint32_t i = 0; i < updaters_.size(); ++i) updaters_[i]->updateIndex_ = i;
    removedUpdaters_ = 0;
  }
  if (removedLateUpdaters_ > 0) {
    std::erase(lateUpdaters_, nullptr);
    for (uint32_t i = 0; i < lateUpdaters_.size(); ++i) lateUpdaters_[i]->lateUpdateIndex_ = i;
    removedLateUpdaters_ = 0;
  }
}

void World::DestroyForSceneLoad() {
  for (const auto& go : objects_)
    if (go && !go->IsDestroying() && !go->GetTransform().Parent() && !go->dontDestroyOnLoad_) Destroy(*go);
  FlushDestroyed();
}

void World::DestroyAll() {
  for (const auto& go : objects_)
    if (go && !go->GetTransform().Parent()) Destroy(*go);
  FlushDestroyed();
}

}  // namespace engine
