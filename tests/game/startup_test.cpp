// Start-up: the first scene's developer mode and resolution step (targets, a backend that
// applies late or never, the stored time-out), the loading scene's wait for the SDK and its
// progress, the application settings and log switch, the loading curtain's fades, the short
// start step, and the whole chain from the first scene to an interactable game scene.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "engine/runtime/prefs.h"
#include "engine/runtime/scene_api.h"
#include "engine/runtime/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/devtools/developer_tools.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/quick_start.h"
#include "game/levels/bonus_level_ui.h"
#include "game/levels/levels_file.h"
#include "game/persistence/storage.h"
#include "game/persistence/time_manager.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/scene_build.h"
#include "game/startup/app_mgr.h"
#include "game/startup/developer_confirmation_button.h"
#include "game/startup/initial_script.h"
#include "game/startup/loading.h"
#include "game/startup/loading_controller.h"
#include "game/startup/loading_screen_view.h"
#include "game/startup/resolution_script.h"
#include "game/util/const.h"
#include "game/util/screen_utils.h"
#include "game/util/shader_references.h"
#include "support/temp_dir.h"
#include "tests/game/game_services_fixture.h"

namespace {

using engine::GameObject;
using engine::NewObject;
using engine::Screen;
using engine::Time;
using game::ResolutionScript;

// The length of a frame, used below as the slack for events that can fall a frame or so late.
constexpr double kFrame = 1.0 / 60;

// Starts scenes by name on a runtime that knows the game's scenes, and keeps a timed list of the
// loads. The tests read the durations of the start steps from that list.
class StartupTest : public test::GameServicesTest {
 protected:
  StartupTest() {
    // The scenes must be registered before one can be loaded by its name.
    game::RegisterGameScenes(runtime);
    runtime.GetScenes().SceneLoaded.Add(nullptr, "test", [this](const std::string& name) {
      loads.push_back({name, Time::GameTime()});
    });
  }

  // Loads at once, without waiting for a frame. A failed load ends this helper, not the test that
  // called it.
  void Start(const char* scene) { ASSERT_TRUE(runtime.GetScenes().LoadSceneNow(scene, runtime.GetWorld())); }
  const std::string& Active() { return runtime.GetScenes().ActiveScene(); }
  // The limit is in seconds of run time, and the result is false when the scene has not become
  // active by then. It is true at once if the scene is active already.
  bool RunUntilScene(const char* scene, double limit) {
    return runtime.RunUntil([&] { return Active() == scene; }, limit);
  }

  // The press and the release get a frame each, so the control sees the button go down before it
  // comes up.
  void Click(const GameObject& target) {
    const glm::vec2 at = target.GetComponent<engine::UiRect>()->ScreenPivot();
    engine::Input& input = runtime.GetInput();
    input.InjectMouseMove(at);
    input.InjectMouseButton(0, true);
    runtime.RunFrames(1);
    input.InjectMouseButton(0, false);
    runtime.RunFrames(1);
  }

  struct Load {
    std::string Scene;
    float Time;
  };
  // In load order, so the last entry tells when the scene now active was loaded.
  std::vector<Load> loads;
};

// [SECTION] resolution step

struct ResolutionCase {
  int Width, Height;
  bool Changes;
  // Read just for cases with Changes set; the others carry zeros.
  int TargetWidth, TargetHeight;
};

// The case's name in test lists: "Screen1080x2340".
void PrintTo(const ResolutionCase& c, std::ostream* out) { *out << "Screen" << c.Width << "x" << c.Height; }

class ResolutionStepTest : public StartupTest, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(ResolutionStepTest, WideScreensRenderAtSeventyPercentOfTheirWidthButNeverBelow800) {
  const ResolutionCase c = GetParam();
  // Reported before the scene starts, since the step works from the size it finds.
  Screen::ReportSize(c.Width, c.Height);
  Start(game::kFirstSceneName);
  ASSERT_TRUE(RunUntilScene(game::kLoadingSceneName, 1.0));

