// The in-game HUD in the real game scene, played through its own controls: the start menu
// and the publisher's start gate, the restart and exit questions and their answers, the rage
// meter filling up, the floating message, the enemy and unit counters, the coin award and the
// developer keys (which answer only in the developer mode).

#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/board/cube_spawner.h"
#include "game/devtools/developer_tools.h"
#include "game/dialogs/message_dialog.h"
#include "game/enemies/enemy_cube_mgr.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/combo_text_ui.h"
#include "game/hud/menu_view.h"
#include "game/hud/screen_text_animation.h"
#include "game/economy/ui_coins_animation.h"
#include "game/hud/ui_mgr.h"
#include "game/pools/menu_pool.h"
#include "game/pools/pool_names.h"
#include "game/hud/unit_counter_ui.h"
#include "game/persistence/storage.h"
#include "game/scenes/dialog_templates.h"
#include "game/scenes/scene_build.h"
#include "tests/game/hud_fixture.h"

namespace {

using game::GMgr;
using game::Storage;
using game::UIMgr;

// A 3-wide board with player rows 1 to 3 and two enemy rows above.
const std::vector<std::string> kOpenBoard{"...", "...", "...", "...", "...", "..."};

// Every lookup goes by object name and is made afresh on each call, so a check sees the scene as
// it stands at that moment and a reloaded level leaves no stale pointer behind. The helpers need a
// scene first, through OpenMenu or PlayBoard.
class HudPlayTest : public test::HudTest {
 protected:
  static UIMgr& Hud() { return *UIMgr::Instance(); }
  // Hands back a reference, so the element must be on screen when this is called; where absence is
  // a legal answer, ask OnScreen instead.
  static engine::GameObject& Named(const char* name) {
    engine::UiRect* rect = test::FindUi(name);
    EXPECT_NE(rect, nullptr) << name;
    return rect->GetGameObject();
  }
  // Being found is not the same as being visible: an element scaled to 0 is still found, which is
  // why the banner checks read ScaleOf.
  static bool OnScreen(const char* name) { return test::FindUi(name) != nullptr; }
  static std::string Label(const char* name) { return Named(name).GetComponent<engine::UiText>()->Text; }
  static float ScaleOf(const char* name) { return Named(name).GetTransform().LocalScale().x; }

