#include "game/persistence/time_manager.h"

#include "game/persistence/system_clock.h"

namespace game {

DateTime TimeManager::TimeNow() { return SystemClock::LocalNow(); }

void TimeManager::Awake() {
  SceneSingleton::Awake();
  // A duplicate on its way out must not replace the timer: the registered manager would go
  // on ticking the old one while listeners of Timed_Prop_Potion wait on the new one.
  if (Instance() != this) return;
  Timed_Prop_Potion = std::make_shared<SavedTimerProperty>("Timed_Prop_Potion");
  savedTimerProperties_ = {Timed_Prop_Potion};
}

// Listeners made with the scene learn the state the previous run left.
void TimeManager::Start() {
  for (const auto& timer : savedTimerProperties_) {
    if (!timer->OnStateChanged.Empty()) timer->OnStateChanged.Invoke(timer->IsEnabled());
  }
}

void TimeManager::Update() {
  for (const auto& timer : savedTimerProperties_) timer->Update();
}

}  // namespace game