  EXPECT_TRUE(log.Contains("Initial screen resolution: " + std::to_string(c.Width) + "/" + std::to_string(c.Height)));
  if (c.Changes) {
    EXPECT_TRUE(log.Contains("Setting resolution to: " + std::to_string(c.TargetWidth) + "/" +
                             std::to_string(c.TargetHeight)));
    EXPECT_TRUE(log.Contains("Resolution change successfull"));
    // No test code plays the display here, yet the size has changed: without
    // SetBackendApplies(true), Screen takes on the requested size by itself.
    EXPECT_EQ(Screen::Width(), c.TargetWidth);
    EXPECT_EQ(Screen::Height(), c.TargetHeight);
  } else {
    EXPECT_TRUE(log.Contains("No need to change resolution."));
    EXPECT_EQ(Screen::Width(), c.Width);
    // The step ends right after its 0.1 s pause.
    EXPECT_LE(loads.back().Time, ResolutionScript::kSettleSeconds + 2 * kFrame + 1e-4);
  }
  EXPECT_TRUE(log.Contains("Resolution change ended. Loading InitialScene"));
  // A stored time-out would switch off the step on later starts, so neither a change that worked
  // nor one that was not needed may leave the key behind.
  EXPECT_FALSE(engine::Prefs::HasKey(ResolutionScript::kResolutionTimedOutKey));
}

// Widths up to 800 stay as they are, and 801 shrinks by one pixel. 1440 gives 1008, and 3200 x
// 1008 / 1440 is 2240. The height follows the width after truncation: 2778 x 898 / 1284 is 1942.9,
// cut to 1942, whereas 898.8 would have given 1944.
INSTANTIATE_TEST_SUITE_P(Screens, ResolutionStepTest,
                         ::testing::Values(ResolutionCase{720, 1280, false, 0, 0},
                                           ResolutionCase{800, 1400, false, 0, 0},
                                           ResolutionCase{540, 960, false, 0, 0},
                                           // 70 % is 756, below 800: 800 x (800 x 2340 / 1080).
                                           ResolutionCase{1080, 2340, true, 800, 1733},
                                           ResolutionCase{1440, 3200, true, 1008, 2240},
                                           ResolutionCase{801, 1600, true, 800, 1598},
                                           // 898.8 truncated.
                                           ResolutionCase{1284, 2778, true, 898, 1942}));

TEST_F(StartupTest, AResolutionTheDisplayNeverAppliesTimesOutOnceAndForAll) {
  Screen::SetBackendApplies(true);  // a backend that takes requests and then does nothing
  Screen::ReportSize(1440, 3200);
  Start(game::kFirstSceneName);
  ASSERT_TRUE(RunUntilScene(game::kLoadingSceneName, 3.0));
  // The first scene starts at game time zero, so the time of the load is the length of the step:
  // the settling pause and then the full time-out.
  EXPECT_NEAR(loads.back().Time, ResolutionScript::kSettleSeconds + ResolutionScript::kTimeOutSeconds, 3 * kFrame);
  EXPECT_TRUE(log.Contains("Resolution change timeout"));
  EXPECT_FALSE(log.Contains("Resolution change successfull"));
  EXPECT_EQ(engine::Prefs::GetInt(ResolutionScript::kResolutionTimedOutKey, 0), 1);
  // The request alone must not change what Screen reports; the real size stays until the display
  // says otherwise.
  EXPECT_EQ(Screen::Width(), 1440);

  // Every later start leaves the resolution alone, whatever the screen.
  log.Clear();
  // Wide enough to be reduced, to 1512 x 2688, so nothing but the stored time-out can account for
  // the unchanged resolution.
  Screen::ReportSize(2160, 3840);
  ASSERT_TRUE(engine::LoadScene(game::kFirstSceneName));
  // The load is carried out in this frame. Without it the loading scene would still be the active
  // one, and the wait below would be satisfied before the first scene had started again.
  runtime.RunFrames(1);
  ASSERT_TRUE(RunUntilScene(game::kLoadingSceneName, 1.0));
  EXPECT_TRUE(log.Contains("No need to change resolution."));
  EXPECT_FALSE(log.Contains("Setting resolution to:"));
}

TEST_F(StartupTest, AResolutionAppliedSomeFramesLaterEndsTheStepWithTheCameraBackOn) {
  Screen::SetBackendApplies(true);
  Screen::ReportSize(1080, 2340);
  Start(game::kFirstSceneName);
  // Held as a Ref because the camera belongs to the first scene and may be gone while the
  // condition below is still being polled.
  engine::Ref<GameObject> camera = &engine::FindObjectOfType<engine::Camera>()->GetGameObject();
  std::optional<Screen::Resolution> asked;
  int framesSinceAsked = 0;
  bool cameraOffWhileWaiting = false;
  // The backend's side: the display takes five frames to switch.
  ASSERT_TRUE(runtime.RunUntil(
      [&] {
        // The request is taken once and remembered; later polls leave it alone and merely count.
        if (!asked) asked = Screen::TakeRequestedResolution();
        // The count starts on the very poll that finds the request, so the size is reported on the
        // fifth poll, and on no other.
        if (asked && ++framesSinceAsked == 5) {
          // Sampled just before the size is reported, while the step is still waiting. The flag
          // begins as false, so a camera that is already gone fails the test as well.
          if (camera) cameraOffWhileWaiting = !camera->ActiveSelf();
          Screen::ReportSize(asked->Width, asked->Height);
        }
        return Active() == game::kLoadingSceneName;
      },
      1.0));
  ASSERT_TRUE(asked.has_value());
  EXPECT_EQ(*asked, (Screen::Resolution{800, 1733, true}));
  EXPECT_TRUE(cameraOffWhileWaiting);
  EXPECT_TRUE(log.Contains("Resolution change successfull"));
  EXPECT_FALSE(log.Contains("Resolution change timeout"));
  EXPECT_FALSE(engine::Prefs::HasKey(ResolutionScript::kResolutionTimedOutKey));
}

// [SECTION] developer mode

TEST_F(StartupTest, TheStoredDeveloperKeyHoldsTheStartUntilConfirmedAndKeepsTheTools) {
  // Must be stored before the first scene starts, because the mode is already checked right after
  // the load, with no frame run in between.
  engine::Prefs::SetInt(ResolutionScript::DeveloperModeForcedByUserKey, 1);
  Start(game::kFirstSceneName);
  EXPECT_TRUE(game::DeveloperTools::DebugMode);
  auto* button = engine::FindObjectOfType<game::DeveloperConfirmationButton>();
  ASSERT_NE(button, nullptr) << "shown";
  ASSERT_NE(engine::FindObjectOfType<game::DeveloperTools>(), nullptr) << "the tools are switched on";

  // Far longer than the step's short pause on a screen that needs no change, so the scene is being
  // held by the missing confirmation and not by the step itself.
  runtime.RunFor(3.0);
  EXPECT_EQ(Active(), game::kFirstSceneName) << "waiting for the confirmation";
  EXPECT_FALSE(log.Contains("No need to change resolution."));

  Click(button->GetGameObject());
  ASSERT_TRUE(RunUntilScene(game::kLoadingSceneName, 1.0));
  // Checked in the loading scene: the tools have to survive the change of scenes.
  EXPECT_NE(engine::FindObjectOfType<game::DeveloperTools>(), nullptr) << "the tools outlive the first scene";
}

TEST_F(StartupTest, OutsideTheDeveloperModeTheToolsGoAndNothingWaits) {
  engine::Prefs::SetInt(ResolutionScript::DeveloperModeForcedByUserKey, 0);
  // Set by hand because the flag is static and can carry over from earlier in the run. The scene
  // must overwrite it with false, not just leave it unset.
  game::DeveloperTools::DebugMode = true;  // stale: the first scene decides for the run
  Start(game::kFirstSceneName);
  EXPECT_FALSE(game::DeveloperTools::DebugMode);
  EXPECT_EQ(engine::FindObjectOfType<game::DeveloperConfirmationButton>(), nullptr) << "hidden";
  // A destroyed object disappears at the end of a frame, so the tools can be looked for only after
  // one has run.
  runtime.RunFrames(1);
  EXPECT_EQ(engine::FindObjectOfType<game::DeveloperTools>(true), nullptr) << "destroyed";
  EXPECT_TRUE(RunUntilScene(game::kLoadingSceneName, 0.5));
}

TEST_F(StartupTest, DeveloperToolsAuthoredActiveAreKeptAndHoldTheStart) {
  {
    game::SceneBuild build;
    GameObject& tools = NewObject("DeveloperTools");
    tools.AddComponent<game::DeveloperTools>();
    // No developer key is stored and no confirmation control exists here. The active tools object
    // alone turns the mode on, and since nothing can confirm, the step has to keep waiting.
    NewObject("ResolutionScript").AddComponent<ResolutionScript>().developerObject = &tools;
  }
  EXPECT_TRUE(game::DeveloperTools::DebugMode);
  runtime.RunFor(1.0);
  EXPECT_NE(engine::FindObjectOfType<game::DeveloperTools>(), nullptr);
  EXPECT_FALSE(log.Contains("No need to change resolution.")) << "waiting for a confirmation";
}

// [SECTION] loading scene

// Reads the controller and its bar after every frame's routines.
class LoadingProbe final : public engine::Component {
 public:
  struct Sample {
    float Time;
    float Progress;
    float BarFill;
  };
  // Both references belong to the loading scene, while the probe outlives it. They read as empty
  // once that scene is gone.
  engine::Ref<game::LoadingController> Controller;
  engine::Ref<engine::UiImage> Bar;
  std::vector<Sample> Samples;
  // Sampling stops by itself when the scene goes, so the last sample shows the final frame of the
  // loading scene.
  void LateUpdate() override {
    if (Controller && Bar) Samples.push_back({Time::GameTime(), Controller->LoadingProgress(), Bar->FillAmount});
  }
};

class LoadingSceneTest : public StartupTest {
 protected:
  LoadingProbe& StartLoading() {
    Start(game::kLoadingSceneName);
    auto& probe = NewObject("Probe").AddComponent<LoadingProbe>();
    probe.Controller = engine::FindObjectOfType<game::LoadingController>();
    probe.Bar = engine::FindObjectOfType<game::LoadingScreenView>()->_loadingBar;
    // Keeps the probe through the change of scenes, so the samples and the returned reference can
    // still be used once the game scene is up.
    probe.GetGameObject().DontDestroyOnLoad();
    return probe;
  }
  // Gives the progress of the latest sample at or before the time, or 0 if there is none. The
  // samples are in time order, so the last match wins; the small margin absorbs float rounding.
  static float ProgressAt(const LoadingProbe& probe, float time) {
    float progress = 0.0f;
    for (const auto& s : probe.Samples)
      if (s.Time <= time + 1e-4f) progress = s.Progress;
    return progress;
  }
};

TEST_F(LoadingSceneTest, AReadySdkStillWaitsTheMinimumSecondWhileTheBarEmpties) {
  // Finished before the controller exists, so the controller has to ask for the state: one that
  // waited for the report alone would hang here.
  sdk->FinishInitialization();  // during the first scene: the SDK will not say it again
  LoadingProbe& probe = StartLoading();
  ASSERT_TRUE(RunUntilScene(game::kMainSceneName, 2.0));
  ASSERT_FALSE(probe.Samples.empty());
  const float start = probe.Samples.front().Time;

  EXPECT_GE(loads.back().Time - start, game::LoadingController::MINIMUM_WAIT - 1e-4f);
  // The end of the wait is looked for once per step, so the load may come late, but by less than
  // one step.
  EXPECT_LT(loads.back().Time - start, game::LoadingController::MINIMUM_WAIT + game::LoadingController::kStepSeconds);
  // At 0.55 s five steps are done, 5 x 0.05 = 0.25. Asking halfway between two steps keeps a frame
  // more or less from changing the answer.
  EXPECT_NEAR(ProgressAt(probe, start + 0.55f), 0.25f, 1e-4f) << "0.05 every 0.1 s";
  // The tenth step (to 0.5) and the check that ends the wait come in the same frame.
  EXPECT_NEAR(probe.Samples[probe.Samples.size() - 2].Progress, 0.45f, 1e-4f);
  EXPECT_EQ(probe.Samples.back().Progress, 1.0f) << "set to full on the way out";
  // The bar draws what the progress was when the frame's updates ran.
  for (size_t i = 1; i < probe.Samples.size(); ++i)
    EXPECT_FLOAT_EQ(probe.Samples[i].BarFill, 1.0f - probe.Samples[i - 1].Progress) << i;
  EXPECT_EQ(sdk->Calls().Count("InitializeAbTests"), 1u);
}

TEST_F(LoadingSceneTest, ASlowSdkHoldsTheLoadingScreenFullUntilItReports) {
  LoadingProbe& probe = StartLoading();
  runtime.RunFor(3.0);
  ASSERT_EQ(Active(), game::kLoadingSceneName) << "no time-out for the SDK";
  const float start = probe.Samples.front().Time;
  // 15 steps of 0.05 make 0.75.
  EXPECT_NEAR(ProgressAt(probe, start + 1.55f), 0.75f, 1e-4f);
  // The 21st step would reach 1.05; the progress is held at 1.
  EXPECT_EQ(ProgressAt(probe, start + 2.15f), 1.0f);
  EXPECT_EQ(probe.Samples.back().Progress, 1.0f) << "held at full, not past it";
  EXPECT_EQ(probe.Samples.back().BarFill, 0.0f);
  // The A/B tests must wait for the SDK to be ready. The test with the ready SDK expects this call
  // exactly once.
  EXPECT_EQ(sdk->Calls().Count("InitializeAbTests"), 0u);

  const float reportedAt = Time::GameTime();
  sdk->FinishInitialization();
  ASSERT_TRUE(RunUntilScene(game::kMainSceneName, 1.0));
  EXPECT_GT(loads.back().Time, reportedAt);
  // In the worst case the report just misses a check: a full step passes until the next one, and
  // the load may take another frame.
  EXPECT_LE(loads.back().Time - reportedAt, game::LoadingController::kStepSeconds + kFrame + 1e-4f)
      << "at the next 0.1 s check";
}

TEST_F(LoadingSceneTest, TheApplicationSettingsAreAppliedOnTheWayToTheGame) {
  struct Case {
    bool DeveloperMode;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.DeveloperMode);
    // These lines start each round from values that differ from the expected ones, so a setting
    // the loading scene forgot to write would show. The log has to be switched on again because
    // the round for players leaves it off.
    engine::Log::SetEnabled(true);
    engine::AppSettings::SetTargetFrameRate(0);
    engine::AppSettings::SetVSyncCount(0);
    engine::AppSettings::SetQualityLevel(3);
    engine::AppSettings::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    runtime.GetInput().SetMultiTouchEnabled(true);
    game::DeveloperTools::DebugMode = c.DeveloperMode;
    log.Clear();
    sdk->FinishInitialization();

    Start(game::kLoadingSceneName);
    ASSERT_TRUE(RunUntilScene(game::kMainSceneName, 2.0));
    EXPECT_EQ(engine::AppSettings::TargetFrameRate(), 60);
    EXPECT_EQ(engine::AppSettings::VSyncCount(), 1);
    EXPECT_EQ(engine::AppSettings::QualityLevel(), 0);
    EXPECT_EQ(engine::AppSettings::SleepTimeout(), engine::SleepTimeout::SystemSetting);
    EXPECT_FALSE(runtime.GetInput().MultiTouchEnabled());
    EXPECT_TRUE(log.Contains("LOADING STARTED..."));
    // The log goes quiet for players; developers keep it.
    EXPECT_EQ(engine::Log::Enabled(), c.DeveloperMode);
    // The opening line is logged before the switch and appears in both rounds. This one comes
    // after it, so a player's log lacks it.
    EXPECT_EQ(log.Contains("LOADING MAIN SCENE..."), c.DeveloperMode);
  }
}

