// Platform services, headless: the local publisher SDK (start-up on real time, analytics
// lines, advert cards tapped through Input, remote configuration files, the connectivity
// watcher and start gate, the debug panel), the recording SDK tests rely on, haptics,
// opening addresses and the services registry with its per-frame driver.

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/runtime/time.h"
#include "engine/services/local_haptics.h"
#include "engine/services/local_network_reachability.h"
#include "engine/services/local_publisher_sdk.h"
#include "engine/services/local_url_opener.h"
#include "engine/services/player_name_pool.h"
#include "engine/services/recording_haptics.h"
#include "engine/services/recording_publisher_sdk.h"
#include "engine/services/recording_url_opener.h"
#include "engine/services/services.h"
#include "engine/services/services_driver.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_hit.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "support/runtime_fixture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::LocalPublisherSdk;
using engine::Reachability;
using engine::RecordingPublisherSdk;
using engine::Services;

// Every test gets its own folder.
class TempDir : public test::TempDir {
 public:
  TempDir() : test::TempDir("korvex-services") {}
};

// A missing file gives an empty list, because getline fails on a stream that did not open. A
// newline at the end of the file adds no empty entry. Binary mode keeps the bytes as written.
std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Replaces earlier content. The stream closes when the function returns, so an SDK installed
// afterwards reads the complete file.
void WriteFile(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

enum class Pointer { Mouse, Touch };

// Turns seconds into frames at 60 a second, rounding to the nearest: 1.25 s gives 75. The added
// 0.5 keeps a product that lands just under a whole number from losing a frame. Meant for times of
// zero or more.
int Frames(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

class ServicesTest : public test::RuntimeTest {
 protected:
  // The registry is shared by the whole process, so it is cleared before a test as well as after
  // it. Ensure then puts a driver into this test's world; without one the installed SDK would get
  // no frames.
  ServicesTest() {
    Services::Reset();
    engine::ServicesDriver::Ensure(runtime.GetWorld());
  }
  // Runs before the base fixture is torn down, so the services are reset while the runtime still
  // exists.
  ~ServicesTest() override { Services::Reset(); }

  LocalPublisherSdk& InstallLocalSdk(LocalPublisherSdk::Settings settings = {}) {
    // Fills in the folder only when the test left it empty. A test that wants an SDK with no
    // folder at all has to call Services::Install itself.
    if (settings.ProfileDir.empty()) settings.ProfileDir = profile.Path();
    return Services::Install<LocalPublisherSdk>(std::move(settings));
  }
  // Initialised on the first frame, adverts of 3 s.
  LocalPublisherSdk& InstallReadySdk() {
    LocalPublisherSdk::Settings settings;
    settings.InitDelaySeconds = 0;
    LocalPublisherSdk& sdk = InstallLocalSdk(std::move(settings));
    // Even a delay of zero needs one frame to finish, so the tests using this helper start at
    // frame 1.
    runtime.RunFrames(1);
    return sdk;
  }

  static GameObject* FindNamed(std::string_view name) {
    // Skips empty slots and objects already being destroyed, so a card counts as gone in the same
    // frame it is taken down. Inactive objects are still found, and with equal names the first one
    // wins.
    for (const auto& object : engine::CurrentWorld().Objects())
      if (object && !object->IsDestroying() && object->Name() == name) return object.get();
    return nullptr;
  }
  static glm::vec2 CentreOf(std::string_view name) {
    GameObject* object = FindNamed(name);
    // Throws instead of returning some default point, so a missing object fails the test rather
    // than sending a tap to the wrong place. The object found must carry a UiRect.
    if (!object) throw std::runtime_error("no object named " + std::string(name));
    return object->GetComponent<engine::UiRect>()->ScreenRect().Center();
  }

  // Press at one point and release at another, through the same path a player's input takes.
  void PressAndRelease(glm::vec2 press, glm::vec2 release, Pointer pointer = Pointer::Mouse) {
    // Press and release go into separate frames, so the interface sees the button held before it
    // is let go. Each call therefore costs two frames of time, which counts towards any running
    // countdown.
    engine::Input& input = runtime.GetInput();
    if (pointer == Pointer::Mouse) {
      input.InjectMouseMove(press);
      input.InjectMouseButton(0, true);
      runtime.RunFrames(1);
      input.InjectMouseMove(release);
      input.InjectMouseButton(0, false);
      runtime.RunFrames(1);
    } else {
      // The same finger id is used for both phases, so the end belongs to the touch that began.
      input.InjectTouch(7, engine::TouchPhase::Began, press);
      runtime.RunFrames(1);
      input.InjectTouch(7, engine::TouchPhase::Ended, release);
      runtime.RunFrames(1);
    }
  }
  void Tap(std::string_view name, Pointer pointer = Pointer::Mouse) {
    // The centre is taken once, before the press, because the object may be gone after the
    // release.
    const glm::vec2 centre = CentreOf(name);
    PressAndRelease(centre, centre, pointer);
  }


  // Destroyed only after the body of the fixture's destructor has run, so the services are reset
  // while their folder is still there.
  TempDir profile;
};

// [SECTION] initialisation

struct InitCase {
  double Delay;
  float TimeScale;
};

// Test names may hold only letters, digits and underscores, so decimals are turned into whole
// numbers: a delay of 1.25 s at scale 0.25 becomes "Delay75FramesScale25".
std::string CaseName(const InitCase& c) {
  return "Delay" + std::to_string(Frames(c.Delay)) + "FramesScale" + std::to_string(static_cast<int>(c.TimeScale * 100));
}
void PrintTo(const InitCase& c, std::ostream* out) { *out << CaseName(c); }

class InitialisationTest : public ServicesTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(InitialisationTest, FinishesOnceAfterTheDelayInRealTimeWhateverTheTimeScale) {
  const InitCase c = GetParam();
  LocalPublisherSdk::Settings settings;
  settings.InitDelaySeconds = c.Delay;
  LocalPublisherSdk& sdk = InstallLocalSdk(std::move(settings));
  int raised = 0;
  sdk.InitializationFinished.Add(nullptr, "count", [&] { ++raised; });
  engine::Time::SetTimeScale(c.TimeScale);

  // Stops one frame short of the delay, 29 frames for 0.5 s, so that the next single frame has to
  // be the one that finishes it.
  runtime.RunFrames(Frames(c.Delay) - 1);
  EXPECT_EQ(raised, 0);
  EXPECT_FALSE(sdk.IsInitialized());
  EXPECT_FALSE(sdk.IsRewardedAdReady());
  runtime.RunFrames(1);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_TRUE(sdk.IsRewardedAdReady());
  // Three more seconds show that the event is not raised again.
  runtime.RunFor(3.0);
  EXPECT_EQ(raised, 1);
  // The 180 frames are the three seconds just run. For a delay of 1.25 s at scale 0.25 this gives
  // (75 + 180) / 60 * 0.25 = 1.0625 s. At scale 0 game time stays at zero although initialisation
  // finished.
  EXPECT_NEAR(engine::Time::GameTime(), (Frames(c.Delay) + 180) / 60.0 * c.TimeScale, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Delays, InitialisationTest,
                         ::testing::Values(InitCase{0.5, 1.0f}, InitCase{0.5, 0.0f}, InitCase{1.25, 0.25f},
                                           InitCase{2.0, 0.0f}),
                         [](const auto& testInfo) { return CaseName(testInfo.param); });

TEST_F(ServicesTest, TwoDriversDoNotDoubleTheClockAndTheDriverOutlivesSceneLoads) {
  LocalPublisherSdk& sdk = InstallLocalSdk();
  // A second driver object, as a careless scene might make: the SDK still ticks once a frame.
  engine::NewObject("SecondDriver").AddComponent<engine::ServicesDriver>();
  // Ensure has to hand back a driver that is already there and must not add another.
  EXPECT_EQ(&engine::ServicesDriver::Ensure(runtime.GetWorld()), engine::FindObjectOfType<engine::ServicesDriver>());
  // If both drivers advanced the clock, the default delay of 0.5 s would be over after about 15
  // frames; after 29 it must still be running.
  runtime.RunFrames(Frames(0.5) - 1);
  EXPECT_FALSE(sdk.IsInitialized());
  runtime.RunFrames(1);
  EXPECT_TRUE(sdk.IsInitialized());

  // The driver survives scene loads, so the SDK keeps its frames in the next scene.
  LocalPublisherSdk& next = InstallLocalSdk();
  runtime.GetScenes().Register("Next", [] {});
  ASSERT_TRUE(engine::LoadScene("Next"));
  // The 30 frames of the delay all come after the load request, so the new SDK finishes only if
  // the driver keeps ticking in the next scene.
  runtime.RunFor(0.5);
  EXPECT_TRUE(next.IsInitialized());
}

// [SECTION] analytics

class AnalyticsTest : public ServicesTest {
 protected:
  LocalPublisherSdk& InstallPinnedSdk() {
    LocalPublisherSdk::Settings settings;
    // 2024-05-01T12:00:00Z, a quarter second later on every read.
    settings.WallClock = [this] {
      const auto start = std::chrono::system_clock::time_point(std::chrono::seconds(1714564800));
      // The counter lives in the fixture, so a second SDK goes on where the first one stopped. The
      // increment comes after the read, which makes the first timestamp exactly the start. The
      // times expected of the events hold only if each report reads the clock once.
      return start + std::chrono::milliseconds(250 * reads++);
    };
    return InstallLocalSdk(std::move(settings));
  }
  std::vector<nlohmann::json> Events() {
    std::vector<nlohmann::json> out;
    for (const auto& line : ReadLines(profile.Path() / LocalPublisherSdk::kAnalyticsFileName))
      out.push_back(nlohmann::json::parse(line));
    return out;
  }
  int reads = 0;
};

TEST_F(AnalyticsTest, EachReportIsOneJsonLineInOrderWithItsFieldsAndUtcTime) {
  LocalPublisherSdk& sdk = InstallPinnedSdk();
  sdk.ReportGameStarted("3");
  sdk.ReportGameFinished(true, 0, "3");
  sdk.ReportGameFinished(false, 0, "0");
  sdk.ReportGameInteractable();
  // The fifth report reads the clock at 1000 ms, so its time carries over into the next second:
  // 12:00:01.000.
  sdk.ReportEvent("custom", {{"source", "test"}, {"count", 2}});

  const std::vector<nlohmann::json> events = Events();
  ASSERT_EQ(events.size(), 5u);
  const nlohmann::json expected[] = {
      {{"event", "game_started"}, {"level", "3"}, {"time", "2024-05-01T12:00:00.000Z"}},
      {{"event", "game_finished"}, {"level", "3"}, {"completed", true}, {"score", 0}, {"time", "2024-05-01T12:00:00.250Z"}},
      {{"event", "game_finished"}, {"level", "0"}, {"completed", false}, {"score", 0}, {"time", "2024-05-01T12:00:00.500Z"}},
      {{"event", "game_interactable"}, {"time", "2024-05-01T12:00:00.750Z"}},
      {{"event", "custom"}, {"source", "test"}, {"count", 2}, {"time", "2024-05-01T12:00:01.000Z"}},
  };
  // JSON objects compare by key and value, not by the order of their keys, which is why the
  // leading event name is checked on the raw text further down.
  for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i], expected[i]) << "line " << i;
  // The level stays text, as the reports take it, and the event name leads the line.
  EXPECT_TRUE(events[0]["level"].is_string());
  EXPECT_EQ(ReadLines(profile.Path() / LocalPublisherSdk::kAnalyticsFileName)[0].rfind("{\"event\":", 0), 0u);
}

TEST_F(AnalyticsTest, ARunAppendsToTheLinesOfEarlierRunsAndEachLineIsOnDiskAtOnce) {
  InstallPinnedSdk().ReportGameStarted("0");
  // Replaces the first SDK on the same folder; opening the file again must keep the line already
  // in it.
  LocalPublisherSdk& second = InstallPinnedSdk();
  second.ReportGameStarted("1");
  // Read while the second SDK still holds the file open: nothing waits for a close.
  const std::vector<nlohmann::json> events = Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["level"], "0");
  EXPECT_EQ(events[1]["level"], "1");
}

