#pragma once
// RoutineOwner: what routines run on. The scheduler counts the routines running on an owner;
// an owner that goes stops whatever still runs on it, so a routine never resumes for something
// destroyed. Components are the owners of the game; the scheduler needs nothing else of them,
// which keeps the clock and the routines free of the scene's types.

namespace engine {

class RoutineScheduler;

class RoutineOwner {
 public:
  RoutineOwner() = default;
  RoutineOwner(const RoutineOwner&) = delete;
  RoutineOwner& operator=(const RoutineOwner&) = delete;

  bool HasRoutines() const { return routineCount_ > 0; }
  // Stops every routine running on this owner.
  void StopAllRoutines();

 protected:
  ~RoutineOwner();

 private:
  friend class RoutineScheduler;

  // Set by the scheduler while routines run here and cleared when the last one is freed or
  // the scheduler goes, so it never dangles.
  RoutineScheduler* scheduler_ = nullptr;
  int routineCount_ = 0;
};

}  // namespace engine
