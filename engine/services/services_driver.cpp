#include "engine/services/services_driver.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/services/services.h"
#include "engine/time/clock.h"

namespace engine {

ServicesDriver& ServicesDriver::Ensure(World& world) {
  if (auto* existing = world.FindObjectOfType<ServicesDriver>(/*includeInactive=*/true)) return *existing;
  GameObject& object = world.CreateObject(kObjectName);
  object.DontDestroyOnLoad();
  return object.AddComponent<ServicesDriver>();
}

// Never left behind in the services, however the driver goes.
ServicesDriver::~ServicesDriver() { Services::DetachDriver(*this); }

void ServicesDriver::Awake() { Services::AttachDriver(*this); }

void ServicesDriver::Update() {
  // A spare driver takes over once the one the services had has gone.
  Services::AttachDriver(*this);
  if (Services::Driver() == this) Services::Tick(GetGameObject().GetWorld().GetClock().UnscaledDeltaTime());
}

void ServicesDriver::OnDestroy() { Services::DetachDriver(*this); }

}  // namespace engine
