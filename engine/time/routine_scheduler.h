#pragma once
// RoutineScheduler: owns every running routine and resumes each at its step of the frame:
// timed waits, next-frame waits and conditions in the routine step (after Update), end-of-frame
// waits after rendering. Stopped routines are freed only when no routine is running, so a
// routine may stop itself or its owner safely. Its waits are timed by the clock it is given.

#include <memory>
#include <vector>

#include "engine/time/routine.h"
#include "engine/time/routine_owner.h"

namespace engine {

class Clock;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait. Whether the owner may run routines at all is the
  // owner's to decide before it asks.
  RoutineHandle Start(RoutineOwner& owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAllOwnedBy(const RoutineOwner& owner);
  // An owner on its way out: its routines stop and forget it.
  void Abandon(RoutineOwner& owner);
  void StopAll();

  void ResumeTimed();       // the routine step
  void ResumeEndOfFrame();  // after rendering

  size_t RunningCount() const;
  const Clock& GetClock() const { return clock_; }

  // Used by ChildAwaiter: starts a routine as the child of the running one.
  std::shared_ptr<RoutineTask> StartChild(RoutineTask& parent, Routine::Handle child);

 private:
  std::shared_ptr<RoutineTask> Adopt(RoutineOwner& owner, Routine::Handle h);
  void Resume(RoutineTask& task);
  bool ReadyInRoutineStep(const RoutineTask& task) const;
  void ResumeWhere(bool (RoutineScheduler::*ready)(const RoutineTask&) const);
  bool ReadyAtEndOfFrame(const RoutineTask& task) const;
  void StopTask(RoutineTask& task);
  void Cleanup();

  const Clock& clock_;
  std::vector<std::shared_ptr<RoutineTask>> tasks_;
  int depth_ = 0;                    // routines currently inside resume()
};

}  // namespace engine
