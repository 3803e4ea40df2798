#pragma once
// HandWorld: a world run by hand, with no Runtime anywhere — its own clock, routines, physics,
// tweens and input, handed down the way the runtime hands down its own, and one frame stepped
// in the runtime's order. Two of them run side by side.

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/time/clock.h"
#include "engine/time/routine_scheduler.h"
#include "engine/tween/tween_manager.h"

namespace test {

struct HandWorld {
  static constexpr double kStep = 1.0 / 60.0;

  HandWorld() {
    world.GetContext().Provide(physics);
    world.GetContext().Provide(tweens);
    world.GetContext().Provide(input);
  }
  ~HandWorld() { world.DestroyAll(); }

  void Frame(double dt = kStep) {
    clock.BeginFrame(dt);
    input.BeginFrame();
    physics.Step(static_cast<float>(clock.DeltaTime()));
    world.RunStarts();
    world.RunUpdates();
    routines.ResumeTimed();
    tweens.Update(static_cast<float>(clock.DeltaTime()), static_cast<float>(clock.UnscaledDeltaTime()));
    world.RunLateUpdates();
    routines.ResumeEndOfFrame();
    world.FlushDestroyed();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  engine::Clock clock;
  engine::Input input;
  engine::PhysicsWorld physics;  // before the world: it outlives every collider
  engine::RoutineScheduler routines{clock};
  engine::World world{routines};
  engine::TweenManager tweens;
};

}  // namespace test