// [SECTION] loading curtain

class CurtainTest : public StartupTest {
 protected:
  // Builds the curtain by hand, without a scene, in the state a finished Hide leaves: transparent,
  // deaf to input and inactive. Show therefore has to activate the object as well as fade it.
  CurtainTest() {
    GameObject& object = NewObject("LoadingCurtain");
    object.AddComponent<engine::Canvas>();
    group = &object.AddComponent<engine::UiGroup>(0.0f);
    curtain = &object.AddComponent<game::Loading>();
    curtain->canvasGroup = group;
    // Hidden, as a Hide leaves it.
    group->Interactable = false;
    group->BlocksRaycasts = false;
    object.SetActive(false);
  }
  bool Shown() const { return curtain->GetGameObject().ActiveSelf(); }

  // Plain pointers to components owned by their object, which stays in the world for the length of
  // a test.
  engine::UiGroup* group = nullptr;
  game::Loading* curtain = nullptr;
};

TEST_F(CurtainTest, ShowFadesInWithTapsBlockedAndBecomesInteractableOnceOpaque) {
  curtain->Show();
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(group->BlocksRaycasts);
  // Falls in the middle of the fade. The next 0.2 s bring the total to 0.35 s, by which the fade
  // must be over.
  runtime.RunFor(0.15);
  EXPECT_GT(group->Alpha, 0.0f);
  EXPECT_LT(group->Alpha, 1.0f);
  EXPECT_FALSE(group->Interactable);
  runtime.RunFor(0.2);
  EXPECT_FLOAT_EQ(group->Alpha, 1.0f);
  EXPECT_TRUE(group->Interactable);

  // The mirror image of Show: interaction ends first, and blocking lasts to the end of the fade,
  // so a tap cannot fall through to what lies behind a half-faded curtain.
  curtain->Hide();
  EXPECT_FALSE(group->Interactable) << "at once";
  EXPECT_TRUE(group->BlocksRaycasts) << "until it has faded";
  runtime.RunFor(0.2);
  EXPECT_FLOAT_EQ(group->Alpha, 0.0f);
  EXPECT_FALSE(group->BlocksRaycasts);
  EXPECT_FALSE(Shown());
}