TEST_F(AnalyticsTest, TheSystemClockGivesIsoUtcTimestamps) {
  InstallLocalSdk().ReportGameInteractable();
  const std::string time = Events().at(0)["time"];
  // The real clock is in use here, so only the shape of the timestamp can be checked, not its
  // value.
  EXPECT_TRUE(std::regex_match(time, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)"))) << time;
  // One millisecond before the epoch has to round down to second -1 with 999 ms left over. Cutting
  // towards zero would give second 0 and a negative fraction.
  EXPECT_EQ(engine::AnalyticsFile::FormatUtc(std::chrono::system_clock::time_point(std::chrono::milliseconds(-1))),
            "1969-12-31T23:59:59.999Z");
}

TEST_F(AnalyticsTest, AnUnwritableFileIsOneLogLineAndThenSilence) {
  // A file where the profile folder should be: nothing can be created under it.
  const fs::path notAFolder = profile.Path() / "profile";
  WriteFile(notAFolder, "x");
  LocalPublisherSdk::Settings settings;
  settings.ProfileDir = notAFolder;
  LocalPublisherSdk& sdk = InstallLocalSdk(std::move(settings));
  // Four reports and one log line: after the first failure the writer remembers it and stays
  // quiet.
  for (int i = 0; i < 4; ++i) sdk.ReportGameStarted("1");
  EXPECT_EQ(log.Count("analytics"), 1u);
  EXPECT_TRUE(sdk.Analytics().Failed());
  EXPECT_EQ(sdk.Analytics().EventsWritten(), 0u);
}

TEST_F(AnalyticsTest, NoProfileFolderKeepsNothingAndSaysNothing) {
  // Installed directly, because InstallLocalSdk would fill in the test's folder. Having no folder
  // is a chosen state and not a failure, so Failed stays false.
  LocalPublisherSdk& sdk = Services::Install<LocalPublisherSdk>();
  sdk.ReportGameStarted("1");
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(sdk.Analytics().Failed());
  EXPECT_EQ(sdk.Analytics().EventsWritten(), 0u);
}

// [SECTION] adverts

struct AdvertCase {
  const char* Name;
  bool Rewarded;
  // Used only by the test that closes early; the one that watches to the end never presses
  // anything.
  Pointer ClosedBy;
  float TimeScale;
};

void PrintTo(const AdvertCase& c, std::ostream* out) { *out << c.Name; }

class AdvertTest : public ServicesTest, public ::testing::WithParamInterface<AdvertCase> {
 protected:
  void Show(LocalPublisherSdk& sdk, bool rewarded) {
    if (rewarded)
      sdk.ShowRewarded("lvl_complete_multiply", [this] { calls.push_back("rewarded"); },
                       [this] { calls.push_back("closed"); });
    else
      sdk.ShowInterstitial("level_end", [this] { calls.push_back("closed"); });
  }
  // Filled by the callbacks in the order they fire, so one comparison checks which of them ran,
  // how often and in what order.
  std::vector<std::string> calls;
};

TEST_P(AdvertTest, WatchedToTheEndPaysThenClosesAndTheCardGoes) {
  const AdvertCase c = GetParam();
  LocalPublisherSdk& sdk = InstallReadySdk();
  engine::Time::SetTimeScale(c.TimeScale);
  Show(sdk, c.Rewarded);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(sdk.IsAdvertShowing());
  // Holds for interstitials too: while either kind shows, no rewarded advert is on offer.
  EXPECT_FALSE(sdk.IsRewardedAdReady());
  ASSERT_NE(FindNamed(LocalPublisherSdk::kAdvertCardName), nullptr);
  // The whole screen belongs to the advert while it shows.
  engine::UiGraphic* hit = engine::UiHit({540, 960});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->GetGameObject().Name(), "PublisherAdvertBackdrop");

  auto* countdown = FindNamed("PublisherAdvertCountdown")->GetComponent<engine::UiText>();
  EXPECT_EQ(countdown->Text, "3");
  runtime.RunFor(1.0);
  EXPECT_EQ(countdown->Text, "2");
  // One second has passed and 119 more frames make 179 of the 180 in a 3 s advert, so nothing may
  // be called yet.
  runtime.RunFrames(Frames(2.0) - 1);
  EXPECT_TRUE(calls.empty());
  runtime.RunFrames(1);
  const std::vector<std::string> expected =
      c.Rewarded ? std::vector<std::string>{"rewarded", "closed"} : std::vector<std::string>{"closed"};
  EXPECT_EQ(calls, expected);
  // Checked in the same frame as the callbacks, which works because FindNamed passes over objects
  // being destroyed.
  EXPECT_EQ(FindNamed(LocalPublisherSdk::kAdvertCardName), nullptr);
  EXPECT_TRUE(sdk.IsRewardedAdReady());
  runtime.RunFor(2.0);
  EXPECT_EQ(calls, expected);
}

