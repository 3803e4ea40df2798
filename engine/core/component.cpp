#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/runtime/runtime.h"

namespace engine {

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && gameObject_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  World& world = gameObject_->GetWorld();
  if (enabled) {
    if (gameObject_->ActiveInHierarchy()) world.ActivateComponent(*this);
  } else {
    world.DisableComponent(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Runtime::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { Runtime::Current().Routines().Stop(handle); }

void Component::StopAllRoutines() {
  if (routineCount_ > 0) Runtime::Current().Routines().StopAllOwnedBy(*this);
}

}  // namespace engine
