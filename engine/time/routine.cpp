#include "engine/time/routine.h"

#include <cstdio>
#include <exception>

#include "engine/time/clock.h"
#include "engine/time/routine_scheduler.h"

namespace engine {
namespace {
RoutineTask& TaskOf(Routine::Handle h) { return *h.promise().Task; }
const Clock& ClockOf(Routine::Handle h) { return TaskOf(h).Scheduler->GetClock(); }

void BeginWait(Routine::Handle h, RoutineWait wait) {
  RoutineTask& task = TaskOf(h);
  task.Wait = wait;
  task.IssuedFrame = ClockOf(h).FrameCount();
}
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  // A routine that was made but never started is simply dropped.
  if (handle_) handle_.destroy();
}

Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{Release()}; }

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  RoutineTask& task = TaskOf(h);
  task.Done = true;
  // A child that ends hands control straight back to the routine that awaited it.
  RoutineTask* parent = std::exchange(task.Parent, nullptr);
  if (parent && !parent->Stopped && !parent->Done && parent->Wait == RoutineWait::Child) {
    parent->Wait = RoutineWait::None;
    return parent->Coroutine;
  }
  return std::noop_coroutine();
}

// The game cannot go on from a half-run routine. Straight to standard error: nothing else is
// sure to work any more, and the process ends here.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korvex: error: routine threw: %s\n", e.what());
  } catch (...) {
    std::fputs("korvex: error: routine threw a non-standard exception\n", stderr);
  }
  std::terminate();
}

bool RoutineHandle::IsRunning() const {
  auto t = task_.lock();
  return t && !t->Done && !t->Stopped;
}

bool RoutineHandle::Awaiter::await_ready() const {
  auto t = Target.lock();
  return !t || t->Done || t->Stopped;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) const {
  BeginWait(h, RoutineWait::Handle);
  TaskOf(h).Awaited = Target;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  BeginWait(h, RoutineWait::GameSeconds);
  TaskOf(h).Until = ClockOf(h).Time() + static_cast<double>(Seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  BeginWait(h, RoutineWait::RealSeconds);
  TaskOf(h).Until = ClockOf(h).UnscaledTime() + static_cast<double>(Seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const { BeginWait(h, RoutineWait::NextFrame); }

void EndOfFrame::await_suspend(Routine::Handle h) const { BeginWait(h, RoutineWait::EndOfFrame); }

void WaitUntil::await_suspend(Routine::Handle h) {
  BeginWait(h, RoutineWait::Until);
  TaskOf(h).Condition = std::move(Condition);
}

bool Routine::ChildAwaiter::await_suspend(Routine::Handle parent) {
  RoutineTask& parentTask = TaskOf(parent);
  auto child = parentTask.Scheduler->StartChild(parentTask, std::exchange(Child, {}));
  // A child that finished without waiting lets the parent go straight on.
  return child && !child->Done;
}

}  // namespace engine
