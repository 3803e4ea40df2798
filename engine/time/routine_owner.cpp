#include "engine/time/routine_owner.h"

#include "engine/time/routine_scheduler.h"

namespace engine {

void RoutineOwner::StopAllRoutines() {
  if (scheduler_) scheduler_->StopAllOwnedBy(*this);
}

// The world stops an object's routines before its OnDestroy; this catches an owner that goes
// any other way, and cuts its routines loose so that none of them touches it again.
RoutineOwner::~RoutineOwner() {
  if (scheduler_) scheduler_->Abandon(*this);
}

}  // namespace engine
