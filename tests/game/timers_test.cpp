// Saved timers: their stored state, the countdown text, restarting and finishing, driven
// frame by frame with the wall clock moved in step.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/prefs.h"
#include "game/persistence/saved_timer_property.h"
#include "game/persistence/time_manager.h"
#include "tests/game/profile_store_fixture.h"

namespace {

using engine::Prefs;
using game::DateTime;
using game::SavedTimerProperty;
using game::TimeData;
using game::TimeManager;
using game::TimeSpan;

// The cast drops any fraction of a tick, so the result rounds toward zero.
constexpr TimeSpan Seconds(double s) { return TimeSpan(static_cast<int64_t>(s * TimeSpan::kTicksPerSecond)); }

// Test fixture that moves the wall clock and the engine's frames together and records what a timer
// reports. Handlers from Listen capture the fixture, so a timer that outlived it would call into a
// dead object.
class TimersTest : public test::ProfileStoreTest {
 protected:
  // The timer outlives its manager; drop it with the handlers this test added.
  ~TimersTest() override { TimeManager::Timed_Prop_Potion.reset(); }

  // Frames at the fixed step, the wall clock keeping pace.
  void Play(double seconds) {
    // Adding 0.5 rounds to the nearest frame: a quotient such as 179.9999 for three seconds would
    // otherwise be cut to 179.
    const auto frames = static_cast<int>(seconds / engine::Runtime::kFixedStep + 0.5);
    for (int i = 0; i < frames; ++i) Frame(engine::Runtime::kFixedStep);
  }
  // One frame that took this long (a stall, or the app suspended and resumed).
  void Frame(double seconds) {
    // The clock moves first, so code run in this frame already sees the time the frame took.
    MoveClock(Seconds(seconds));
    runtime.Frame(seconds);
  }
  TimeManager& AddManager() { return engine::NewObject("time").AddComponent<TimeManager>(); }
  // Valid only once AddManager has created the timer; before that the shared pointer may be null.
  SavedTimerProperty& Potion() { return *TimeManager::Timed_Prop_Potion; }

  std::vector<bool> states;
  std::vector<std::string> texts;
  void Listen(SavedTimerProperty& timer) {
    timer.OnStateChanged.Add(nullptr, "test", [this](bool running) { states.push_back(running); });
    timer.OnVisualTimeChange.Add(nullptr, "test", [this](const std::string& text) { texts.push_back(text); });
  }
};

TEST_F(TimersTest, NeverStartedTimerIsIdleLogsItsMissingDateOnceAndReportsIdleAtSceneStart) {
  AddManager();
  ASSERT_TRUE(TimeManager::Timed_Prop_Potion);
  EXPECT_EQ(log.Count("SavedTimerProperty_FinishTime_Timed_Prop_Potion"), 1u);
  // Added after creation but before the first frame, early enough to hear the state reported at
  // scene start.
  Listen(Potion());
  Play(3);
  EXPECT_EQ(states, std::vector<bool>{false});
  EXPECT_TRUE(texts.empty());
  EXPECT_FALSE(Potion().EnabledCache());
  EXPECT_TRUE(Potion().FinishedCache());
  EXPECT_FALSE(Prefs::HasKey("SavedTimerProperty_Enabled_Timed_Prop_Potion"));
}

TEST_F(TimersTest, StartStoresTheRunningFlagAndTheLocalFinishDate) {
  AddManager();
  TimeData duration{1, 2, 3};
  Potion().Start(duration);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("SavedTimerProperty_Enabled_Timed_Prop_Potion"), 1);
  // 2024-01-15 12:00 UTC plus 1:02:03, packed as a local date: 2^63 | its UTC ticks.
  const DateTime finishUtc = *UtcNow().TryAdd(TimeSpan(3723 * TimeSpan::kTicksPerSecond));
  // The top bit is set in unsigned arithmetic because 2^63 does not fit in int64_t; the cast back
  // makes the number negative, and that is the text stored.
  const auto packed = static_cast<int64_t>(static_cast<uint64_t>(finishUtc.Ticks()) | (uint64_t{1} << 63));
  EXPECT_EQ(Prefs::GetString("SavedTimerProperty_FinishTime_Timed_Prop_Potion"), std::to_string(packed));
  EXPECT_EQ(Potion().GetFinishDate().Kind(), game::DateTimeKind::Local);
  // The clock has not moved since Start, so the time left is exactly the full duration.
  EXPECT_EQ(Potion().GetFinishTime(), TimeSpan(3723 * TimeSpan::kTicksPerSecond));
}

