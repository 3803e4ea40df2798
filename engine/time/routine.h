#pragma once
// Routines: C++20 coroutines that run on a component and wait on game time, real time,
// frames or conditions. Starting one runs its body at once up to its first wait; the
// scheduler resumes it at the step of the frame its wait belongs to (see Runtime::Frame).
// A routine stops for good when its owner goes (a component: destroyed, or its object
// deactivated). A wait reads the clock of the scheduler that runs the routine.
//
//   Routine Blink() { co_await WaitForSeconds(0.3f); Hide(); }
//   StartRoutine(Blink());
//
// Write routines as member functions or as free functions taking their arguments by value:
// a capturing lambda's captures die before the routine resumes.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class RoutineOwner;
class RoutineScheduler;
struct RoutineTask;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to whoever runs it.
  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

  // co_await AnotherRoutine(): runs it as a child on the same owner; resumes when it ends.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  Handle handle_;
};

enum class RoutineWait : uint8_t { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until, Child, Handle };

struct RoutineTask {
  Routine::Handle Coroutine;
  RoutineOwner* Owner = nullptr;          // null once the owner has gone
  RoutineScheduler* Scheduler = nullptr;  // runs it: its clock times the waits
  RoutineWait Wait = RoutineWait::None;
  double Until = 0;          // game or unscaled time at which a timed wait ends
  int64_t IssuedFrame = 0;   // a wait never ends in the frame it was issued in
  std::function<bool()> Condition;
  std::weak_ptr<RoutineTask> Awaited;  // for waits on another routine
  RoutineTask* Parent = nullptr;       // set while this task runs as a child
  bool Done = false;
  bool Stopped = false;
};

struct Routine::promise_type {
  RoutineTask* Task = nullptr;
  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();
};

// What StartRoutine returns: a handle that can stop the routine and tell if it still runs.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task_(std::move(task)) {}
  bool IsRunning() const;
  std::weak_ptr<RoutineTask> Task() const { return task_; }

  // co_await handle: wait until that routine has ended (checked once per frame).
  struct Awaiter {
    std::weak_ptr<RoutineTask> Target;
    bool await_ready() const;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
  };
  Awaiter operator co_await() const { return {task_}; }

 private:
  std::weak_ptr<RoutineTask> task_;
};

// [SECTION] waits

struct WaitForSeconds {
  float Seconds;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};

// On the clock's unscaled time, like everything that ignores the time scale (see Clock).
struct WaitForSecondsRealtime {
  float Seconds;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};

struct NextFrame {
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};

struct EndOfFrame {
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};

// Resumes in the routine step of the first later frame at which the condition holds.
struct WaitUntil {
  std::function<bool()> Condition;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const {}
};

struct Routine::ChildAwaiter {
  Routine::Handle Child;
  bool await_ready() const { return !Child; }
  bool await_suspend(Routine::Handle parent);
  void await_resume() const {}
};

}  // namespace engine
