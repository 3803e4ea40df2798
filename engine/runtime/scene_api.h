#pragma once
// The scene calls game code makes everywhere: make, copy, find and destroy objects, load
// scenes. They act on the running Runtime.

#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

World& CurrentWorld();

GameObject& NewObject(std::string name, Transform* parent = nullptr);

// Copies a registered template at a world position and rotation under parent. An unknown
// template is one log line and nullptr.
GameObject* Instantiate(std::string_view templateName, glm::vec3 position = glm::vec3(0.f),
                        glm::quat rotation = glm::quat(1.f, 0.f, 0.f, 0.f), Transform* parent = nullptr);
GameObject* Instantiate(std::string_view templateName, Transform* parent);

void Destroy(GameObject& object);
void Destroy(Component& component);
// Destroys what a Ref names, if it is still there.
template <class T>
void Destroy(const Ref<T>& ref) {
  if (T* p = ref.Get()) Destroy(*p);
}

bool LoadScene(std::string_view name);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return CurrentWorld().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return CurrentWorld().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
