// Everything that ignores the time scale runs on one real time, the clock's unscaled time:
// each frame's real length capped at Clock::kMaximumDeltaTime, nothing while paused. A
// real-time routine wait, a delayed call and an independent tween of the same length end on
// the same frame, whatever the frames were like.

#include <ostream>
#include <string>
#include <vector>

#include "engine/runtime/time.h"
#include "engine/runtime/tweens.h"
#include "support/runtime_fixture.h"

namespace {

using engine::Tweens;

constexpr double kStep = 1.0 / 60.0;

std::vector<double> Steps(int count, double dt = kStep) { return std::vector<double>(static_cast<size_t>(count), dt); }

struct UnscaledCase {
  const char* name;
  float seconds;
  std::vector<double> frames;  // real lengths
  int endsOn;                  // the frame all three end on; 0: none does
  float timeScale = 1.f;
  bool paused = false;
};

void PrintTo(const UnscaledCase& c, std::ostream* os) { *os << c.name; }

struct RealWaiter : engine::Component {
  int resumedOn = 0;
  engine::Routine Wait(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    resumedOn = static_cast<int>(engine::Time::FrameCount());
  }
};

class UnscaledTimeTest : public test::RuntimeTest, public ::testing::WithParamInterface<UnscaledCase> {};

TEST_P(UnscaledTimeTest, RealTimeWaitsDelayedCallsAndIndependentTweensEndTogether) {
  const UnscaledCase& c = GetParam();
  engine::Time::SetTimeScale(c.timeScale);
  runtime.GetClock().SetPaused(c.paused);
  auto& waiter = engine::NewObject("waiter").AddComponent<RealWaiter>();
  waiter.StartRoutine(waiter.Wait(c.seconds));
  int calledOn = 0;
  int tweenedOn = 0;
  Tweens::DelayedCall(c.seconds, [&] { calledOn = static_cast<int>(engine::Time::FrameCount()); });
  float value = 0.f;
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.f, c.seconds)
      .SetUpdate(true)
      .OnComplete([&] { tweenedOn = static_cast<int>(engine::Time::FrameCount()); });

  for (double dt : c.frames) runtime.Frame(dt);
  EXPECT_EQ(waiter.resumedOn, c.endsOn) << "WaitForSecondsRealtime";
  EXPECT_EQ(calledOn, c.endsOn) << "DelayedCall";
  EXPECT_EQ(tweenedOn, c.endsOn) << "independent tween";
}

INSTANTIATE_TEST_SUITE_P(
    Frames, UnscaledTimeTest,
    ::testing::Values(UnscaledCase{"SteadyFrames", 1.f, Steps(90), 60},
                      // 0.3 s is under the 1/3 s cap and counts in full; 0.34 s counts as 1/3 s.
                      UnscaledCase{"AFrameUnderTheCapCountsInFull", 0.3f, {0.3, kStep}, 1},
                      UnscaledCase{"AFrameOverTheCapCountsAsTheCap", 0.34f, {0.34, kStep}, 2},
                      UnscaledCase{"TwoSecondFramesCountAThirdEach", 1.f, {2.0, 2.0, 2.0, 2.0}, 3},
                      UnscaledCase{"TimeScaleZeroStopsNone", 0.5f, Steps(60), 30, 0.f},
                      UnscaledCase{"PausedFramesCountNothing", 0.5f, Steps(60), 0, 1.f, true}),
    [](const ::testing::TestParamInfo<UnscaledCase>& c) { return std::string(c.param.name); });

}  // namespace
