// The game's own loop (Runtime::RunUntilQuit, what korvex runs): how many frames a time limit
// buys at the fixed step, and every way the loop is asked to stop.

#include <ostream>
#include <string>

#include "engine/backend/null/null_platform.h"
#include "support/runtime_fixture.h"

namespace {

struct LimitCase {
  const char* name;
  double seconds;
  long frames;
};
// Test listings and failures name the case, not its bytes.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class RunLoopLimitTest : public test::RuntimeTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(RunLoopLimitTest, RunsTheFramesTheLimitBuysAtTheFixedStep) {
  const LimitCase& c = GetParam();
  EXPECT_EQ(runtime.RunUntilQuit(c.seconds), c.frames);
  EXPECT_EQ(runtime.GetClock().FrameCount(), c.frames);
}

// 180 steps of 1/60 s add up to a hair under 3 s: that must still be 3 s, not one frame short.
INSTANTIATE_TEST_SUITE_P(Limits, RunLoopLimitTest,
                         ::testing::Values(LimitCase{"Zero", 0.0, 0}, LimitCase{"OneStep", 1.0 / 60.0, 1},
                                           LimitCase{"JustUnderOneStep", 0.99 / 60.0, 1},
                                           LimitCase{"ThreeSeconds", 3.0, 180},
                                           LimitCase{"HalfAStepOverThreeSeconds", 3.0 + 0.5 / 60.0, 181}),
                         [](const ::testing::TestParamInfo<LimitCase>& c) { return std::string(c.param.name); });

struct Quitter : engine::Component {
  int updates = 0;
  void Update() override {
    if (++updates == 5) engine::Runtime::Current().RequestQuit();
  }
};

class RunLoopStopTest : public test::RuntimeTest {};

TEST_F(RunLoopStopTest, TheGameAskingToQuitEndsTheLoopAfterThatFrame) {
  engine::NewObject("quitter").AddComponent<Quitter>();
  EXPECT_EQ(runtime.RunUntilQuit(), 5);
}

TEST_F(RunLoopStopTest, TheStopConditionIsAskedBeforeEveryFrame) {
  EXPECT_EQ(runtime.RunUntilQuit(10.0, [this] { return runtime.GetClock().FrameCount() == 7; }), 7);
  EXPECT_EQ(runtime.RunUntilQuit(10.0, [] { return true; }), 0);
}

TEST_F(RunLoopStopTest, ThePlatformAskingToQuitEndsTheLoop) {
  dynamic_cast<engine::NullPlatform&>(runtime.GetPlatform()).RequestQuit();
  EXPECT_EQ(runtime.RunUntilQuit(10.0), 0);
}

}  // namespace