TEST_F(CurtainTest, HideRightAfterShowEndsHiddenAndAShowDuringAHideTurnsItAround) {
  curtain->Show();
  // No frame passes between the two calls. The fade-in has to be given up, or its ending would
  // make the curtain interactable after it was told to hide.
  curtain->Hide();
  runtime.RunFor(0.5);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(group->BlocksRaycasts);
  EXPECT_FALSE(group->Interactable);

  // Opaque and interactable without a frame being run, which gives the second half a known
  // starting point.
  curtain->ShowImmediately();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(group->Alpha, 1.0f);
  EXPECT_TRUE(group->Interactable);
  curtain->Hide();
  runtime.RunFor(0.05);
  // The strict bounds make sure that Show really arrives during the fade-out. Were the fade
  // already finished, the turn would not be tested at all.
  const float midFade = group->Alpha;
  ASSERT_GT(midFade, 0.0f);
  ASSERT_LT(midFade, 1.0f);
  curtain->Show();
  runtime.RunFrames(1);
  EXPECT_GE(group->Alpha, midFade) << "fades in from where the fade-out stood";
  // Longer than either fade, so a fade-out left running would have ended by now and switched the
  // object off.
  runtime.RunFor(0.5);
  EXPECT_TRUE(Shown()) << "the fade-out never finished";
  EXPECT_FLOAT_EQ(group->Alpha, 1.0f);
  EXPECT_TRUE(group->Interactable);
}

