#pragma once
// SceneManager: scenes are registered builders loaded by name. A load asked for during a
// frame happens at its end: every object not marked to survive is destroyed, the new scene's
// builder runs, and SceneLoaded fires with the scene's name.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/notification.h"

namespace engine {

class World;

class SceneManager {
 public:
  using Builder = std::function<void()>;

  void Register(std::string name, Builder builder);
  bool Has(std::string_view name) const;

  // Loads at the end of the current frame; false (and a log line) for an unknown name.
  bool LoadScene(std::string_view name);
  // Loads now: for start-up, before the first frame.
  bool LoadSceneNow(std::string_view name, World& world);
  void ApplyPendingLoad(World& world);
  bool LoadPending() const { return pending_.has_value(); }

  const std::string& ActiveScene() const { return active_; }

  Notification<const std::string&> SceneLoaded;

 private:
  std::map<std::string, Builder, std::less<>> builders_;
  std::optional<std::string> pending_;
  std::string active_;
};

}  // namespace engine
