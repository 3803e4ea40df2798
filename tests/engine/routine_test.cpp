// Routines: when they resume, when they stop, and how they nest.

#include <ostream>
#include <string>
#include <vector>

#include "engine/runtime/time.h"
#include "support/runtime_fixture.h"

namespace {

using engine::Component;
using engine::Routine;

class Script : public Component {
 public:
  explicit Script(std::vector<std::string>& t) : trace(t) {}
  std::vector<std::string>& trace;  // outlives the component, so tests can read it after a destroy

  void Update() override { trace.push_back("Update" + std::to_string(engine::Time::FrameCount())); }
  void LateUpdate() override { trace.push_back("Late" + std::to_string(engine::Time::FrameCount())); }

  Routine WaitGame(float s) {
    trace.push_back("begin");
    co_await engine::WaitForSeconds(s);
    trace.push_back("game@" + std::to_string(engine::Time::FrameCount()));
  }
  Routine WaitReal(float s) {
    co_await engine::WaitForSecondsRealtime(s);
    trace.push_back("real@" + std::to_string(engine::Time::FrameCount()));
  }
  Routine Frames() {
    co_await engine::NextFrame();
    trace.push_back("next@" + std::to_string(engine::Time::FrameCount()));
    co_await engine::EndOfFrame();
    trace.push_back("eof@" + std::to_string(engine::Time::FrameCount()));
  }
  // The flag is read through the pointer at each check, so it must stay alive for as long as the
  // routine may still be waiting.
  Routine Until(const bool* flag) {
    co_await engine::WaitUntil{[flag] { return *flag; }};
    trace.push_back("until@" + std::to_string(engine::Time::FrameCount()));
  }
  Routine Child(float s) {
    trace.push_back("child-begin");
    co_await engine::WaitForSeconds(s);
    trace.push_back("child-end");
  }
  Routine Instant() {
    trace.push_back("instant");
    co_return;
  }
  Routine Parent() {
    co_await Instant();
    trace.push_back("after-instant");
    co_await Child(0.5f);
    trace.push_back("parent-end@" + std::to_string(engine::Time::FrameCount()));
  }
  Routine AwaitHandle(engine::RoutineHandle h) {
    co_await h;
    trace.push_back("handle-done@" + std::to_string(engine::Time::FrameCount()));
  }
  // SetActive(false) is called from inside the routine's own resumed body, so the object goes
  // inactive while this code is still on the stack. The body then runs on to the second wait, and
  // it is there that it must be left for good.
  Routine StopSelf() {
    co_await engine::NextFrame();
    GetGameObject().SetActive(false);
    co_await engine::NextFrame();
    trace.push_back("never");
  }

  // Whole entries are compared, so "game@6" does not match "game@60".
  bool Has(const std::string& s) const { return std::find(trace.begin(), trace.end(), s) != trace.end(); }
};

class RoutineTest : public test::RuntimeTest {
 protected:
  std::vector<std::string> trace;
  // Members are initialised in declaration order, so trace has to stay above script, which binds a
  // reference to it. The object itself is made in the world of the base fixture, which is built
  // before either.
  Script& script = engine::NewObject("s").AddComponent<Script>(trace);
};

TEST_F(RoutineTest, StartRunsSynchronouslyToFirstWait) {
  script.StartRoutine(script.WaitGame(1.f));
  EXPECT_EQ(script.trace, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, GameWaitEndsOnTheFrameItsTimeIsReached) {
  script.StartRoutine(script.WaitGame(1.f));
  // At 60 frames a second, 59 frames are about 0.983 s, just short of the wait; frame 60 brings
  // the sum to 1 s.
  runtime.RunFrames(59);
  EXPECT_FALSE(script.Has("game@59"));
  runtime.RunFrames(1);
  EXPECT_TRUE(script.Has("game@60"));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameWaitsNotRealtimeWaits) {
  engine::Time::SetTimeScale(0.f);
  script.StartRoutine(script.WaitGame(0.5f));
  script.StartRoutine(script.WaitReal(0.5f));
  // Ten seconds are far more than either wait needs. The realtime wait of 0.5 s ends after 30
  // frames, while game time does not advance at all.
  runtime.RunFor(10.0);
  EXPECT_TRUE(script.Has("real@30"));
  EXPECT_EQ(std::count_if(script.trace.begin(), script.trace.end(),
                          [](const std::string& s) { return s.rfind("game@", 0) == 0; }),
            0);
}

TEST_F(RoutineTest, TimeScaleFiveEndsOneSecondAfterAFifthOfRealTime) {
  engine::Time::SetTimeScale(5.f);
  runtime.RunFrames(1);  // the new scale applies from this frame on
  script.StartRoutine(script.WaitGame(1.f));
  // The wait starts during frame 1, and each later frame adds 5/60 s of game time. Eleven of them
  // give about 0.917 s, and the twelfth, frame 13, reaches 1 s.
  runtime.RunFrames(11);
  EXPECT_FALSE(script.Has("game@12"));
  runtime.RunFrames(1);  // 12 frames = 0.2 s of real time
  EXPECT_TRUE(script.Has("game@13"));
}

TEST_F(RoutineTest, TimeScaleChangeAppliesFromTheNextFrame) {
  runtime.RunFrames(1);
  engine::Time::SetTimeScale(2.f);
  // The frame already run keeps its delta of 1/60 s; the doubled value shows up only once another
  // frame has begun.
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 1.f / 60.f);
  runtime.RunFrames(1);
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 2.f / 60.f);
  EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 1.f / 60.f);
}