// [SECTION] the short start step and the internet check

TEST_F(StartupTest, TheShortStartStepAppliesTheSettingsAtOnceAndOpensTheGameAfterAPause) {
  NewObject("InitialScript").AddComponent<game::InitialScript>();
  // Checked before a frame has run: the settings are applied as the component is made, not after
  // the pause.
  EXPECT_FALSE(runtime.GetInput().MultiTouchEnabled());
  EXPECT_FALSE(engine::Log::Enabled()) << "outside the developer mode";
  // Lets the step begin, so that the pause is measured from its own first frame; the tolerance
  // below allows a frame of difference.
  runtime.RunFrames(1);
  const float start = Time::GameTime();
  ASSERT_TRUE(RunUntilScene(game::kMainSceneName, 1.0));
  EXPECT_NEAR(loads.back().Time - start, game::InitialScript::kPauseSeconds, kFrame + 1e-4f);
}

TEST_F(StartupTest, TheAppManagerAsksTheNetwork) {
  auto& app = NewObject("AppMgr").AddComponent<game::AppMgr>();
  EXPECT_TRUE(app.HasInternetConnection());
  // The same manager must change its answer, so the network is asked at each call and no earlier
  // result is kept.
  network->SetReachability(engine::Reachability::NotReachable);
  EXPECT_FALSE(app.HasInternetConnection());
}

