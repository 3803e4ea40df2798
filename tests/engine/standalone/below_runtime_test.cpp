// The engine below the runtime, run by hand: each part works from what it is handed (the
// world's routines and clock, the physics world, tweens and input in the world's context), so
// two worlds run side by side and nothing needs a Runtime. This executable links no runtime.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/services/recording_haptics.h"
#include "engine/services/services.h"
#include "engine/services/services_driver.h"
#include "engine/standalone/hand_world.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_tweens.h"

namespace {

using engine::Collider;
using engine::Component;
using engine::GameObject;
using engine::Routine;
using test::HandWorld;

// [SECTION] routines: each waits on the clock of its own world

struct Waiter : Component {
  std::vector<std::string> trace;
  Routine WaitGame(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    trace.push_back("game@" + std::to_string(GetGameObject().GetWorld().GetClock().FrameCount()));
  }
  Routine WaitThenChild() {
    co_await engine::NextFrame();
    co_await WaitGame(0.25f);
    trace.push_back("parent-end");
  }
};

TEST(BelowRuntimeRoutines, EachWorldsRoutinesWaitOnThatWorldsClock) {
  HandWorld a;
  HandWorld b;
  Waiter& inA = a.world.CreateObject("a").AddComponent<Waiter>();
  Waiter& inB = b.world.CreateObject("b").AddComponent<Waiter>();
  inA.StartRoutine(inA.WaitGame(0.5f));
  inB.StartRoutine(inB.WaitGame(0.5f));
  a.Frames(29);
  EXPECT_TRUE(inA.trace.empty());
  a.Frames(1);
  EXPECT_EQ(inA.trace, (std::vector<std::string>{"game@30"}));
  // b's clock has not moved at all.
  EXPECT_TRUE(inB.trace.empty());
  b.Frames(30);
  EXPECT_EQ(inB.trace, (std::vector<std::string>{"game@30"}));
}

TEST(BelowRuntimeRoutines, AChildRunsOnItsParentsSchedulerAndStopsWithItsObject) {
  HandWorld hand;
  Waiter& waiter = hand.world.CreateObject("w").AddComponent<Waiter>();
  engine::RoutineHandle running = waiter.StartRoutine(waiter.WaitThenChild());
  hand.Frames(1 + 15);
  EXPECT_EQ(waiter.trace, (std::vector<std::string>{"game@16", "parent-end"}));
  EXPECT_FALSE(running.IsRunning());

  Waiter& doomed = hand.world.CreateObject("d").AddComponent<Waiter>();
  running = doomed.StartRoutine(doomed.WaitThenChild());
  hand.Frames(2);  // the child waits now
  hand.world.Destroy(doomed.GetGameObject());
  hand.Frames(30);
  EXPECT_FALSE(running.IsRunning());
  EXPECT_EQ(hand.routines.RunningCount(), 0u);
}

// [SECTION] physics: colliders join the physics world of their own world

struct Hits : Component {
  std::vector<std::string> log;
  void OnTriggerEnter(Collider& other) override { log.push_back(other.GetGameObject().Name()); }
};

GameObject& MakeUnit(engine::World& world, glm::vec3 position) {
  GameObject& unit = world.CreateObject("unit");
  unit.GetTransform().SetPosition(position);
  unit.AddComponent<engine::Rigidbody>().SetKinematic(true);
  unit.AddComponent<engine::SphereCollider>().SetTrigger(true);
  unit.AddComponent<Hits>();
  return unit;
}

GameObject& MakeCube(engine::World& world, glm::vec3 position) {
  GameObject& cube = world.CreateObject("cube");
  cube.GetTransform().SetPosition(position);
  cube.AddComponent<engine::BoxCollider>();
  return cube;
}

TEST(BelowRuntimePhysics, CollidersTouchOnlyInTheirOwnWorld) {
  HandWorld a;
  HandWorld b;
  GameObject& unit = MakeUnit(a.world, glm::vec3(0.f));
  MakeCube(a.world, glm::vec3(0.2f, 0.f, 0.f));
  // The same place in the other world: nothing there may touch a's unit.
  MakeCube(b.world, glm::vec3(0.f));
  EXPECT_EQ(a.physics.ColliderCount(), 2u);
  EXPECT_EQ(b.physics.ColliderCount(), 1u);
  a.Frame();
  b.Frame();
  EXPECT_EQ(unit.GetComponent<Hits>()->log, (std::vector<std::string>{"cube"}));
}

// Colliders and bodies of a world given no physics world join none: they come, answer their
// own queries and go without touching anything of any other world.
TEST(BelowRuntimePhysics, CollidersOfAWorldGivenNoPhysicsComeAndGoOnTheirOwn) {
  HandWorld other;
  engine::Clock clock;
  engine::RoutineScheduler routines{clock};
  engine::World world{routines};
  GameObject& unit = MakeUnit(world, glm::vec3(0.f));
  MakeCube(world, glm::vec3(0.f));
  const auto* collider = unit.GetComponent<engine::SphereCollider>();
  EXPECT_EQ(collider->AttachedRigidbody(), unit.GetComponent<engine::Rigidbody>());
  EXPECT_NEAR(collider->WorldBounds().Extents.x, 0.5f, 1e-6f);
  EXPECT_EQ(other.physics.ColliderCount(), 0u);
  EXPECT_EQ(other.physics.BodyCount(), 0u);
  world.Destroy(unit);
  world.FlushDestroyed();
  EXPECT_EQ(world.ObjectCount(), 1u);
  world.DestroyAll();
}

// [SECTION] tweens: handles reach the manager that made them, and only while it lives

TEST(BelowRuntimeTweens, TransformTweensRunOnTheManagerTheyWereAddedTo) {
  HandWorld a;
  HandWorld b;
  GameObject& cube = a.world.CreateObject("cube");
  engine::TweenHandle move =
      a.tweens.Add(engine::Tween::OfTransform(cube.GetTransform(), engine::TweenProperty::Position, glm::vec3(6.f), 1.f))
          .SetEase(engine::Ease::Linear);
  b.Frames(30);
  EXPECT_EQ(cube.GetTransform().Position(), glm::vec3(0.f));
  a.Frames(30);
  EXPECT_NEAR(cube.GetTransform().Position().x, 3.f, 1e-4f);
  EXPECT_TRUE(move.IsPlaying());
}

TEST(BelowRuntimeTweens, AHandleKeptPastItsManagerReadsInactiveAndDoesNothing) {
  auto manager = std::make_unique<engine::TweenManager>();
  bool completed = false;
  const engine::TweenHandle timer = manager->Add(engine::Tween::Timer(1.f)).OnComplete([&] { completed = true; });
  EXPECT_TRUE(timer.IsActive());
  manager.reset();
  EXPECT_FALSE(timer.IsActive());
  EXPECT_EQ(timer.Duration(), 0.f);
  timer.Kill(/*complete=*/true);
  timer.Restart();
  EXPECT_FALSE(completed);
}

TEST(BelowRuntimeTweens, UiTweensPlayOnTheTweensOfTheirComponentsWorld) {
  HandWorld hand;
  auto& group = hand.world.CreateObject("panel").AddComponent<engine::UiGroup>(1.f);
  const engine::TweenHandle fade = engine::UiTweens::Fade(group, 0.f, 0.5f).SetEase(engine::Ease::Linear);
  EXPECT_TRUE(fade.IsActive());
  hand.Frames(15);
  EXPECT_NEAR(group.Alpha, 0.5f, 1e-4f);
  hand.Frames(15);
  EXPECT_FLOAT_EQ(group.Alpha, 0.f);
  EXPECT_FALSE(fade.IsActive());
}

// [SECTION] services: the driver's world gives them their frames and their clock

class BelowRuntimeServices : public ::testing::Test {
 protected:
  BelowRuntimeServices() { engine::Services::Reset(); }
  ~BelowRuntimeServices() override {
    hand.world.DestroyAll();
    engine::Services::Reset();
  }
  HandWorld hand;
};

TEST_F(BelowRuntimeServices, RecordedCallsCarryTheDriversClock) {
  auto& haptics = engine::Services::Install<engine::RecordingHaptics>();
  haptics.PlayTransient(1.f, 1.f);
  EXPECT_EQ(haptics.Calls().Last("PlayTransient")->Frame, 0);  // no driver: no clock to read

  engine::ServicesDriver& driver = engine::ServicesDriver::Ensure(hand.world);
  EXPECT_EQ(&engine::ServicesDriver::Ensure(hand.world), &driver);
  EXPECT_EQ(engine::Services::DriverWorld(), &hand.world);
  hand.Frames(3);
  haptics.PlayTransient(1.f, 1.f);
  EXPECT_EQ(haptics.Calls().Last("PlayTransient")->Frame, 3);
  EXPECT_DOUBLE_EQ(haptics.Calls().Last("PlayTransient")->GameTime, hand.clock.Time());

  hand.world.Destroy(driver.GetGameObject());
  hand.Frame();
  EXPECT_EQ(engine::Services::DriverWorld(), nullptr);
}

}  // namespace