TEST_P(AdvertTest, ClosingEarlyClosesWithoutTheReward) {
  const AdvertCase c = GetParam();
  LocalPublisherSdk& sdk = InstallReadySdk();
  engine::Time::SetTimeScale(c.TimeScale);
  Show(sdk, c.Rewarded);
  runtime.RunFor(1.0);
  Tap(LocalPublisherSdk::kAdvertCloseButtonName, c.ClosedBy);
  EXPECT_EQ(calls, std::vector<std::string>{"closed"});
  EXPECT_FALSE(sdk.IsAdvertShowing());
  // Goes well past the end of the 3 s countdown; one left running after the close would pay the
  // reward here.
  runtime.RunFor(4.0);
  EXPECT_EQ(calls, std::vector<std::string>{"closed"});

  // The advert's moments are in the analytics too.
  const auto lines = ReadLines(profile.Path() / LocalPublisherSdk::kAnalyticsFileName);
  // Exactly two lines, with the close as the second, so initialisation adds none of its own.
  ASSERT_EQ(lines.size(), 2u);
  const auto closed = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(closed["event"], "advert_closed");
  EXPECT_EQ(closed["kind"], c.Rewarded ? "rewarded" : "interstitial");
  EXPECT_EQ(closed["watched"], false);
}

// The frozen cases have a time scale of 0: both the countdown and the close button must work on
// real time.
INSTANTIATE_TEST_SUITE_P(Kinds, AdvertTest,
                         ::testing::Values(AdvertCase{"RewardedMouse", true, Pointer::Mouse, 1.0f},
                                           AdvertCase{"RewardedTouchFrozen", true, Pointer::Touch, 0.0f},
                                           AdvertCase{"InterstitialMouseFrozen", false, Pointer::Mouse, 0.0f},
                                           AdvertCase{"InterstitialTouch", false, Pointer::Touch, 1.0f}),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

TEST_F(ServicesTest, PressesThatAreNotAClickOnCloseLeaveTheAdvertRunning) {
  LocalPublisherSdk& sdk = InstallReadySdk();
  std::vector<std::string> calls;
  sdk.ShowRewarded("incremental_PowerIncremental", [&] { calls.push_back("rewarded"); },
                   [&] { calls.push_back("closed"); });
  const glm::vec2 close = CentreOf(LocalPublisherSdk::kAdvertCloseButtonName);
  PressAndRelease(close, {540, 960});                  // slid off before letting go
  PressAndRelease({540, 960}, close);                  // pressed elsewhere, released on it
  PressAndRelease({540, 960}, {540, 960});             // a tap on the advert itself
  PressAndRelease(close, {540, 960}, Pointer::Touch);  // the same slide with a finger
  EXPECT_TRUE(sdk.IsAdvertShowing());
  // The four gestures above took eight frames, so three more seconds are enough to end the advert.
  // The reward in the result shows that none of them closed it.
  runtime.RunFor(3.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"rewarded", "closed"}));
}

