/*
 * Runs coroutines on behalf of owners, from their first resume to the freeing of their frames.
 * Start and StartChild adopt a coroutine into tasks_ and run it at once; afterwards the two step
 * functions resume the tasks whose wait is due. Stopping only marks a task, and Cleanup later
 * frees the marked and finished ones. The shared depth_ counter holds Cleanup back while a
 * coroutine or a walk of the list is active.
 */
#include "engine/time/routine_scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/time/clock.h"

namespace engine {
namespace {
// Frame times are sums of float-sized steps: allow for rounding when a wait lands on a frame.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

RoutineScheduler::~RoutineScheduler() { StopAll(); }

std::shared_ptr<RoutineTask> RoutineScheduler::Adopt(RoutineOwner& owner, Routine::Handle h) {
  assert((!owner.scheduler_ || owner.scheduler_ == this) && "an owner's routines all run on one scheduler");
  auto task = std::make_shared<RoutineTask>();
  task->Coroutine = h;
  task->Owner = &owner;
  task->Scheduler = this;
  // The raw pointer stays valid as tasks_ grows, since the vector moves shared pointers and not
  // the task itself.
  h.promise().Task = task.get();
  ++owner.routineCount_;
  owner.scheduler_ = this;
  tasks_.push_back(task);
  return task;
}

RoutineHandle RoutineScheduler::Start(RoutineOwner& owner, Routine routine) {
  if (!routine.Valid()) return {};
  auto task = Adopt(owner, routine.Release());
  Resume(*task);
  Cleanup();
  return RoutineHandle(task);
}

std::shared_ptr<RoutineTask> RoutineScheduler::StartChild(RoutineTask& parent, Routine::Handle child) {
  RoutineOwner* owner = parent.Owner;
  if (!child || !owner) {
    // The handle was already released to this call, so a refused child has to be destroyed here or
    // its frame would leak.
    if (child) child.destroy();
    return {};
  }
  auto task = Adopt(*owner, child);
  parent.Wait = RoutineWait::Child;
  Resume(*task);
  if (task->Done) {
    parent.Wait = RoutineWait::None;
  } else {
    task->Parent = &parent;
    // Parent is linked only after the child's first run, so a stop that hit the parent during that
    // run could not find the child; it is passed on here.
    if (parent.Stopped) StopTask(*task);
  }
  return task;
}

void RoutineScheduler::Resume(RoutineTask& task) {
  if (task.Done || task.Stopped) return;
  if (!task.Owner) {
    StopTask(task);
    return;
  }
  // Cleared before resuming because the coroutine sets its next wait while it runs; clearing
  // afterwards would erase that wait.
  task.Wait = RoutineWait::None;
  task.Condition = nullptr;
  ++depth_;
  task.Coroutine.resume();
  --depth_;
}

bool RoutineScheduler::ReadyInRoutineStep(const RoutineTask& task) const {
  // A wait issued in frame 10 is first considered in frame 11, even one of zero seconds.
  if (task.Done || task.Stopped || task.IssuedFrame >= clock_.FrameCount()) return false;
  switch (task.Wait) {
    case RoutineWait::NextFrame: return true;
    case RoutineWait::GameSeconds: return clock_.Time() + kTimeEpsilon >= task.Until;
    case RoutineWait::RealSeconds: return clock_.UnscaledTime() + kTimeEpsilon >= task.Until;
    case RoutineWait::Until: return task.Condition && task.Condition();
    case RoutineWait::Handle: {
      auto t = task.Awaited.lock();
      return !t || t->Done || t->Stopped;
    }
    default: return false;
  }
}

bool RoutineScheduler::ReadyAtEndOfFrame(const RoutineTask& task) const {
  return !task.Done && !task.Stopped && task.Wait == RoutineWait::EndOfFrame;
}

void RoutineScheduler::ResumeWhere(bool (RoutineScheduler::*ready)(const RoutineTask&) const) {
  // Routines started during this step are past n and wait for their own step; cleanup is held
  // back until the end so that the list does not shrink under the loop.
  ++depth_;
  for (size_t i = 0, n = tasks_.size(); i < n; ++i) {
    RoutineTask& task = *tasks_[i];
    if ((this->*ready)(task)) Resume(task);
  }
  --depth_;
  Cleanup();
}

void RoutineScheduler::ResumeTimed() { ResumeWhere(&RoutineScheduler::ReadyInRoutineStep); }
void RoutineScheduler::ResumeEndOfFrame() { ResumeWhere(&RoutineScheduler::ReadyAtEndOfFrame); }

void RoutineScheduler::StopTask(RoutineTask& task) {
  if (task.Done || task.Stopped) return;
  task.Stopped = true;
  for (auto& other : tasks_)
    if (other->Parent == &task) StopTask(*other);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (auto t = handle.Task().lock()) StopTask(*t);
  Cleanup();
}

void RoutineScheduler::StopAllOwnedBy(const RoutineOwner& owner) {
  for (size_t i = 0; i < tasks_.size(); ++i)
    if (tasks_[i]->Owner == &owner) StopTask(*tasks_[i]);
  Cleanup();
}

void RoutineScheduler::Abandon(RoutineOwner& owner) {
  for (size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask& task = *tasks_[i];
    if (task.Owner != &owner) continue;
    StopTask(task);
    // Cleared for finished tasks as well, because a Cleanup deferred by depth_ would otherwise
    // reach into a destroyed owner.
    task.Owner = nullptr;
  }
  owner.routineCount_ = 0;
  owner.scheduler_ = nullptr;
  Cleanup();
}

void RoutineScheduler::StopAll() {
  for (size_t i = 0; i < tasks_.size(); ++i) StopTask(*tasks_[i]);
  Cleanup();
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->Done && !t->Stopped; }));
}

void RoutineScheduler::Cleanup() {
  if (depth_ > 0) return;
  std::vector<std::shared_ptr<RoutineTask>> finished;
  std::erase_if(tasks_, [&](const std::shared_ptr<RoutineTask>& t) {
    if (!t->Done && !t->Stopped) return false;
    finished.push_back(t);
    return true;
  });
  // Free frames outside the list walk: a local's destructor may start or stop routines.
  ++depth_;
  for (auto& t : finished) {
    // Counted down before destroy(), since a local's destructor may start a routine on this same
    // owner and Adopt must then find the count settled.
    if (RoutineOwner* owner = t->Owner; owner && --owner->routineCount_ == 0) owner->scheduler_ = nullptr;
    t->Coroutine.destroy();
    t->Coroutine = {};
  }
  --depth_;
}

}  // namespace engine
