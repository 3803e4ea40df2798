#include "engine/services/services_driver.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_api.h"
#include "engine/runtime/runtime.h"
#include "engine/services/services.h"

namespace engine {

ServicesDriver& ServicesDriver::Ensure() {
  if (auto* existing = FindObjectOfType<ServicesDriver>(/*includeInactive=*/true)) return *existing;
  GameObject& object = NewObject(kObjectName);
  object.DontDestroyOnLoad();
  return object.AddComponent<ServicesDriver>();
}

void ServicesDriver::Update() { Services::Tick(Runtime::Current().GetClock().UnscaledDeltaTime()); }

}  // namespace engine
