// The developer tools on the real game scene: the panel's level, difficulty and money buttons,
// the saved data wiped, the shortcuts (only in the developer mode), and the cheat widgets put
// into the publisher's debug panel once, with their coins, level, speed and frame-rate switch.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/time.h"
#include "engine/services/local_publisher_sdk.h"
#include "engine/services/services.h"
#include "engine/services/services_driver.h"
#include "engine/ui/ui_text.h"
#include "game/camera/camera_rig.h"
#include "game/devtools/cheats_manager.h"
#include "game/devtools/coins_cheat_handler.h"
#include "game/devtools/developer_panel.h"
#include "game/devtools/developer_tools.h"
#include "game/devtools/fps_button.h"
#include "game/devtools/level_cheat_handler.h"
#include "game/devtools/time_scale_cheat.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/screen_text_animation.h"
#include "game/persistence/storage.h"
#include "tests/game/main_scene_fixture.h"

namespace {

using game::DeveloperTools;
using game::Storage;

// Shared set-up for these tests: the widget templates, the local services and the services driver
// are all in place before OpenGame loads a scene. A test calls OpenGame first, sets the stored
// values it needs, then acts and lets frames run.
class DeveloperToolsTest : public test::MainSceneTest {
 protected:
  DeveloperToolsTest() {
    game::DeveloperPanel::RegisterWidgets(runtime.GetTemplates());
    engine::Services::InstallLocal({});
    engine::ServicesDriver::Ensure(runtime.GetWorld());
  }
  // The time scale is global and outlives a test. The speed widget's test ends at x2, and the next
  // test would start at that speed without this reset.
  ~DeveloperToolsTest() override { engine::Time::SetTimeScale(1.0f); }

  // The game scene with the developer panel beside it, as the first scene leaves it in the
  // developer mode.
  DeveloperTools& OpenGame(bool debugMode = true) {
    // The mode is static, so it is written on every opening rather than inherited from the test
    // before, and it is set before the component exists so that the component starts in the right
    // mode.
    DeveloperTools::DebugMode = debugMode;
    engine::GameObject& object = engine::NewObject("DeveloperTools");
    DeveloperTools& tools = object.AddComponent<DeveloperTools>();
    game::DeveloperPanel::Build(tools);
    EXPECT_TRUE(runtime.GetScenes().LoadSceneNow(game::kMainSceneName, runtime.GetWorld()));
    // The constructor's call came before the load, so this asks again to have a driver in the
    // world whatever the load did to the first one.
    engine::ServicesDriver::Ensure(runtime.GetWorld());
    // A second of frames lets the scene settle, so its start-up is over before a test changes the
    // storage or starts counting loads.
    runtime.RunFor(1.0);
    return tools;
  }

  // With no message on screen this returns an empty string, so a missing message fails the
  // comparison instead of being read through a null pointer.
  static std::string FloatingMessage() {
    const game::ScreenTextAnimation* floating = game::ScreenTextAnimation::Instance();
    return floating && floating->messageText ? floating->messageText->Text : std::string();
  }

  // Counts the level loads from now on.
  struct LoadCounter final : engine::Component {
    int Loads = 0;
    // The event is static and outlives the component, so OnDestroy has to remove the same owner
    // and method pair. Otherwise a later load would call into a destroyed counter.
    void Awake() override { game::GMgr::OnLevelLoaded.Add(this, &LoadCounter::Count); }
    void OnDestroy() override { game::GMgr::OnLevelLoaded.Remove(this, &LoadCounter::Count); }
    void Count() { ++Loads; }
  };
  // Gives -1 when there is no counter, so that "nobody counted" can't pass for the zero loads that
  // the level widget's test expects.
  int LoadedLevelCount() const { return counter ? counter->Loads : -1; }
  // Called after OpenGame, because the scene's own opening would otherwise be able to add to the
  // count.
  void CountLevelLoads() { counter = &engine::NewObject("LoadCounter").AddComponent<LoadCounter>(); }

  // The key is down for one frame and up for the next, so two calls in a row are two separate
  // presses.
  void PressKey(engine::KeyCode key) {
    Input().InjectKey(key, true);
    runtime.RunFrames(1);
    Input().InjectKey(key, false);
    runtime.RunFrames(1);
  }