TEST_F(TimersTest, TenSecondCountdownShowsEachSecondThenFinishes) {
  AddManager();
  // Lets the scene-start report go by before listening, so the first recorded state comes from
  // Start.
  Play(0.5);
  Listen(Potion());
  TimeData duration{0, 0, 10};
  Potion().Start(duration);
  EXPECT_EQ(states, std::vector<bool>{true});
  double elapsed = 0;
  // The 12 second limit keeps a timer that never finishes from looping forever.
  while (Potion().EnabledCache() && elapsed < 12) {
    Frame(engine::Runtime::kFixedStep);
    elapsed += engine::Runtime::kFixedStep;
  }
  // It ends once the ten seconds have really passed, not after ten refreshes.
  EXPECT_GE(elapsed, 10.0);
  EXPECT_LT(elapsed, 11.1);
  // Zero appears twice: once while under a second is left, once more from the finish itself.
  EXPECT_EQ(texts, (std::vector<std::string>{"00:00:09", "00:00:08", "00:00:07", "00:00:06", "00:00:05", "00:00:04",
                                             "00:00:03", "00:00:02", "00:00:01", "00:00:00", "00:00:00"}));
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
  EXPECT_EQ(Potion().TimerString(), "00:00:00");
  EXPECT_TRUE(Potion().FinishedCache());
  EXPECT_EQ(Prefs::GetInt("SavedTimerProperty_Enabled_Timed_Prop_Potion", -1), 0);
  Play(3);
  EXPECT_EQ(texts.size(), 11u);
}

// Fractions of a second are cut, not rounded, and hours never roll over into days: 26:05:10 less
// one frame reads 26:05:09, and 123:00:01 reads 123:00:00.
TEST_F(TimersTest, CountdownTextIsTotalHoursMinutesSecondsWithTwoDigitsAtLeast) {
  struct Case {
    TimeData Duration;
    const char* Expected;  // one frame (1/60 s) after the start
  };
  const Case cases[] = {
      {{0, 0, 10}, "00:00:09"},
      {{0, 1, 0}, "00:00:59"},
      {{26, 5, 10}, "26:05:09"},
      {{123, 0, 1}, "123:00:00"},
  };
  int index = 0;
  for (const Case& c : cases) {
    // A new name for each case gives it its own stored keys, so no case inherits the previous
    // one's finish date.
    SavedTimerProperty timer("text_" + std::to_string(index++));
    TimeData duration = c.Duration;
    timer.Start(duration);
    Frame(engine::Runtime::kFixedStep);
    // No manager drives this timer, so the test must update it by hand.
    timer.Update();
    EXPECT_EQ(timer.TimerString(), c.Expected) << c.Duration.ToString();
  }
}

// In the first case 3:00:00 less 29:59.5 leaves 2:30:00.5; adding an hour gives 3:30:00.5, and the
// half second is dropped. An overdue timer contributes nothing, rather than subtracting its five
// hours.
TEST_F(TimersTest, RestartingAddsTheRemainingTimeAndNeverShortensTheTimer) {
  struct Case {
    const char* Name;
    std::optional<TimeData> First;
    TimeSpan ThenWait;
    TimeData Second;
    TimeData ExpectedDuration;
  };
  const Case cases[] = {
      {"2 h 30 min 0.5 s left", TimeData{3, 0, 0}, Seconds(29 * 60 + 59.5), {1, 0, 0}, {3, 30, 0}},
      {"a day and 2 h left", TimeData{26, 0, 0}, TimeSpan(), {1, 0, 0}, {27, 0, 0}},
      {"overdue by 5 h, not yet finished", TimeData{1, 0, 0}, Seconds(6 * 3600), {1, 0, 0}, {1, 0, 0}},
      {"never started", std::nullopt, TimeSpan(), {0, 45, 0}, {0, 45, 0}},
  };
  int index = 0;
  for (const Case& c : cases) {
    SavedTimerProperty timer("restart_" + std::to_string(index++));
    if (c.First) {
      TimeData first = *c.First;
      timer.Start(first);
    }
    // Only the clock moves and no update runs, so the overdue timer is still enabled when it is
    // started again.
    MoveClock(c.ThenWait);
    TimeData second = c.Second;
    timer.Start(second);
    // Start writes the combined duration back into its argument, which is why each case passes a
    // copy.
    EXPECT_EQ(second, c.ExpectedDuration) << c.Name << ": " << second.ToString();
    EXPECT_EQ(timer.GetFinishTime(), c.ExpectedDuration.ToTimeSpan()) << c.Name;
    EXPECT_TRUE(timer.IsEnabled()) << c.Name;
  }
}