  // The counter is captured by reference, so the test's own local moves with each raise. Only
  // raises after this call count, which makes the place of the call part of the test.
  void CountEvent(engine::Notification<>& event, int& count) {
    event.Add(nullptr, "count", [&count] { ++count; });
  }
};

// [SECTION] the start menu

TEST_F(HudPlayTest, TheLevelWaitsBehindTheMenuUntilItsStartControlIsPressed) {
  int starts = 0;
  // Subscribed before the scene loads, so a start raised during loading would be counted too.
  CountEvent(GMgr::GameStarted, starts);
  OpenMenu();
  EXPECT_TRUE(OnScreen("MenuPanel"));
  EXPECT_FALSE(OnScreen("RestartButton")) << "restarting a level that has not started reloads it for nothing";
  EXPECT_FALSE(OnScreen("ExitButton"));
  EXPECT_TRUE(OnScreen("SettingsButton"));
  EXPECT_EQ(game::CubeSpawner::Instance()->CurrentCube.Get(), nullptr) << "nothing offered yet";
  runtime.RunFor(2.0);
  EXPECT_EQ(starts, 0) << "the level does not start by itself";

  ASSERT_TRUE(TapNamed("PlayButton"));
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(sdk->Calls().Count("RunWhenStartAllowed"), 1u) << "the start goes through the publisher's gate";
  EXPECT_FALSE(OnScreen("MenuPanel"));
  EXPECT_TRUE(OnScreen("RestartButton"));
  EXPECT_TRUE(OnScreen("ExitButton"));
  // TapNamed has already run 0.5 s; the further second leaves time for the first offer to arrive.
  runtime.RunFor(1.0);
  EXPECT_NE(game::CubeSpawner::Instance()->CurrentCube.Get(), nullptr) << "the first group is on offer";
}

TEST_F(HudPlayTest, WhileThePublishersGateHoldsTheStartAnotherPressStartsNothingMore) {
  int starts = 0;
  CountEvent(GMgr::GameStarted, starts);
  OpenMenu();
  sdk->SetStartBlocked(true);
  ASSERT_TRUE(TapNamed("PlayButton"));
  // The button is still there to be tapped, so a second request has to be held back after the
  // press, not by a missing control.
  ASSERT_TRUE(TapNamed("PlayButton"));
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(OnScreen("MenuPanel")) << "the menu stays until the gate opens";
  EXPECT_EQ(sdk->Calls().Count("RunWhenStartAllowed"), 1u) << "one start asked for";

  sdk->SetStartBlocked(false);
  // No further press is made: the start that was held back runs by itself, and once, when the gate
  // opens.
  runtime.RunFrames(2);
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(OnScreen("MenuPanel"));
}

// [SECTION] restart and exit

struct QuestionCase {
  // Also the suffix of the test's name, through the generator at the end of the suite, so it must
  // be unique and made of letters, digits and underscores.
  const char* Name;
  const char* Control;
  const char* Title;
  const char* Message;
  // The object name of the button to tap, looked up inside the question's own dialog.
  const char* Answer;
  bool Reloads;
};
// GoogleTest picks this up by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const QuestionCase& c, std::ostream* out) { *out << c.Name; }

class HudQuestionTest : public HudPlayTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(HudQuestionTest, TheControlAsksAndTheAnswerDecides) {
  const QuestionCase c = GetParam();
  PlayBoard(kOpenBoard, 4);
  int loads = 0;
  // Subscribed only after PlayBoard, so loads made while setting up the board do not count and the
  // expected totals are exactly 0 or 1.
  CountEvent(GMgr::OnLevelLoaded, loads);
  // A marker for the running level: a reload resets it to 0, while an answer of no must leave the
  // 5 untouched.
  GMgr::Instance()->CubesBrokenThisRound = 5;

  ASSERT_TRUE(TapNamed(c.Control));
  auto* question = Shown<game::MessageDialog>();
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(question->IsActive());
  EXPECT_EQ(question->title->Text, c.Title);
  EXPECT_EQ(question->message->Text, c.Message);
  EXPECT_TRUE(Dialogs().AreThereActiveDialogs()) << "the board waits behind the question";
  EXPECT_EQ(loads, 0);