TEST_F(ServicesTest, AnAdvertThatCannotShowClosesOnTheNextFrameWithoutReward) {
  LocalPublisherSdk::Settings settings;
  // Long enough for the first request to arrive before initialisation is over.
  settings.InitDelaySeconds = 1.0;
  LocalPublisherSdk& sdk = InstallLocalSdk(std::move(settings));
  std::vector<std::string> calls;
  // Before initialisation.
  sdk.ShowRewarded("lvl_failed_revive", [&] { calls.push_back("early rewarded"); },
                   [&] { calls.push_back("early closed"); });
  EXPECT_TRUE(calls.empty());  // never from inside the call
  EXPECT_EQ(FindNamed(LocalPublisherSdk::kAdvertCardName), nullptr);
  // The refusal is delivered with the next frame, so a caller can finish its own work before its
  // closed callback runs.
  runtime.RunFrames(1);
  EXPECT_EQ(calls, std::vector<std::string>{"early closed"});

  // While another advert shows: the second is refused, the first goes on.
  runtime.RunFor(1.0);
  ASSERT_TRUE(sdk.IsInitialized());
  calls.clear();
  sdk.ShowInterstitial("first", [&] { calls.push_back("first closed"); });
  // A refused advert still calls closed, so a caller waiting for it is not left hanging, but it
  // never calls rewarded.
  sdk.ShowRewarded("second", [&] { calls.push_back("second rewarded"); }, [&] { calls.push_back("second closed"); });
  runtime.RunFrames(1);
  EXPECT_EQ(calls, std::vector<std::string>{"second closed"});
  EXPECT_TRUE(sdk.IsAdvertShowing());
  runtime.RunFor(3.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"second closed", "first closed"}));
}

TEST_F(ServicesTest, ACallbackMayShowTheNextAdvertAtOnce) {
  LocalPublisherSdk& sdk = InstallReadySdk();
  int closed = 0;
  sdk.ShowInterstitial("first", [&] {
    ++closed;
    // Runs inside the first advert's closing callback. The SDK must already count the first as
    // over by then, or this request would be refused, and taking down the first card must not
    // remove the second one.
    sdk.ShowInterstitial("second", [&] { ++closed; });
  });
  runtime.RunFor(3.0);
  // The second advert starts only as the first ends, so at this point just one of them has closed.
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(sdk.IsAdvertShowing());
  EXPECT_NE(FindNamed(LocalPublisherSdk::kAdvertCardName), nullptr);
  runtime.RunFor(3.0);
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(FindNamed(LocalPublisherSdk::kAdvertCardName), nullptr);
}

// [SECTION] banner, cross-promotion, privacy screen

TEST_F(ServicesTest, TheBannerIsAStripAlongTheBottomThatLetsTapsThroughAndSurvivesSceneLoads) {
  LocalPublisherSdk& sdk = InstallReadySdk();
  sdk.ShowBanner();
  // The repeated call must not build a second strip, which the count of rectangles below would
  // show.
  sdk.ShowBanner();
  EXPECT_TRUE(sdk.IsBannerShown());
  EXPECT_EQ(engine::FindObjectsOfType<engine::UiRect>().size(), 2u);  // one strip and its label
  GameObject* strip = FindNamed(LocalPublisherSdk::kBannerStripName);
  ASSERT_NE(strip, nullptr);
  const engine::Rect rect = strip->GetComponent<engine::UiRect>()->ScreenRect();
  EXPECT_FLOAT_EQ(rect.X, 0.0f);
  EXPECT_FLOAT_EQ(rect.Y, 0.0f);
  EXPECT_FLOAT_EQ(rect.Width, 1080.0f);
  EXPECT_FLOAT_EQ(rect.Height, 150.0f);
  // No graphic is hit at the strip's centre, so a tap there reaches whatever lies behind it.
  EXPECT_EQ(engine::UiHit(rect.Center()), nullptr);

  runtime.GetScenes().Register("Next", [] {});
  ASSERT_TRUE(engine::LoadScene("Next"));
  runtime.RunFrames(1);
  EXPECT_NE(FindNamed(LocalPublisherSdk::kBannerStripName), nullptr);

  sdk.HideBanner();
  EXPECT_FALSE(sdk.IsBannerShown());
  runtime.RunFrames(1);
  EXPECT_EQ(FindNamed(LocalPublisherSdk::kBannerName), nullptr);
}