// [SECTION] the whole start

TEST_F(StartupTest, TheGameStartsOnTheFirstSceneAndEndsInAnInteractableGameScene) {
  Start(game::kFirstSceneName);
  runtime.RunFor(0.5);
  // The SDK reports half a second into the start, while the chain is under way and before a game
  // scene exists.
  sdk->FinishInitialization();
  ASSERT_TRUE(runtime.RunUntil([&] { return sdk->Calls().Count("ReportGameInteractable") > 0; }, 5.0));
  std::vector<std::string> scenes;
  for (const Load& load : loads) scenes.push_back(load.Scene);
  // The exact list also rules out a scene loaded twice.
  EXPECT_EQ(scenes,
            (std::vector<std::string>{game::kFirstSceneName, game::kLoadingSceneName, game::kMainSceneName}));

  game::GMgr* manager = game::GMgr::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->QuilloInitialized()) << "the SDK had started before the game scene was made";
  EXPECT_EQ(sdk->Calls().Count("ShowBanner"), 1u);
  EXPECT_EQ(manager->LevelText->Text, "Level 1");
  // Time for a second report to show itself, and for the curtain to finish fading.
  runtime.RunFor(3.0);
  EXPECT_EQ(sdk->Calls().Count("ReportGameInteractable"), 1u);
  EXPECT_FALSE(game::Loading::Instance()->GetGameObject().ActiveSelf()) << "the curtain has lifted";
}