TEST_F(TimersTest, DurationBeyondTheCalendarEndsAtItsLastMoment) {
  SavedTimerProperty timer("forever");
  // About 245,000 years of hours, far past the last date a DateTime can hold.
  TimeData duration{std::numeric_limits<int32_t>::max(), 0, 0};
  timer.Start(duration);
  EXPECT_EQ(log.Count("forever"), 2u);  // the missing date at creation, then the clamp
  EXPECT_EQ(timer.GetFinishDate().Ticks(), DateTime::kMaxTicks);
  EXPECT_TRUE(timer.IsEnabled());
}

TEST_F(TimersTest, LongFrameOrSuspensionDoesNotDelayTheCountdown) {
  AddManager();
  Frame(engine::Runtime::kFixedStep);  // past the scene start
  Listen(Potion());
  TimeData duration{2, 0, 0};
  Potion().Start(duration);
  Frame(engine::Runtime::kFixedStep);
  EXPECT_EQ(Potion().TimerString(), "01:59:59");
  // One hour-long frame must take the whole hour off, leaving 59 minutes 59.98 seconds, which
  // shows as 00:59:59.
  Frame(3600);
  EXPECT_EQ(Potion().TimerString(), "00:59:59");
  Frame(3600);
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(TimersTest, TimerDueWhileTheGameWasClosedFinishesInTheFirstSecondOfTheNextRun) {
  engine::GameObject& first = engine::NewObject("time");
  first.AddComponent<TimeManager>();
  TimeData duration{0, 10, 0};
  Potion().Start(duration);
  Play(1);
  engine::Destroy(first);
  // Gives the destruction a frame to complete before the next run's manager is added.
  runtime.RunFrames(1);
  Reopen();
  // Ten minutes were set and about one second played, so the timer is now some fifty minutes
  // overdue.
  MoveClock(Seconds(3600));  // closed for an hour

  AddManager();
  EXPECT_TRUE(Potion().EnabledCache());  // still running when the new run starts
  Listen(Potion());
  Play(1);
  EXPECT_EQ(states, (std::vector<bool>{true, false}));  // scene start, then the finish
  // The finish sends the only text; no countdown value is shown for a timer already due.
  EXPECT_EQ(texts, std::vector<std::string>{"00:00:00"});
  EXPECT_FALSE(Potion().IsEnabled());
}

TEST_F(TimersTest, SecondManagerRemovesItselfAndKeepsTheTimer) {
  TimeManager& first = AddManager();
  // Holding a reference keeps the first timer alive, so a replacement could not reuse its address
  // and pass the comparison below.
  const std::shared_ptr<SavedTimerProperty> potion = TimeManager::Timed_Prop_Potion;
  TimeManager& second = engine::NewObject("time 2").AddComponent<TimeManager>();
  EXPECT_TRUE(second.SavedTimerProperties().empty());
  EXPECT_EQ(TimeManager::Timed_Prop_Potion, potion);
  // The extra manager is gone only after a frame, so the managers are counted afterwards.
  runtime.RunFrames(1);
  EXPECT_EQ(TimeManager::Instance(), &first);
  EXPECT_EQ(engine::FindObjectsOfType<TimeManager>().size(), 1u);
}

}  // namespace