TEST_F(ServicesTest, CrossPromotionShowsAndHidesATile) {
  LocalPublisherSdk& sdk = InstallReadySdk();
  sdk.ShowCrossPromotion();
  EXPECT_TRUE(sdk.IsCrossPromotionShown());
  EXPECT_NE(FindNamed(LocalPublisherSdk::kCrossPromotionName), nullptr);
  sdk.HideCrossPromotion();
  // Hiding what is already hidden has to be harmless.
  sdk.HideCrossPromotion();
  runtime.RunFrames(1);
  EXPECT_FALSE(sdk.IsCrossPromotionShown());
  EXPECT_EQ(FindNamed(LocalPublisherSdk::kCrossPromotionName), nullptr);
}

TEST_F(ServicesTest, ThePrivacyScreenStaysUntilClosedThenCallsBackOnce) {
  LocalPublisherSdk& sdk = InstallReadySdk();
  int closed = 0;
  sdk.ShowPrivacySettings([&] { ++closed; });
  // Unlike an advert, this screen has no countdown, so ten seconds must change nothing.
  runtime.RunFor(10.0);
  EXPECT_EQ(closed, 0);
  Tap(LocalPublisherSdk::kPrivacyCloseButtonName, Pointer::Touch);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(FindNamed(LocalPublisherSdk::kPrivacyCardName), nullptr);
  // A tap after closing: the callback must not be kept and called a second time.
  PressAndRelease({540, 960}, {540, 960});
  EXPECT_EQ(closed, 1);
}

// [SECTION] debug panel

TEST_F(ServicesTest, TheDebugPanelListsTheStateAndKeepsWhatWasAddedBesideItsAccessButton) {
  LocalPublisherSdk& sdk = InstallReadySdk();
  std::vector<bool> toggles;
  sdk.DebugPanelToggled.Add(nullptr, "record", [&](bool shown) {
    toggles.push_back(shown);
    // Whoever listens finds the panel already there and active when told it is shown.
    const GameObject* canvas = FindNamed(LocalPublisherSdk::kDebugCanvasName);
    // When the panel is hidden the canvas may be either missing or inactive; both satisfy the
    // check.
    EXPECT_EQ(canvas && canvas->ActiveInHierarchy(), shown);
  });
  sdk.ShowBanner();
  sdk.ShowDebugPanel();
  // Showing a panel that is already shown raises no event, which the list of toggles below
  // confirms.
  sdk.ShowDebugPanel();
  runtime.RunFrames(1);
  ASSERT_TRUE(sdk.IsDebugPanelShown());
  const std::string& state = FindNamed(LocalPublisherSdk::kDebugStateLabelName)->GetComponent<engine::UiText>()->Text;
  EXPECT_NE(state.find("initialised: yes"), std::string::npos) << state;
  EXPECT_NE(state.find("banner: shown"), std::string::npos) << state;
  EXPECT_NE(state.find("reachable via local network"), std::string::npos) << state;

  GameObject* access = FindNamed(LocalPublisherSdk::kDebugAccessButtonName);
  ASSERT_NE(access, nullptr);
  engine::Transform* bar = access->GetTransform().Parent();
  ASSERT_NE(bar, nullptr);
  // Added by the test beside the access button. It is still found after a hide and a show, so the
  // panel has to keep its bar and must not rebuild it.
  engine::NewObject("CheatWidget", bar);

  // The access button works as a toggle: tapping it while the panel is open closes the panel.
  Tap(LocalPublisherSdk::kDebugAccessButtonName);
  EXPECT_FALSE(sdk.IsDebugPanelShown());
  sdk.ShowDebugPanel();
  EXPECT_EQ(toggles, (std::vector<bool>{true, false, true}));
  EXPECT_NE(FindNamed("CheatWidget"), nullptr);
}

// [SECTION] remote configuration

struct RemoteCase {
  const char* Name;
  const char* File;  // null: no file
  std::string Text;
  int32_t Int;
  float Float;
  // Counts only the lines logged while values are read, not those from loading the file.
  size_t Warnings;
};

void PrintTo(const RemoteCase& c, std::ostream* out) { *out << c.Name; }

class RemoteConfigTest : public ServicesTest, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteConfigTest, ValuesComeFromTheFileOrFallBackToTheDefaultsSafely) {
  const RemoteCase c = GetParam();
  if (c.File) WriteFile(profile.Path() / LocalPublisherSdk::kRemoteConfigFileName, c.File);
  LocalPublisherSdk& sdk = InstallLocalSdk();
  sdk.InitializeAbTests();
  // Drops what loading the file has logged, so a broken file expects zero warnings here; its
  // single line is checked in a test of its own.
  log.Clear();
  for (int round = 0; round < 2; ++round) {  // a bad value is reported once, not per read
    EXPECT_EQ(sdk.GetRemoteString("title", "Korvex"), c.Text);
    EXPECT_EQ(sdk.GetRemoteInt("lives", 7), c.Int);
    EXPECT_FLOAT_EQ(sdk.GetRemoteFloat("speed", 1.5f), c.Float);
    // A key that is not in the file gives the default and no warning; only a value of the wrong
    // kind is reported.
    EXPECT_EQ(sdk.GetRemoteInt("absent", -4), -4);
  }
  EXPECT_EQ(log.Count("remote config:"), c.Warnings);
}

// A whole number is accepted as a float, but 3.5 is not cut down to an int. 1e300 does not fit a
// float, and 4294967296 is 2^32, which would wrap to 0 in 32 bits, so both give the default and
// one warning.
INSTANTIATE_TEST_SUITE_P(
    Files, RemoteConfigTest,
    ::testing::Values(RemoteCase{"NoFile", nullptr, "Korvex", 7, 1.5f, 0},
                      RemoteCase{"Good", R"({"title": "Hello", "lives": 3, "speed": 2.25})", "Hello", 3, 2.25f, 0},
                      RemoteCase{"IntegerAsFloat", R"({"speed": 2, "lives": -12})", "Korvex", -12, 2.0f, 0},
                      RemoteCase{"WrongKinds", R"({"title": 5, "lives": "3", "speed": "fast"})", "Korvex", 7, 1.5f, 3},
                      RemoteCase{"FractionAndOverflow", R"({"lives": 3.5, "speed": 1e300})", "Korvex", 7, 1.5f, 2},
                      RemoteCase{"TooBigForInt", R"({"lives": 4294967296})", "Korvex", 7, 1.5f, 1},
                      RemoteCase{"Broken", R"({"title": "Hel)", "Korvex", 7, 1.5f, 0},
                      RemoteCase{"NotAnObject", "[1, 2, 3]", "Korvex", 7, 1.5f, 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.Name); });

