#pragma once
// SceneBuild: brackets a scene builder so that every component made inside it gets Awake and
// OnEnable only when the whole scene exists, as an authored scene does: a manager's Awake
// then finds its references set and its neighbours made.

#include "engine/core/world.h"
#include "engine/runtime/scene_api.h"

namespace game {

class SceneBuild {
 public:
  SceneBuild() : world_(engine::CurrentWorld()) { world_.BeginBuild(); }
  ~SceneBuild() { world_.EndBuild(); }
  SceneBuild(const SceneBuild&) = delete;
  SceneBuild& operator=(const SceneBuild&) = delete;

 private:
  engine::World& world_;
};

}  // namespace game
