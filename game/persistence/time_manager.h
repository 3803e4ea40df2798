#pragma once
// TimeManager: owns the game's saved timers, ticks them every frame and tells listeners
// their state when the scene starts. One per scene (SceneSingleton).

#include <memory>
#include <string_view>
#include <vector>

#include "game/persistence/date_time.h"
#include "game/persistence/saved_timer_property.h"
#include "game/util/scene_singleton.h"

namespace game {

class TimeManager : public SceneSingleton<TimeManager> {
 public:
  static constexpr std::string_view FINISHED_TEXT = "Finished";
  static constexpr std::string_view ZEROES_TEXT = "00:00:00";

  // Made anew by each scene's manager; shared so a holder keeps it past a scene change.
  static inline std::shared_ptr<SavedTimerProperty> Timed_Prop_Potion;

  // The device's current local date and time.
  static DateTime TimeNow();

  const std::vector<std::shared_ptr<SavedTimerProperty>>& SavedTimerProperties() const {
    return savedTimerProperties_;
  }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  std::vector<std::shared_ptr<SavedTimerProperty>> savedTimerProperties_;
};

}  // namespace game