// The game scene carries the saved timers, the view measures of its own camera (which follow
// the screen's size as the renderer hands it over) and the references that keep the Const
// asset's materials loaded.
TEST_F(StartupTest, TheGameSceneCarriesItsTimersViewMeasuresAndMaterialReferences) {
  Start(game::kMainSceneName);
  ASSERT_NE(game::TimeManager::Instance(), nullptr);
  ASSERT_TRUE(game::TimeManager::Timed_Prop_Potion);
  // The potion's timer comes first in the list of saved properties, and it is the same object as
  // the static one.
  EXPECT_EQ(game::TimeManager::Instance()->SavedTimerProperties().front(), game::TimeManager::Timed_Prop_Potion);

  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->GetGameObject().Name(), "Main Camera");
  EXPECT_EQ(game::ScreenUtils::MainCamera.Get(), camera);
  // Set on the camera itself, as the renderer would. The frame after it lets ScreenUtils pick up
  // the new measures.
  camera->SetPixelSize(1080, 2340);
  runtime.RunFrames(1);
  EXPECT_FLOAT_EQ(game::ScreenUtils::aspect, 1080.0f / 2340.0f);
  // An orthographic size is half the height of the view, hence the factor of two.
  EXPECT_FLOAT_EQ(game::ScreenUtils::ScreenHeight(), 2.0f * camera->OrthographicSize);

  const auto* references = engine::FindObjectOfType<game::ShaderReferences>();
  ASSERT_NE(references, nullptr);
  // Compares the pointers, so an equal copy of a material would not count. An empty pointer is
  // refused first; otherwise a missing material could match an empty entry in the list.
  const auto holds = [](const auto& list, const std::shared_ptr<engine::Material>& material) {
    return material && std::find(list.begin(), list.end(), material) != list.end();
  };
  const game::constants::Materials& materials = game::Const::Materials();
  // Samples the single materials and one entry from each of two lists, the first cube of one and
  // the last of the other.
  for (const auto& material : {materials.PlayerUnit, materials.GoldenMat, materials.BonusLevelMat,
                               materials.NeutralUnit, materials.AddCubeMats.front(), materials.MultiplyCubeMats.back()})
    EXPECT_TRUE(holds(references->materials, material)) << (material ? material->Name : "none");
  EXPECT_TRUE(holds(references->shaders, game::Const::FixedValues().uiParticlesAdditive));
}

