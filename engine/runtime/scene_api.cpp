#include "engine/runtime/scene_api.h"

#include "engine/core/log.h"
#include "engine/runtime/runtime.h"

namespace engine {

World& CurrentWorld() { return Runtime::Current().GetWorld(); }

GameObject& NewObject(std::string name, Transform* parent) { return CurrentWorld().CreateObject(std::move(name), parent); }

namespace {
// The root is parented before the builder's fields are settled so that every hook (which
// runs at EndBuild) sees the object where it will live.
template <class Place>
GameObject* Build(std::string_view templateName, Transform* parent, Place place) {
  Runtime& rt = Runtime::Current();
  const TemplateBuilder* builder = rt.GetTemplates().Find(templateName);
  if (!builder) {
    Log::Error("no template named \"{}\"", templateName);
    return nullptr;
  }
  World& world = rt.GetWorld();
  world.BeginBuild();
  GameObject& root = world.CreateObject(std::string(templateName));
  (*builder)(root);
  if (parent) root.GetTransform().SetParent(parent, false);
  place(root.GetTransform());
  world.EndBuild();
  return &root;
}
}  // namespace

GameObject* Instantiate(std::string_view templateName, glm::vec3 position, glm::quat rotation, Transform* parent) {
  return Build(templateName, parent, [&](Transform& t) {
    t.SetPosition(position);
    t.SetRotation(rotation);
  });
}

// Keeps the template's own local placement under the parent.
GameObject* Instantiate(std::string_view templateName, Transform* parent) {
  return Build(templateName, parent, [](Transform&) {});
}

void Destroy(GameObject& object) { object.GetWorld().Destroy(object); }
void Destroy(Component& component) { component.GetGameObject().GetWorld().Destroy(component); }

bool LoadScene(std::string_view name) { return Runtime::Current().GetScenes().LoadScene(name); }

}  // namespace engine