  engine::Ref<LoadCounter> counter;
};

// [SECTION] the panel's buttons

struct LevelCase {
  const char* Name;
  int Before;
  bool Up;
  int After;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.Name; }

class DeveloperLevelTest : public DeveloperToolsTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(DeveloperLevelTest, TheLevelButtonsMoveTheLevelReloadItAndSaySo) {
  const LevelCase& c = GetParam();
  DeveloperTools& tools = OpenGame();
  Storage::LevelTotal.Set(c.Before);
  CountLevelLoads();
  if (c.Up) tools.IncreaseLevel();
  else tools.DecreaseLevel();
  runtime.RunFor(1.0);
  EXPECT_EQ(Storage::LevelTotal.Get(), c.After);
  // One load is expected in every case, including DownFromZeroStaysAtZero: the button reloads and
  // shows "Level: 0" even when the level can't go lower.
  EXPECT_EQ(LoadedLevelCount(), 1);
  EXPECT_EQ(FloatingMessage(), "Level: " + std::to_string(c.After));
}

INSTANTIATE_TEST_SUITE_P(Cases, DeveloperLevelTest,
                         ::testing::Values(LevelCase{"UpFromThree", 3, true, 4}, LevelCase{"DownFromThree", 3, false, 2},
                                           LevelCase{"DownFromOne", 1, false, 0},
                                           LevelCase{"DownFromZeroStaysAtZero", 0, false, 0}),
                         [](const ::testing::TestParamInfo<LevelCase>& param) { return std::string(param.param.Name); });

TEST_F(DeveloperToolsTest, DifficultyGoesBelowZeroAndMoneyComesInThousands) {
  DeveloperTools& tools = OpenGame();
  // The step is 1 and there is no floor: 0.5 goes to -0.5, then to -1.5, and one step up brings it
  // back to -0.5.
  Storage::DifficultyLevel.Set(0.5f);
  tools.DecreaseDifficulty();
  EXPECT_EQ(FloatingMessage(), "DifficultyLevel: -0.5");
  tools.DecreaseDifficulty();
  EXPECT_FLOAT_EQ(Storage::DifficultyLevel.Get(), -1.5f);
  tools.IncreaseDifficulty();
  EXPECT_EQ(FloatingMessage(), "DifficultyLevel: -0.5");
  // The balance is read first and compared as a difference, so the check doesn't depend on what
  // the game starts with.
  const int64_t coins = Storage::CurrencyMain();
  tools.AddMoney();
  EXPECT_EQ(Storage::CurrencyMain(), coins + 1000);
}

TEST_F(DeveloperToolsTest, DeletedSavedDataComesBackAsANewPlayersAfterAReload) {
  DeveloperTools& tools = OpenGame();
  Storage::LevelTotal.Set(7);
  Storage::SetCurrencyMain(5000);
  Storage::TutorialEnabled.Set(false);
  tools.Dev_DeleteSavedData();
  EXPECT_TRUE(log.Contains("Dev_DeleteSavedData"));
  // The values are checked only after a level load. Level 7, 5000 coins and a finished tutorial
  // must then read as 0, 0 and enabled.
  game::GMgr::Instance()->LoadLevel();
  runtime.RunFor(0.5);
  EXPECT_EQ(Storage::LevelTotal.Get(), 0);
  EXPECT_EQ(Storage::CurrencyMain(), 0);
  EXPECT_TRUE(Storage::TutorialEnabled.Get());
}

TEST_F(DeveloperToolsTest, TheToggleShowsAndHidesTheButtons) {
  DeveloperTools& tools = OpenGame();
  ASSERT_TRUE(tools.buttonsWrapper);
  EXPECT_FALSE(tools.buttonsWrapper->ActiveSelf());
  tools.ToggleButtonsWrapper();
  EXPECT_TRUE(tools.buttonsWrapper->ActiveSelf());
  tools.ToggleButtonsWrapper();
  EXPECT_FALSE(tools.buttonsWrapper->ActiveSelf());
}

// [SECTION] the shortcuts answer only in the developer mode

struct ShortcutCase {
  const char* Name;
  bool DebugMode;
  // The test starts from level 2, so an answered N gives 3 and an ignored one leaves 2.
  int LevelAfterN;
  bool BoardViewAfterB;
};
void PrintTo(const ShortcutCase& c, std::ostream* out) { *out << c.Name; }

class DeveloperShortcutTest : public DeveloperToolsTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(DeveloperShortcutTest, TheKeysAnswerOnlyInTheDeveloperMode) {
  const ShortcutCase& c = GetParam();
  OpenGame(c.DebugMode);
  Storage::LevelTotal.Set(2);
  PressKey(engine::KeyCode::N);
  EXPECT_EQ(Storage::LevelTotal.Get(), c.LevelAfterN);
  PressKey(engine::KeyCode::B);
  EXPECT_EQ(game::CameraRig::IsBoardViewOn(), c.BoardViewAfterB);
}

INSTANTIATE_TEST_SUITE_P(Modes, DeveloperShortcutTest,
                         ::testing::Values(ShortcutCase{"DeveloperMode", true, 3, true},
                                           ShortcutCase{"PlayersGame", false, 2, false}),
                         [](const ::testing::TestParamInfo<ShortcutCase>& param) {
                           return std::string(param.param.Name);
                         });

// The next speed depends only on the current one, so this needs no scene and calls the static
// function directly. The four checks close the circle: 1, 2, 4, 0.5 and back to 1.
TEST(DeveloperTimeScaleTest, TheSpeedGoesRoundOneTwoFourHalf) {
  EXPECT_FLOAT_EQ(DeveloperTools::NextTimeScale(1.0f), 2.0f);
  EXPECT_FLOAT_EQ(DeveloperTools::NextTimeScale(2.0f), 4.0f);
  EXPECT_FLOAT_EQ(DeveloperTools::NextTimeScale(4.0f), 0.5f);
  EXPECT_FLOAT_EQ(DeveloperTools::NextTimeScale(0.5f), 1.0f);
}

// [SECTION] the cheat widgets in the publisher's debug panel

class CheatWidgetsTest : public DeveloperToolsTest {
 protected:
  // Looks the widget up in the scene by its type, so the debug panel must have been shown and a
  // frame run before this is called.
  template <class T>
  static T& Widget() {
    T* widget = engine::FindObjectOfType<T>();
    EXPECT_NE(widget, nullptr);
    return *widget;
  }
};

TEST_F(CheatWidgetsTest, TheWidgetsArriveBesideTheAccessButtonOnceARun) {
  OpenGame();
  // Opening the game alone adds no widgets; they come with the first showing of the debug panel.
  EXPECT_EQ(engine::FindObjectOfType<game::CoinsCheatHandler>(), nullptr);
  engine::Services::Publisher().ShowDebugPanel();
  runtime.RunFrames(1);
  ASSERT_TRUE(game::CheatsManager::Instance()->Initialized());
  const auto* coins = engine::FindObjectOfType<game::CoinsCheatHandler>();
  ASSERT_NE(coins, nullptr);
  // The widget sits in a holder and the holder in the bar, hence two parents up. The access button
  // must be a direct child of that same bar, and changing the nesting breaks this climb.
  const engine::Transform* bar = coins->GetTransform().Parent()->Parent();
  bool besideAccess = false;
  for (size_t i = 0; i < bar->ChildCount(); ++i)
    besideAccess |= bar->GetChild(i).GetGameObject().Name() == engine::LocalPublisherSdk::kDebugAccessButtonName;
  EXPECT_TRUE(besideAccess);
  // Hidden and shown again: nothing more is added.
  engine::Services::Publisher().HideDebugPanel();
  engine::Services::Publisher().ShowDebugPanel();
  runtime.RunFrames(1);
  EXPECT_EQ(engine::FindObjectsOfType<game::CoinsCheatHandler>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<game::FPSButton>().size(), 1u);
}

struct CoinsCase {
  const char* Name;
  int64_t Before;
  bool Plus;
  int64_t After;
};
void PrintTo(const CoinsCase& c, std::ostream* out) { *out << c.Name; }

class CoinsCheatTest : public CheatWidgetsTest, public ::testing::WithParamInterface<CoinsCase> {};

// Each click moves 1000000. From 500000, plus gives 1500000, while minus would give -500000 and is
// held at 0.
TEST_P(CoinsCheatTest, PlusAndMinusMoveAMillionNeverBelowZero) {
  const CoinsCase& c = GetParam();
  OpenGame();
  // The balance is stored before the panel is shown, because the widget's first text must already
  // carry it.
  Storage::SetCurrencyMain(c.Before);
  engine::Services::Publisher().ShowDebugPanel();
  runtime.RunFrames(1);
  auto& coins = Widget<game::CoinsCheatHandler>();
  EXPECT_EQ(coins.CoinText->Text, "Coins " + std::to_string(c.Before));
  if (c.Plus) coins.OnPlusClicked();
  else coins.OnLessClicked();
  EXPECT_EQ(Storage::CurrencyMain(), c.After);
  // No frame runs between the click and this check, so the click itself has to refresh the text.
  EXPECT_EQ(coins.CoinText->Text, "Coins " + std::to_string(c.After));
}

INSTANTIATE_TEST_SUITE_P(Cases, CoinsCheatTest,
                         ::testing::Values(CoinsCase{"Plus", 500000, true, 1500000},
                                           CoinsCase{"LessBelowAMillionLeavesZero", 500000, false, 0},
                                           CoinsCase{"LessFromExactlyAMillion", 1000000, false, 0},
                                           CoinsCase{"LessAboveAMillion", 1500000, false, 500000}),
                         [](const ::testing::TestParamInfo<CoinsCase>& param) { return std::string(param.param.Name); });

TEST_F(CheatWidgetsTest, TheLevelWidgetMovesTheLevelWithoutReloading) {
  OpenGame();
  Storage::LevelTotal.Set(0);
  engine::Services::Publisher().ShowDebugPanel();
  runtime.RunFrames(1);
  auto& level = Widget<game::LevelCheatHandler>();
  EXPECT_EQ(level.LevelText->Text, "Level 0");
  CountLevelLoads();
  // At level 0 the previous button changes nothing, so the two clicks on next that follow end at 2
  // and not at 1.
  level.OnPreviousClicked();
  EXPECT_EQ(level.LevelText->Text, "Level 0");
  level.OnNextClicked();
  level.OnNextClicked();
  EXPECT_EQ(Storage::LevelTotal.Get(), 2);
  EXPECT_EQ(level.LevelText->Text, "Level 2");
  // Gives a reload that a click might have started time to happen, so that the zero below means
  // something.
  runtime.RunFor(0.2);
  EXPECT_EQ(LoadedLevelCount(), 0);
}

TEST_F(CheatWidgetsTest, TheFrameRateSwitchMakesOneDisplayAndShowsItsIcons) {
  OpenGame();
  engine::Services::Publisher().ShowDebugPanel();
  runtime.RunFrames(1);
  auto& fps = Widget<game::FPSButton>();
  EXPECT_FALSE(fps.OnIcon->ActiveSelf());
  EXPECT_TRUE(fps.OffIcon->ActiveSelf());
  // The display is made by the first switch-on, not together with the widget.
  EXPECT_EQ(fps.Display(), nullptr);
  fps.ToggleValueChanged();
  engine::GameObject* display = fps.Display();
  ASSERT_NE(display, nullptr);
  EXPECT_TRUE(display->ActiveSelf());
  EXPECT_TRUE(fps.OnIcon->ActiveSelf());
  EXPECT_FALSE(fps.OffIcon->ActiveSelf());
  // Half a second of frames, and it reads them.
  runtime.RunFor(0.6);
  const auto* text = display->GetComponentInChildren<engine::UiText>();
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->Text.find("FPS"), std::string::npos) << text->Text;
  fps.ToggleValueChanged();
  // Switching off hides the display and keeps the object. That is why the pointer taken above can
  // still be used here and must match after the third switch.
  EXPECT_FALSE(display->ActiveSelf());
  EXPECT_TRUE(fps.OffIcon->ActiveSelf());
  fps.ToggleValueChanged();
  EXPECT_EQ(fps.Display(), display) << "the same display again";
  EXPECT_TRUE(display->ActiveSelf());
}

TEST_F(CheatWidgetsTest, TheSpeedWidgetTakesTheNextSpeed) {
  OpenGame();
  engine::Services::Publisher().ShowDebugPanel();
  runtime.RunFrames(1);
  auto& speed = Widget<game::TimeScaleCheat>();
  EXPECT_EQ(speed.Label->Text, "Time x1");
  speed.OnClicked();
  EXPECT_EQ(speed.Label->Text, "Time x2");
  // The label changes within the click, while the engine's time scale is read after a frame has
  // run.
  runtime.RunFrames(1);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.0f);
}

}  // namespace