// A profile on a folder or card that has turned read-only still holds the player's progress:
// the game plays the saved level (and says once that new progress will not be kept).
TEST_F(StartupTest, AProfileThatCannotBeWrittenPlaysTheSavedLevel) {
  const test::TempDir profile("korvex-profile");
  const std::filesystem::path file = profile.Path() / "korvex.db";
  // The writable store is a temporary that ends with this statement, before the same file is
  // opened again for reading.
  engine::SqliteStore::Open(file)->SetInt(game::Storage::LevelTotal.PropertyName(), 7);
  runtime.SetStore(engine::SqliteStore::OpenOnReadOnlyFileSystem(file));
  // Said when the store is opened, before a scene has started.
  EXPECT_EQ(log.Count("progress will not be kept"), 1u);

  Start(game::kMainSceneName);
  // The loader may exist before its level does, so the wait goes on until there are cubes.
  ASSERT_TRUE(runtime.RunUntil(
      [] { return game::LevelLoader::Instance() && !game::LevelLoader::Instance()->MergeCubes.empty(); }, 2.0));
  // The stored total counts from zero: 7 is shown as "Level 8" and is entry 7 of the levels file.
  EXPECT_EQ(game::GMgr::Instance()->LevelText->Text, "Level 8");
  EXPECT_EQ(game::LevelLoader::CurrentLevel.Grid, game::LevelsFile::Load().GetLevel(7)->Grid);
  runtime.SetStore(std::make_unique<engine::MemoryStore>());  // closed before its folder goes
}

// Reads the bonus banner's size after every frame's tweens.
class BannerProbe final : public engine::Component {
 public:
  engine::Ref<game::BonusLevelUI> Banner;
  int Pops = 0;  // times the banner started growing from nothing
  void LateUpdate() override {
    const game::BonusLevelUI* banner = Banner.Get();
    if (!banner) return;
    const float scale = banner->GetTransform().LocalScale().x;
    // Counts just the step from exactly zero to something larger, so a banner that swells or
    // shrinks while visible adds nothing. A return to zero followed by new growth would count
    // again.
    if (last_ == 0.0f && scale > 0.0f) ++Pops;
    last_ = scale;
  }

 private:
  // Starts at zero, so a banner that is already visible on the probe's first frame counts as a pop
  // too.
  float last_ = 0.0f;
};

// `korvex --start` starts the level as the menu's start button does: the bonus banner pops up
// on a bonus level, once, and on no other level.
TEST_F(StartupTest, StartingABonusLevelPopsUpItsBannerOnce) {
  struct Case {
    const char* Name;
    int32_t LevelTotal;
    int Pops;
  };
  // The numbers are stored totals, one less than the level shown: 4 is the game's level 5. Its two
  // neighbours show that the banner is tied to that level alone.
  for (const Case c : {Case{"the level before a bonus level", 3, 0}, Case{"a bonus level", 4, 1},
                       Case{"the level after it", 5, 0}}) {
    SCOPED_TRACE(c.Name);
    // Stored before the scene loads, because the scene builds its level from it.
    game::Storage::LevelTotal.Set(c.LevelTotal);
    Start(game::kMainSceneName);
    engine::NewObject("QuickStart").AddComponent<game::QuickStart>();
    // Made anew in each round, so the count of pops starts from zero.
    auto& probe = engine::NewObject("Probe").AddComponent<BannerProbe>();
    probe.Banner = engine::FindObjectOfType<game::BonusLevelUI>();
    ASSERT_TRUE(probe.Banner);
    int starts = 0;
    // Counts the starts, to show that a missing banner is not simply a level that never began.
    game::GMgr::GameStarted.Add(nullptr, "test", [&] { ++starts; });

    runtime.RunFor(4.0);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(probe.Pops, c.Pops);
    EXPECT_FLOAT_EQ(probe.Banner->GetTransform().LocalScale().x, c.Pops > 0 ? 1.0f : 0.0f)
        << "a shown banner keeps its size; only its text fades";
    // GameStarted is static and outlives the round, while the handler refers to this round's local
    // counter. Left in place, it would write to a dead variable at the next start.
    game::GMgr::GameStarted.Remove(nullptr, "test");
  }
}

}  // namespace