  // The Ref turns false once the dialog is destroyed; the raw pointer could not be tested after
  // the answer.
  const engine::Ref<game::MessageDialog> asked = question;
  ASSERT_TRUE(TapNamed(c.Answer, &question->GetGameObject()));
  // A restart loads its level two curtain times after the answer, so the wait must outlast both
  // before the loads are counted.
  runtime.RunFor(1.0);
  EXPECT_FALSE(asked) << "either answer closes the question";
  EXPECT_FALSE(Dialogs().AreThereActiveDialogs());
  EXPECT_EQ(loads, c.Reloads ? 1 : 0);
  EXPECT_EQ(GMgr::Instance()->CubesBrokenThisRound, c.Reloads ? 0 : 5);
  EXPECT_EQ(OnScreen("MenuPanel"), c.Reloads) << "the reloaded level opens behind the menu";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HudQuestionTest,
    ::testing::Values(QuestionCase{"RestartYesReloads", "RestartButton", "Restart", "Do you want to restart the game?",
                                   game::DialogTemplates::kYesButton, true},
                      QuestionCase{"RestartNoPlaysOn", "RestartButton", "Restart", "Do you want to restart the game?",
                                   game::DialogTemplates::kNoButton, false},
                      QuestionCase{"ExitYesReloads", "ExitButton", "Exit", "Do you want to exit to menu?",
                                   game::DialogTemplates::kYesButton, true},
                      QuestionCase{"ExitNoPlaysOn", "ExitButton", "Exit", "Do you want to exit to menu?",
                                   game::DialogTemplates::kNoButton, false}),
    [](const ::testing::TestParamInfo<QuestionCase>& param) { return std::string(param.param.Name); });

TEST_F(HudPlayTest, WhileTheQuestionIsUpTheHudsControlsUnderItDoNotAnswer) {
  PlayBoard(kOpenBoard, 4);
  ASSERT_TRUE(TapNamed("RestartButton"));
  ASSERT_NE(Shown<game::MessageDialog>(), nullptr);
  // True here only says that an element of this name exists. The finger goes down at its place on
  // screen, and the hit test decides who receives the tap.
  ASSERT_TRUE(TapNamed("ExitButton"));
  // A press that got through would show up as a queued dialog or as a second MessageDialog, so
  // both are counted.
  EXPECT_EQ(Dialogs().QueuedDialogs(), 0u) << "the tap landed on the dimmed background";
  EXPECT_EQ(engine::FindObjectsOfType<game::MessageDialog>().size(), 1u);
}

// [SECTION] the rage meter

struct RageCase {
  const char* Name;
  float Before;  // the meter before a group is placed (+2)
  bool Fills;
  const char* Text;
  // The fill is the meter divided by 100: 37.5 gives 0.375. A meter that fills shows 0 and not a
  // full bar, since it is reset at once.
  float Bar;
};
void PrintTo(const RageCase& c, std::ostream* out) { *out << c.Name; }

class HudRageTest : public HudPlayTest, public ::testing::WithParamInterface<RageCase> {};

TEST_P(HudRageTest, APlacementFillsTheMeter) {
  const RageCase c = GetParam();
  PlayBoard(kOpenBoard, 4);
  Offer("Single", 1);
  // Set just before the drop, so the placement's +2 is the only step: 97 becomes 99 and 35.5
  // becomes 37.5, while 98 reaches exactly 100, which counts as full.
  GMgr::Instance()->RageMeter = c.Before;
  DropOfferOn(1, 2);
  runtime.RunFor(0.3);
  EXPECT_EQ(Label("RageMeterText"), c.Text);
  EXPECT_FLOAT_EQ(Hud().RageMeterSlider->FillAmount, c.Bar) << "the bar slid there over 0.2 s";
  EXPECT_FLOAT_EQ(GMgr::Instance()->RageMeter, c.Fills ? 0.0f : c.Before + 2.0f);
  // Half scale parts a banner that has popped up from one at rest without tying the check to an
  // exact moment of the animation.
  EXPECT_EQ(ScaleOf("RageMeterBanner") > 0.5f, c.Fills) << "the banner pops up when it fills";
}

INSTANTIATE_TEST_SUITE_P(Levels, HudRageTest,
                         ::testing::Values(RageCase{"At97ItReaches99", 97.0f, false, "Rage 99%", 0.99f},
                                           RageCase{"At98ItFillsAndStartsAgain", 98.0f, true, "Rage 0%", 0.0f},
                                           RageCase{"At35point5ItShowsTheHalf", 35.5f, false, "Rage 37.5%", 0.375f}),
                         [](const ::testing::TestParamInfo<RageCase>& param) { return std::string(param.param.Name); });

TEST_F(HudPlayTest, ABannerStartedAgainWhilePlayingStartsFromNothing) {
  OpenMenu();
  game::ComboTextUI& banner = *Hud().RageMeterUI.Get();
  banner.StartAnimation();
  // In the middle of a run: the banner has grown, and the 1.35 s after which it is gone are not
  // over.
  runtime.RunFor(0.7);
  EXPECT_GT(ScaleOf("RageMeterBanner"), 0.9f);
  banner.StartAnimation();
  // No frame has run since the call, so StartAnimation itself must set the scale to 0, not a later
  // update.
  EXPECT_FLOAT_EQ(ScaleOf("RageMeterBanner"), 0.0f);
  runtime.RunFor(0.3);
  EXPECT_GT(ScaleOf("RageMeterBanner"), 0.0f);
  // 0.3 + 1.2 = 1.5 s since the second start, past the 1.35 s of one run.
  runtime.RunFor(1.2);
  EXPECT_FLOAT_EQ(ScaleOf("RageMeterBanner"), 0.0f) << "gone 1.35 s after its start";
}

// [SECTION] the floating message

TEST_F(HudPlayTest, OfTwoFloatingMessagesInQuickSuccessionOnlyTheSecondShowsFromTheStart) {
  OpenMenu();
  game::ScreenTextAnimation::Animate("Not enough money!", 0.5f, 0.35f);
  runtime.RunFor(0.5);
  ASSERT_TRUE(OnScreen("FloatingMessage"));
  EXPECT_FLOAT_EQ(ScaleOf("FloatingMessage"), 1.0f);
  // Read before the second call, because both messages share one label and its first position is
  // lost then. The first starts at 0.35 * 1920 = 672 and drifts 100 at most, so it stays below
  // 960.
  const float firstY = test::FindUi("FloatingMessage")->ScreenPivot().y;

  game::ScreenTextAnimation::Animate("There is no internet connection!", 0.5f, 0.5f);
  EXPECT_EQ(Label("FloatingMessage"), "There is no internet connection!") << "one label: the first is gone";
  EXPECT_FLOAT_EQ(ScaleOf("FloatingMessage"), 0.0f) << "from nothing again";
  const engine::UiRect& message = *test::FindUi("FloatingMessage");
  EXPECT_NEAR(message.ScreenPivot().y, 1920.0f * 0.5f, 0.5f) << "at its own place, not the first one's";
  EXPECT_LT(firstY, 1920.0f * 0.5f);
  // Long enough for the whole drift, yet before the fade has ended, so the label can still be
  // measured.
  runtime.RunFor(2.0);
  EXPECT_NEAR(message.ScreenPivot().y, 1920.0f * 0.5f + 100.0f, 0.5f) << "drifted up 100 pixels";
  EXPECT_FLOAT_EQ(ScaleOf("FloatingMessage"), 1.0f);
  runtime.RunFor(1.0);
  EXPECT_FALSE(OnScreen("FloatingMessage")) << "faded and switched off by 2.9 s";
}

// [SECTION] counters

TEST_F(HudPlayTest, TheEnemyCounterFollowsTheCubesLeft) {
  PlayBoard(kOpenBoard, 4);
  const int32_t left = game::EnemyCubeMgr::Instance()->CubesOnLevel;
  ASSERT_GT(left, 0);
  EXPECT_EQ(Label("EnemyCounter"), fmt::format("Left: {}", left));
  // The event carries no number, so a listener has to read the field: write first, then invoke.
  game::EnemyCubeMgr::Instance()->CubesOnLevel = left - 1;
  game::EnemyCubeMgr::CubesOnLevelChanged.Invoke();
  EXPECT_EQ(Label("EnemyCounter"), fmt::format("Left: {}", left - 1));
}

TEST_F(HudPlayTest, TheUnitCounterSumsTheBoardsCubesAfterEveryPlacement) {
  PlayBoard(kOpenBoard, 4);
  EXPECT_EQ(Label("UnitCounter"), "Units:\n0") << "its own text until the first placement";
  // A 4 beside merge cubes of 1 tells a sum of values from a count of cubes: the sum is 7, the
  // count would be 4.
  Offer("Single", 4);
  DropOfferOn(1, 2);
  EXPECT_EQ(Label("UnitCounter"), "Units:\n7") << "three merge cubes of 1 and the new 4";
}

TEST_F(HudPlayTest, TheUnitCounterOfABoardWithoutPlayerCubesShowsNone) {
  // Declared outside the block because the label is read after the build has been closed.
  engine::UiText* label = nullptr;
  {
    game::SceneBuild build;
    auto& board = engine::NewObject("SlotMgr").AddComponent<game::SlotMgr>();
    for (int x = 0; x < 3; ++x) {
      auto& slot = engine::NewObject("Slot").AddComponent<game::Slot>();
      slot.X = x;
      board.Slots.push_back(&slot);
    }
    engine::GameObject& counter = engine::NewObject("UnitCounter");
    // The question mark differs from the expected text, so a 0 can only come from the counter
    // writing it.
    label = &counter.AddComponent<engine::UiText>("Units:\n?");
    counter.AddComponent<game::UnitCounterUI>();
  }
  GMgr::PlayerDoneEvent.Invoke();
  EXPECT_EQ(label->Text, "Units:\n0");
}

// [SECTION] coins

struct AwardCase {
  int32_t Amount;
  int32_t Coins;
};

// The cases pin both sides of the bend: 29 and 30 map to themselves, 31 still shows 30, and the
// next 469 coins of award add only 20 more. CoinsShownFor is static, so no scene is opened.
TEST_F(HudPlayTest, AnAwardFliesOneCoinPerCoinBelowThirtyAndSlowlyMoreAbove) {
  for (const AwardCase c : {AwardCase{1, 1}, AwardCase{29, 29}, AwardCase{30, 30}, AwardCase{31, 30},
                            AwardCase{500, 50}, AwardCase{1000, 71}}) {
    SCOPED_TRACE(c.Amount);
    EXPECT_EQ(UIMgr::CoinsShownFor(c.Amount), c.Coins);
  }
}

TEST_F(HudPlayTest, AnAwardIsStoredAtOnceAndCountedUpOnTheLabelAfterHalfASecond) {
  // Stored before the scene opens, so the label's first text already comes from this balance.
  Storage::SetCurrencyMain(120);
  OpenMenu();
  EXPECT_EQ(Label("CoinsText"), "120");
  Hud().AddMoney(500, true, {200.0f, 200.0f});
  EXPECT_EQ(Storage::CurrencyMain(), 620);
  EXPECT_EQ(Label("CoinsText"), "120") << "the award is shown coming in, not at once";
  const game::ObjectPool& menu = *game::MenuPool::Instance()->Pool();
  ASSERT_EQ(menu.CopiesOut(game::PoolNames::UICoinsAnimation), 1) << "a burst flies";
  // Just short of the half second after which the label starts counting, when the whole burst is
  // in the air.
  runtime.RunFor(0.45);
  int flying = 0;
  // Copies marked ready are passed over as not in use; in the remaining one only the active coins
  // count, and they must match CoinsShownFor(500), which is 50.
  for (const game::PoolObject& copy : menu.Copies(game::PoolNames::UICoinsAnimation))
    if (!copy.ready)
      for (const auto& coin : copy.gob->GetComponent<game::UICoinsAnimation>()->coins)
        flying += coin && coin->GetGameObject().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(flying, 50);
  // 0.75 s after the award: the count has begun but not ended, so the label lies strictly between
  // the old and the new balance.
  runtime.RunFor(0.3);
  const int shown = std::stoi(Label("CoinsText"));
  EXPECT_GT(shown, 120);
  EXPECT_LT(shown, 620) << "counting up";
  runtime.RunFor(0.4);
  EXPECT_EQ(Label("CoinsText"), "620");

  // Same flag and position as the award, so the negative amount alone decides that the label
  // changes at once: 620 - 20 = 600.
  Hud().AddMoney(-20, true, {200.0f, 200.0f});
  EXPECT_EQ(Storage::CurrencyMain(), 600) << "a fine is stored, without a count";
  EXPECT_EQ(Label("CoinsText"), "600");
}

// [SECTION] developer keys

TEST_F(HudPlayTest, TheDeveloperKeysAnswerOnlyInTheDeveloperMode) {
  OpenMenu();
  // The player's game comes first, so a message raised by the developer pass cannot still be on
  // screen when its absence is checked.
  for (const bool developer : {false, true}) {
    SCOPED_TRACE(developer ? "developer mode" : "a player's game");
    game::DeveloperTools::DebugMode = developer;
    // Read again in each pass, so the expected gain is that pass's own.
    const int64_t before = Storage::CurrencyMain();
    for (const engine::KeyCode key : {engine::KeyCode::W, engine::KeyCode::R}) {
      // Down for one frame and up for one, so each key is seen as a separate press.
      Input().InjectKey(key, true);
      runtime.RunFrames(1);
      Input().InjectKey(key, false);
      runtime.RunFrames(1);
    }
    EXPECT_EQ(Storage::CurrencyMain(), before + (developer ? UIMgr::kDebugAward : 0));
    EXPECT_EQ(OnScreen("FloatingMessage"), developer);
    if (developer) {
      EXPECT_EQ(Label("FloatingMessage"), "lalala hahaha lalal");
    }
  }
}

}  // namespace