TEST_F(ServicesTest, ABrokenRemoteConfigFileIsOneLogLine) {
  // Text cut off in the middle, valid JSON that is not an object, and an empty file: each must
  // cost one line, however many values are read afterwards.
  for (const char* content : {"{\"title\": \"Hel", "[1, 2, 3]", ""}) {
    WriteFile(profile.Path() / LocalPublisherSdk::kRemoteConfigFileName, content);
    log.Clear();
    LocalPublisherSdk& sdk = InstallLocalSdk();
    sdk.InitializeAbTests();
    EXPECT_EQ(sdk.GetRemoteInt("lives", 7), 7);
    EXPECT_EQ(sdk.GetRemoteString("title", "Korvex"), "Korvex");
    EXPECT_EQ(log.Count("remote config:"), 1u) << "content: " << content;
  }
}

// [SECTION] connectivity and the start gate

TEST_F(ServicesTest, TheWatcherCallsBackOncePerChangeEvenWithTheGameFrozen) {
  auto& network = Services::Install<engine::LocalNetworkReachability>();
  LocalPublisherSdk& sdk = InstallReadySdk();
  int lost = 0;
  int regained = 0;
  // What the game does with them: freeze on a lost connection, thaw when it returns.
  sdk.SetConnectivityCallbacks(
      [&] {
        ++lost;
        // From here game time stands still, so the return of the connection is noticed only if the
        // watcher does not depend on it.
        engine::Time::SetTimeScale(0);
      },
      [&] {
        ++regained;
        engine::Time::SetTimeScale(1);
      });
  struct Step {
    Reachability Network;
    // Running totals since the start of the test, not the calls of one step.
    int Lost;
    int Regained;
  };
  // Only the change between reachable and not reachable counts. Moving from carrier data to the
  // local network calls nothing, and neither does staying offline.
  const Step steps[] = {
      {Reachability::ViaLocalAreaNetwork, 0, 0}, {Reachability::NotReachable, 1, 0},
      {Reachability::NotReachable, 1, 0},        {Reachability::ViaCarrierData, 1, 1},
      {Reachability::ViaLocalAreaNetwork, 1, 1}, {Reachability::NotReachable, 2, 1},
      {Reachability::ViaLocalAreaNetwork, 2, 2},
  };
  for (const Step& step : steps) {
    network.SetReachability(step.Network);
    // Several frames per step, so a callback repeated on each frame would show up in the totals.
    runtime.RunFrames(5);
    EXPECT_EQ(lost, step.Lost) << engine::ReachabilityName(step.Network);
    EXPECT_EQ(regained, step.Regained) << engine::ReachabilityName(step.Network);
  }
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(ServicesTest, ADeviceAlreadyOfflineIsToldSoOnTheFirstFrame) {
  Services::Install<engine::LocalNetworkReachability>().SetReachability(Reachability::NotReachable);
  LocalPublisherSdk& sdk = InstallLocalSdk();
  int lost = 0;
  sdk.SetConnectivityCallbacks([&] { ++lost; }, {});
  runtime.RunFrames(3);
  // The watcher starts out assuming a connection, so being offline at the first look counts as a
  // loss, and only once in three frames.
  EXPECT_EQ(lost, 1);
}

TEST_F(ServicesTest, TheStartGateOpensAtOnceUnlessAskedToHoldOfflineDevices) {
  auto& network = Services::Install<engine::LocalNetworkReachability>();
  network.SetReachability(Reachability::NotReachable);
  {
    LocalPublisherSdk& sdk = InstallLocalSdk();
    int started = 0;
    EXPECT_FALSE(sdk.ShouldBlockStartForAirplaneMode());
    sdk.RunWhenStartAllowed([&] { ++started; });
    // No frame has run since the call, so the callback was invoked from inside
    // RunWhenStartAllowed, although the device is offline.
    EXPECT_EQ(started, 1);
  }
  LocalPublisherSdk::Settings settings;
  settings.BlockStartWhenOffline = true;
  // Only the SDK is replaced. The network service installed above stays in place and still reports
  // no connection.
  LocalPublisherSdk& sdk = InstallLocalSdk(std::move(settings));
  int started = 0;
  EXPECT_TRUE(sdk.ShouldBlockStartForAirplaneMode());
  sdk.RunWhenStartAllowed([&] { ++started; });
  runtime.RunFor(2.0);
  EXPECT_EQ(started, 0);
  EXPECT_NE(FindNamed(LocalPublisherSdk::kStartGateCardName), nullptr);
  network.SetReachability(Reachability::ViaCarrierData);
  // One frame after the connection returns, the waiting callback has run and the card is gone.
  runtime.RunFrames(1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(FindNamed(LocalPublisherSdk::kStartGateCardName), nullptr);
  runtime.RunFor(1.0);
  EXPECT_EQ(started, 1);
}

// [SECTION] leaderboard filler

TEST_F(ServicesTest, MadeUpPlayersFollowTheSeedAndLookPlausible) {
  LocalPublisherSdk& sdk = InstallLocalSdk();
  const auto draw = [&] {
    std::vector<std::string> out;
    // Names and flags alternate, so the loop further down reads names at even places and flags at
    // the odd ones after them.
    for (int i = 0; i < 40; ++i) {
      out.push_back(sdk.RandomPlayerName());
      out.push_back(sdk.RandomFlagId());
    }
    return out;
  };
  // Names and flags come from the shared random source, so seeding it again repeats the whole
  // list.
  engine::Random::InitState(99);
  const std::vector<std::string> first = draw();
  engine::Random::InitState(99);
  EXPECT_EQ(draw(), first);
  engine::Random::InitState(100);
  EXPECT_NE(draw(), first);

  std::set<std::string> names;
  std::set<std::string> flags;
  for (size_t i = 0; i < first.size(); i += 2) {
    names.insert(first[i]);
    flags.insert(first[i + 1]);
    EXPECT_FALSE(first[i].empty());
    EXPECT_TRUE(std::regex_match(first[i + 1], std::regex("[A-Z]{2}"))) << first[i + 1];
  }
  // Forty draws may repeat entries, so the limits are well below forty. The seed is fixed, which
  // makes the result the same on each run.
  EXPECT_GT(names.size(), 20u);
  EXPECT_GT(flags.size(), 15u);
  // Every entry of the pools can come up and none is blank or doubled.
  std::set<std::string_view> pool;
  for (std::string_view name : engine::PlayerNamePool::Names()) {
    EXPECT_FALSE(name.empty());
    // The insertion fails when the name is already in the set, so a doubled entry is reported by
    // name.
    EXPECT_TRUE(pool.insert(name).second) << name;
  }
  std::set<std::string_view> flagPool(engine::PlayerNamePool::FlagIds().begin(), engine::PlayerNamePool::FlagIds().end());
  EXPECT_EQ(flagPool.size(), engine::PlayerNamePool::FlagIds().size());
}

// [SECTION] recording SDK

TEST_F(ServicesTest, TheRecordingSdkStampsEveryCallWithItsMomentAndArguments) {
  auto& sdk = Services::Install<RecordingPublisherSdk>();
  engine::Time::SetTimeScale(0.5f);
  runtime.RunFrames(4);
  // Called through the registry, as a game would do it, which also shows that the recorder is the
  // one in use.
  Services::Publisher().ReportGameStarted("2");
  runtime.RunFrames(2);
  Services::Publisher().ReportGameFinished(false, 0, "2");
  Services::Publisher().ShowInterstitial("restart");
  // Questions are recorded as well, with their answer as the argument, so this call also appears
  // in the list of names.
  EXPECT_TRUE(Services::Publisher().IsRewardedAdReady());

  EXPECT_EQ(sdk.Calls().Names(),
            (std::vector<std::string>{"ReportGameStarted", "ReportGameFinished", "ShowInterstitial", "IsRewardedAdReady"}));
  const engine::RecordedCall* started = sdk.Calls().Last("ReportGameStarted");
  ASSERT_NE(started, nullptr);
  EXPECT_EQ(started->Args, std::vector<std::string>{"2"});
  EXPECT_EQ(started->Frame, 4);
  // Four frames at half speed: real time is 4/60 s and game time half of that, so mixing up the
  // two stamps would be noticed.
  EXPECT_NEAR(started->GameTime, 4 / 60.0 * 0.5, 1e-9);
  EXPECT_NEAR(started->RealTime, 4 / 60.0, 1e-9);
  const engine::RecordedCall* finished = sdk.Calls().Last("ReportGameFinished");
  ASSERT_NE(finished, nullptr);
  EXPECT_EQ(finished->Args, (std::vector<std::string>{"false", "0", "2"}));
  EXPECT_EQ(finished->Frame, 6);
  EXPECT_EQ(sdk.Calls().Last("ShowInterstitial")->Args, std::vector<std::string>{"restart"});
  EXPECT_EQ(sdk.Calls().Last("IsRewardedAdReady")->Args, std::vector<std::string>{"true"});
}

TEST_F(ServicesTest, TheRecordingSdkInitialisesWhenTheTestSaysAndOnlyOnce) {
  auto& sdk = Services::Install<RecordingPublisherSdk>();
  int raised = 0;
  sdk.InitializationFinished.Add(nullptr, "count", [&] { ++raised; });
  // Time alone finishes nothing here, in contrast to the local SDK; only the explicit call does.
  runtime.RunFor(5.0);
  EXPECT_FALSE(sdk.IsInitialized());
  sdk.FinishInitialization();
  sdk.FinishInitialization();
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_EQ(raised, 1);
}

struct RewardCase {
  const char* Name;
  bool Ready;
  RecordingPublisherSdk::RewardedOutcome Outcome;
  int Settle;  // 1 grant, -1 refuse, 0 leave it
  std::vector<std::string> Expected;
};

void PrintTo(const RewardCase& c, std::ostream* out) { *out << c.Name; }

class RecordingRewardTest : public ServicesTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RecordingRewardTest, RewardsArePaidOnlyWhenTheTestGrantsThem) {
  const RewardCase& c = GetParam();
  auto& sdk = Services::Install<RecordingPublisherSdk>();
  sdk.SetRewardedAdReady(c.Ready);
  sdk.SetRewardedOutcome(c.Outcome);
  std::vector<std::string> calls;
  sdk.ShowRewarded("lvl_complete_multiply", [&] { calls.push_back("rewarded"); }, [&] { calls.push_back("closed"); });
  // Even an outcome decided in advance is not delivered from inside ShowRewarded.
  EXPECT_TRUE(calls.empty());
  runtime.RunFrames(1);
  // In the NotReady case this grant has nothing left to pay, so the outcome set to Grant and the
  // explicit call together still give only "closed".
  if (c.Settle > 0) sdk.GrantReward();
  if (c.Settle < 0) sdk.RefuseReward();
  runtime.RunFrames(1);
  EXPECT_EQ(calls, c.Expected);
  EXPECT_FALSE(sdk.HasPendingRewarded());
  EXPECT_EQ(sdk.Calls().Last("ShowRewarded")->Args, std::vector<std::string>{"lvl_complete_multiply"});
}

using Outcome = RecordingPublisherSdk::RewardedOutcome;
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RecordingRewardTest,
    ::testing::Values(RewardCase{"Granted", true, Outcome::Pending, 1, {"rewarded", "closed"}},
                      RewardCase{"Refused", true, Outcome::Pending, -1, {"closed"}},
                      RewardCase{"NotReady", false, Outcome::Grant, 1, {"closed"}},
                      RewardCase{"GrantsByItself", true, Outcome::Grant, 0, {"rewarded", "closed"}},
                      RewardCase{"RefusesByItself", true, Outcome::Refuse, 0, {"closed"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.Name); });

TEST_F(ServicesTest, TheRecordingSdkHoldsWhatTheTestWantsHeld) {
  auto& sdk = Services::Install<RecordingPublisherSdk>();
  std::vector<std::string> calls;
  sdk.ShowInterstitial("a", [&] { calls.push_back("a closed"); });
  // By default an interstitial of the recorder closes by itself with the next frame.
  runtime.RunFrames(1);
  EXPECT_EQ(calls, std::vector<std::string>{"a closed"});

  sdk.SetInterstitialsCloseByThemselves(false);
  sdk.ShowInterstitial("b", [&] { calls.push_back("b closed"); });
  sdk.ShowPrivacySettings([&] { calls.push_back("privacy closed"); });
  sdk.SetStartBlocked(true);
  sdk.RunWhenStartAllowed([&] { calls.push_back("started"); });
  sdk.SetConnectivityCallbacks([&] { calls.push_back("lost"); }, [&] { calls.push_back("regained"); });
  runtime.RunFor(2.0);
  // Two seconds later there is still only the entry from the first advert: the second one, the
  // privacy screen, the start and the connection callbacks are all waiting for the test.
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_TRUE(sdk.IsAdvertShowing());

  EXPECT_EQ(sdk.CloseInterstitials(), 1u);
  EXPECT_EQ(sdk.ClosePrivacySettings(), 1u);
  // Lifting the block runs the waiting callback at once; no frame passes between here and the
  // comparison.
  sdk.SetStartBlocked(false);
  sdk.LoseConnection();
  // A second loss without a return in between must not call back again.
  sdk.LoseConnection();
  sdk.RegainConnection();
  EXPECT_EQ(calls, (std::vector<std::string>{"a closed", "b closed", "privacy closed", "started", "lost", "regained"}));
  EXPECT_EQ(sdk.Calls().Last("RunWhenStartAllowed")->Args, std::vector<std::string>{"waiting"});

  sdk.SetRemoteInt("lives", 3);
  EXPECT_EQ(sdk.GetRemoteInt("lives", 7), 3);
  EXPECT_EQ(sdk.GetRemoteFloat("speed", 1.5f), 1.5f);
  EXPECT_EQ(sdk.Calls().Last("GetRemoteFloat")->Args, (std::vector<std::string>{"speed", "1.5", "1.5"}));
}

// [SECTION] haptics and web addresses

TEST_F(ServicesTest, RecordingHapticsKeepEveryRequestAndLocalOnesStayQuiet) {
  auto& haptics = Services::Install<engine::RecordingHaptics>();
  // Moves the frame counter off zero, so that the stamp of 2 checked below means something.
  runtime.RunFrames(2);
  Services::Haptics().PlayPreset(engine::HapticPreset::LightImpact);
  Services::Haptics().PlayTransient(0.4f, 0.4f);
  Services::Haptics().PlayContinuous(1.0f, 0.5f, 0.25f);
  Services::Haptics().Stop();
  EXPECT_EQ(haptics.Calls().Names(),
            (std::vector<std::string>{"PlayPreset", "PlayTransient", "PlayContinuous", "Stop"}));
  EXPECT_EQ(haptics.Calls().All()[0].Args, std::vector<std::string>{"LightImpact"});
  EXPECT_EQ(haptics.Calls().All()[1].Args, (std::vector<std::string>{"0.4", "0.4"}));
  // Numbers are kept in their short form, so 1.0 is recorded as "1".
  EXPECT_EQ(haptics.Calls().All()[2].Args, (std::vector<std::string>{"1", "0.5", "0.25"}));
  EXPECT_EQ(haptics.Calls().All()[0].Frame, 2);

  auto& local = Services::Install<engine::LocalHaptics>();
  local.PlayPreset(engine::HapticPreset::Failure);
  local.PlayTransient(1, 1);
  EXPECT_FALSE(local.IsSupported());
  // Replacing the recorder with the local haptics and playing on them must not write to the log.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ServicesTest, OpeningAnAddressIsOneLogLineLocallyAndARecordOtherwise) {
  // The semicolon, the spaces and the $( ) are plain text here and have to arrive unchanged, both
  // in the log and in the record.
  const std::string url = "https://example.com/privacy_policy.html?a=1;echo $(id)";
  Services::Urls().Open(url);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].Text, "open url: " + url);

  auto& urls = Services::Install<engine::RecordingUrlOpener>();
  Services::Urls().Open(url);
  EXPECT_EQ(urls.Calls().Last("Open")->Args, std::vector<std::string>{url});
  // Still the one line from before: the recording opener keeps the address and logs nothing.
  EXPECT_EQ(log.Lines().size(), 1u);
}