TEST_F(RoutineTest, NextFrameAfterUpdateAndEndOfFrameAfterLateUpdate) {
  runtime.RunFrames(1);
  // Drops the entries of frame 1, so the comparison below holds the order of one single frame.
  script.trace.clear();
  script.StartRoutine(script.Frames());
  runtime.RunFrames(1);
  EXPECT_EQ(script.trace, (std::vector<std::string>{"Update2", "next@2", "Late2", "eof@2"}));
}

TEST_F(RoutineTest, WaitUntilIsCheckedOncePerFrameAfterUpdate) {
  bool flag = false;
  script.StartRoutine(script.Until(&flag));
  runtime.RunFrames(5);
  EXPECT_FALSE(script.Has("until@5"));
  // Set between two frames, so the check in frame 6 is the first that can see it.
  flag = true;
  runtime.RunFrames(1);
  EXPECT_TRUE(script.Has("until@6"));
}

TEST_F(RoutineTest, AwaitedChildRunsInlineAndResumesItsParentWhenItEnds) {
  script.StartRoutine(script.Parent());
  // Instant ends without suspending, so the parent carries on in the same call, and StartRoutine
  // returns only when Child reaches its timed wait.
  EXPECT_EQ(script.trace, (std::vector<std::string>{"instant", "after-instant", "child-begin"}));
  runtime.RunFrames(30);
  EXPECT_TRUE(script.Has("child-end"));
  // The child's 0.5 s are 30 frames, and the parent resumes in the very frame the child ends, not
  // one later.
  EXPECT_TRUE(script.Has("parent-end@30"));
}

TEST_F(RoutineTest, AwaitingAHandleResumesAfterThatRoutineEnds) {
  auto h = script.StartRoutine(script.WaitGame(0.25f));
  script.StartRoutine(script.AwaitHandle(h));
  // The awaited 0.25 s are 15 frames, so after 14 the handle must still be running.
  runtime.RunFrames(14);
  EXPECT_TRUE(h.IsRunning());
  runtime.RunFrames(1);
  // The awaited routine was started first, so it ends earlier in the same routine step.
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(script.Has("handle-done@15"));
}

TEST_F(RoutineTest, StoppedByHandleNeverResumes) {
  auto h = script.StartRoutine(script.WaitGame(0.1f));
  EXPECT_TRUE(h.IsRunning());
  script.StopRoutine(h);
  EXPECT_FALSE(h.IsRunning());
  runtime.RunFor(1.0);
  EXPECT_EQ(script.trace.back().rfind("game@", 0), std::string::npos);
}

struct OwnerCase {
  const char* name;
  // A plain function pointer, so the lambdas that fill it cannot capture and get what they need
  // from the Script argument.
  void (*act)(Script&);
};
// Test listings and failures name the case, not its bytes.
void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

class RoutineOwnerTest : public RoutineTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(RoutineOwnerTest, RoutineOfAGoneOwnerNeverResumes) {
  // Parent stops inside its nested Child, so the owner's end has to drop a chain of two routines,
  // and the running count must come back to zero.
  auto h = script.StartRoutine(script.Parent());
  GetParam().act(script);
  runtime.RunFor(2.0);
  EXPECT_FALSE(h.IsRunning());
  // Reads the fixture's trace and not script.trace, because in the destroyed case script no longer
  // refers to a living component.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "child-end"), 0);
  EXPECT_EQ(runtime.GetRoutines().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, RoutineOwnerTest,
    ::testing::Values(OwnerCase{"destroyed", [](Script& s) { engine::Destroy(s.GetGameObject()); }},
                      OwnerCase{"deactivated", [](Script& s) { s.GetGameObject().SetActive(false); }},
                      OwnerCase{"parentDeactivated",
                                [](Script& s) {
                                  auto& p = engine::NewObject("parent");
                                  s.GetTransform().SetParent(&p.GetTransform());
                                  // Only the new parent is switched off. The script's object keeps
                                  // its own active flag and becomes inactive through the hierarchy
                                  // alone.
                                  p.SetActive(false);
                                }}),
    [](const ::testing::TestParamInfo<OwnerCase>& c) { return std::string(c.param.name); });

TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsItsRoutinesRunning) {
  script.StartRoutine(script.WaitGame(0.1f));
  script.SetEnabled(false);
  // 0.2 s are 12 frames, twice the wait; the 0.1 s end on frame 6.
  runtime.RunFor(0.2);
  EXPECT_TRUE(script.Has("game@6"));
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectStopsSafely) {
  auto h = script.StartRoutine(script.StopSelf());
  runtime.RunFrames(3);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_FALSE(script.Has("never"));
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedWithALogLine) {
  script.GetGameObject().SetActive(false);
  auto h = script.StartRoutine(script.WaitGame(0.1f));
  EXPECT_FALSE(h.IsRunning());
  // WaitGame records "begin" before its first wait, so an empty trace shows that the body was not
  // entered at all.
  EXPECT_TRUE(script.trace.empty());
  EXPECT_TRUE(log.Contains("routine not started"));
}

}  // namespace
