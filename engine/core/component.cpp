/*
 * Passes changes of a component's enabled flag on to its world, and runs its routines on that
 * world's scheduler.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/time/routine_scheduler.h"

namespace engine {

bool Component::IsActiveAndEnabled() const { return enabled_ && gameObject_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the world is called, so code run from there already reads the new state.
  enabled_ = enabled;
  World& world = gameObject_->GetWorld();
  if (enabled) {
    // Under an inactive object, enabling only records the flag.
    if (gameObject_->ActiveInHierarchy()) world.ActivateComponent(*this);
  } else {
    world.DisableComponent(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!routine.Valid()) return {};
  // The enabled flag is not tested: a disabled component on an active object can still start
  // routines.
  if (!gameObject_->ActiveInHierarchy() || IsDestroying()) {
    Log::Warning("routine not started: \"{}\" is inactive or being destroyed", gameObject_->Name());
    return {};
  }
  return gameObject_->GetWorld().GetRoutines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { gameObject_->GetWorld().GetRoutines().Stop(handle); }

}  // namespace engine