// [SECTION] registry

TEST_F(ServicesTest, TheRegistryHandsOutLocalDefaultsUntilSomethingIsInstalled) {
  // The fixture has reset the registry, so these are the defaults it hands out by itself. The cast
  // gives null for any other type.
  EXPECT_NE(dynamic_cast<LocalPublisherSdk*>(&Services::Publisher()), nullptr);
  EXPECT_NE(dynamic_cast<engine::LocalHaptics*>(&Services::Haptics()), nullptr);
  EXPECT_NE(dynamic_cast<engine::LocalNetworkReachability*>(&Services::Network()), nullptr);
  EXPECT_NE(dynamic_cast<engine::LocalUrlOpener*>(&Services::Urls()), nullptr);
  EXPECT_TRUE(Services::Network().IsReachable());

  auto& recording = Services::Install<RecordingPublisherSdk>();
  EXPECT_EQ(&Services::Publisher(), &recording);
  // Null does not leave the slot empty; the next request gets a local SDK again.
  Services::SetPublisher(nullptr);
  EXPECT_NE(dynamic_cast<LocalPublisherSdk*>(&Services::Publisher()), nullptr);

  LocalPublisherSdk::Settings settings;
  settings.ProfileDir = profile.Path();
  Services::InstallLocal(settings);
  Services::Publisher().ReportGameInteractable();
  // The line in the test's own folder shows that InstallLocal passed the settings on to the SDK.
  EXPECT_EQ(ReadLines(profile.Path() / LocalPublisherSdk::kAnalyticsFileName).size(), 1u);
}

}  // namespace
