// The level completed dialog in the real game scene, played through its own controls with the
// test's finger: the first win ever, the money upgrade on the earnings, the zone under the
// stopped arrow of the multiplier bar, a claim while no video is available, the six-second
// revive countdown after a loss, the revive itself, and the score a win adds by level.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/runtime/tweens.h"
#include "engine/services/recording_publisher_sdk.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/board/slot_mgr.h"
#include "game/dialogs/level_completed_dialog.h"
#include "game/enemies/enemy_cube.h"
#include "game/gameflow/g_mgr.h"
#include "game/leaderboard/leaderboard_layout_view.h"
#include "game/hud/korvex_button.h"
#include "game/persistence/storage.h"
#include "game/scenes/dialog_templates.h"
#include "game/scenes/enemy_templates.h"
#include "game/util/math_utils.h"
#include "tests/game/hud_fixture.h"

namespace {

using game::DialogTemplates;
using game::GMgr;
using game::LevelCompletedDialog;
using game::Storage;

// A 3-wide board with player rows 1 to 3 and two enemy rows above.
const std::vector<std::string> kOpenBoard{"...", "...", "...", "...", "...", "..."};

// Names each parameterised case after its Name field. gtest builds the test name from it, so
// within one suite the names must be unique and made of letters, digits or underscores.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.Name;
}

// Shared ground for the dialog tests: EndLevel brings the dialog up, Press drives it through its
// on-screen controls, and the static helpers read its state without failing on missing objects.
class EndDialogTest : public test::HudTest {
 protected:
  // Plays the open board, lets the level earn `earned` coins and ends it; returns once the
  // dialog has popped in (its countdown and arrow started as it began to).
  LevelCompletedDialog& EndLevel(bool won, int64_t earned) {
    PlayBoard(kOpenBoard, 4);
    // Set between the start of the board and its end, because the dialog takes its amount from
    // this figure as it opens.
    GMgr::SetMoneyEarnedThisRound(earned);
    GMgr::Instance()->EndLevel(won);
    runtime.RunFor(0.25);
    LevelCompletedDialog* dialog = Shown<LevelCompletedDialog>();
    EXPECT_NE(dialog, nullptr);
    return *dialog;
  }

  // Presses the named control of the dialog with the finger; false when it is not on screen.
  bool Press(const char* name) {
    const engine::UiRect* control = test::FindUi(name);
    if (!control) return false;
    Tap(*control);
    return true;
  }

  // A missing object counts as not on screen, so a negative check also passes when the reference
  // is empty.
  static bool ActiveOnScreen(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
  // The placeholder makes a missing label fail a text comparison with a readable value instead of
  // dereferencing null.
  static std::string Text(const engine::Ref<engine::UiText>& label) { return label ? label->Text : "(none)"; }
  // Gives an empty string while no message is up, so a comparison with an expected text fails
  // cleanly.
  static std::string FloatingMessage() {
    const engine::UiRect* message = test::FindUi("FloatingMessage");
    return message ? message->GetGameObject().GetComponent<engine::UiText>()->Text : "";
  }
};

// [SECTION] the first win and the money upgrade

TEST_F(EndDialogTest, TheFirstWinEverIsClaimedOnceWithoutAdvertOrBarAndTheSecondShowsTheBar) {
  // The whole test rests on the flag still being set; a storage that already knows a win would
  // open the ordinary dialog with the bar.
  ASSERT_TRUE(Storage::FirstLevelWin.Get());
  LevelCompletedDialog& dialog = EndLevel(true, 100);
  EXPECT_TRUE(dialog.FirstWin());
  EXPECT_FALSE(Storage::FirstLevelWin.Get()) << "cleared at once";
  runtime.RunFor(2.5);
  EXPECT_FALSE(ActiveOnScreen(dialog.adIcon.Get())) << "no advert mark";
  EXPECT_FALSE(ActiveOnScreen(dialog.wrapperMultiplierNormal.Get())) << "no multiplier bar";
  EXPECT_FALSE(dialog.noThanksButton->ButtonEnabled) << "no decline control";
  EXPECT_FLOAT_EQ(dialog.noThanksButtonText->Color.a, 0.0f);

  ASSERT_TRUE(Press(DialogTemplates::kClaimButton));
  EXPECT_EQ(sdk->Calls().Count("ShowRewarded"), 0u);
  EXPECT_EQ(dialog.PaidReward(), std::optional<int64_t>(100)) << "times 1, at once";
  EXPECT_EQ(Storage::CurrencyMain(), 100);

  // The next level loads behind the curtain; its win is no first win.
  ASSERT_TRUE(runtime.RunUntil([] { return !GMgr::Instance()->LevelEnded; }, 12.0));
  runtime.RunFor(0.5);
  // Ended directly and not through the EndLevel helper, which would start a fresh board; here the
  // level the game loaded by itself has to be the one that is won.
  GMgr::Instance()->EndLevel(true);
  runtime.RunFor(0.25);
  LevelCompletedDialog* second = Shown<LevelCompletedDialog>();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->FirstWin());
  EXPECT_TRUE(ActiveOnScreen(second->wrapperMultiplierNormal.Get()));
  EXPECT_TRUE(ActiveOnScreen(second->adIcon.Get()));
}

// One row of the money upgrade table: the upgrade level, the coins earned in the level, and the
// coins the dialog must offer and pay for them.
struct EarningsCase {
  std::string Name;
  int32_t IncrementalMoney;
  int64_t Earned;
  // Earned plus a tenth of it for each upgrade level, rounded down: 100 at level 3 gives 130.
  int64_t Collected;
};
// Lets gtest print a failing case by its name instead of by its raw bytes.
std::ostream& operator<<(std::ostream& out, const EarningsCase& c) { return out << c.Name; }

class EndDialogEarningsTest : public EndDialogTest, public testing::WithParamInterface<EarningsCase> {};

TEST_P(EndDialogEarningsTest, TheMoneyUpgradeRaisesWhatTheClaimPays) {
  const EarningsCase& c = GetParam();
  // Stored before the level ends, since the collected amount is already final when the dialog has
  // opened.
  Storage::IncrementalMoney.Set(c.IncrementalMoney);
  // A balance other than zero shows that the payout is added to the old coins and does not replace
  // them.
  Storage::SetCurrencyMain(1000);
  LevelCompletedDialog& dialog = EndLevel(true, c.Earned);
  EXPECT_EQ(dialog.MoneyCollectedThisRound, c.Collected);
  EXPECT_EQ(Text(dialog.ClaimMoneyCountText), std::to_string(c.Collected));
  EXPECT_EQ(Text(dialog.CoinsTitleText), "YOU EARNED:");
  runtime.RunFor(2.5);
  EXPECT_EQ(Text(dialog.coinsEarnedText), "+" + std::to_string(c.Collected)) << "counted up after 1.3 s";

  // The first-win flag is left set in this suite, so the claim pays times 1 at once and needs no
  // advert; the checks below can follow without a granted reward.
  ASSERT_TRUE(Press(DialogTemplates::kClaimButton));
  EXPECT_EQ(Storage::CurrencyMain(), 1000 + c.Collected);
  // The payout empties the round's earnings, so the same coins cannot be paid a second time.
  EXPECT_EQ(GMgr::MoneyEarnedThisRound(), 0);
  runtime.RunFor(1.25);
  EXPECT_EQ(Text(dialog.coinsUpperValue), game::MathUtils::FormatNumber(1000 + c.Collected))
      << "the balance counted to its end";
  // A win plays the leaderboard 1.4 s after the payout, and only its end goes on to the next
  // level, also with nothing to pay.
  runtime.RunFor(0.25);
  // 1.25 s and 0.25 s make 1.5 s since the payout, just past the 1.4 s at which the leaderboard
  // starts.
  ASSERT_NE(dialog.leaderboardLayoutView.Get(), nullptr);
  EXPECT_TRUE(dialog.leaderboardLayoutView->IsShowing());
  EXPECT_TRUE(GMgr::Instance()->LevelEnded);
  EXPECT_TRUE(runtime.RunUntil([] { return !GMgr::Instance()->LevelEnded; }, 12.0));
  // The balance is read again after the level change to show that going on to the next level pays
  // nothing more.
  EXPECT_EQ(Storage::CurrencyMain(), 1000 + c.Collected);
}

// The third row pins the rounding: 7 coins at level 1 come to 7.7 and pay 7. The last row shows
// that the dialog still runs to its end when there is nothing to pay.
INSTANTIATE_TEST_SUITE_P(
    Upgrades, EndDialogEarningsTest,
    testing::Values(EarningsCase{"NoUpgradePaysTheEarnings", 0, 100, 100},
                    EarningsCase{"LevelThreeOnAHundredPaysAHundredAndThirty", 3, 100, 130},
                    EarningsCase{"AFractionOfACoinIsDropped", 1, 7, 7},
                    EarningsCase{"NothingEarnedPaysNothing", 3, 0, 0}),
    CaseName<EarningsCase>);

// [SECTION] the multiplier bar

struct ArrowCase {
  std::string Name;
  std::optional<float> EarlierX;  // where the arrow was looked at before it stopped
  float StoppedX;
  // The multiplier expected at StoppedX or, where no zone lies under that position, the one last
  // seen at EarlierX.
  int32_t Multiplier;
};
std::ostream& operator<<(std::ostream& out, const ArrowCase& c) { return out << c.Name; }

class EndDialogArrowTest : public EndDialogTest, public testing::WithParamInterface<ArrowCase> {
 protected:
  // Clears the first-win flag before the level is played, because a first win shows no bar and
  // pays without an advert.
  void SetUp() override { Storage::FirstLevelWin.Set(false); }

  // Holds the arrow at x from now on, as if it had swept there.
  static void HoldArrow(LevelCompletedDialog& dialog, float x) {
    engine::UiRect& arrow = *dialog.XCoinsArrow.Get();
    // The sweep has to be killed before x is set, or the running tween would move the arrow away
    // again on the next frame.
    engine::Tweens::Kill(arrow);
    arrow.AnchoredPosition.x = x;
  }
};

TEST_P(EndDialogArrowTest, TheAdvertPaysTheZoneUnderTheStoppedArrow) {
  const ArrowCase& c = GetParam();
  LevelCompletedDialog& dialog = EndLevel(true, 100);
  runtime.RunFor(2.5);
  // The arrow rests at the earlier place for 0.3 s so that the dialog sees it there and remembers
  // that zone's multiplier. Only the cases that stop outside every zone need this.
  if (c.EarlierX) {
    HoldArrow(dialog, *c.EarlierX);
    runtime.RunFor(0.3);
  }
  HoldArrow(dialog, c.StoppedX);
  ASSERT_TRUE(Press(DialogTemplates::kClaimButton));
  ASSERT_EQ(sdk->Calls().Count("ShowRewarded"), 1u);
  EXPECT_EQ(sdk->Calls().Last("ShowRewarded")->Args.at(0), "lvl_complete_multiply");
  // The press only fixes the multiplier and shows the product, 300 for times 3; the balance stays
  // untouched until the reward is granted, when the value also appears in RealXCoinsMultiplier.
  EXPECT_EQ(dialog.TMPXCoinsMultiplier, c.Multiplier);
  EXPECT_EQ(Text(dialog.XAmountText), std::to_string(100 * c.Multiplier));
  EXPECT_EQ(Storage::CurrencyMain(), 0) << "nothing before the advert pays";

  ASSERT_TRUE(sdk->GrantReward());
  runtime.RunFrames(1);
  EXPECT_TRUE(dialog.XCoinsAdWatched);
  EXPECT_EQ(dialog.RealXCoinsMultiplier, c.Multiplier);
  EXPECT_EQ(Storage::CurrencyMain(), 100 * c.Multiplier);
  runtime.RunFor(0.4);
  EXPECT_EQ(Text(dialog.coinsEarnedText), "+" + std::to_string(100 * c.Multiplier));
}

// The zones mirror around 0: below 90 pays times 5, from 90 to below 185 times 4, from 185 to
// below 280 times 3. A border value belongs to the outer zone, and from 280 outwards the last
// multiplier stays. So an arrow seen at -200 and stopped at 280 still pays times 3.
INSTANTIATE_TEST_SUITE_P(
    Zones, EndDialogArrowTest,
    testing::Values(ArrowCase{"At185IsX3", std::nullopt, 185.0f, 3},
                    ArrowCase{"JustInside185IsX4", std::nullopt, 184.5f, 4},
                    ArrowCase{"At90IsX4", std::nullopt, 90.0f, 4},
                    ArrowCase{"JustInside90IsX5", std::nullopt, 89.5f, 5},
                    ArrowCase{"AtTheMiddleIsX5", std::nullopt, 0.0f, 5},
                    ArrowCase{"JustInside280IsX3", std::nullopt, 279.5f, 3},
                    ArrowCase{"TheLeftSideMirrorsTheRight", std::nullopt, -185.0f, 3},
                    ArrowCase{"At300KeepsTheLast", 0.0f, 300.0f, 5},
                    ArrowCase{"At280KeepsTheLast", -200.0f, 280.0f, 3},
                    ArrowCase{"TheFarLeftEndKeepsTheLast", 90.0f, -360.0f, 4}),
    CaseName<ArrowCase>);

TEST_F(EndDialogTest, AClaimWithoutAVideoStopsTheArrowAndALaterClaimPaysTheZoneUnderIt) {
  Storage::FirstLevelWin.Set(false);
  LevelCompletedDialog& dialog = EndLevel(true, 100);
  runtime.RunFor(2.5);
  sdk->SetRewardedAdReady(false);
  ASSERT_TRUE(Press(DialogTemplates::kClaimButton));
  EXPECT_EQ(FloatingMessage(), "Ad is loading. Please wait...");
  // The test does not hold the arrow here; it stops wherever the sweep had it at the press, so the
  // position is read and not assumed.
  const float stopped = dialog.XCoinsArrow->AnchoredPosition.x;
  runtime.RunFor(1.0);
  EXPECT_FLOAT_EQ(dialog.XCoinsArrow->AnchoredPosition.x, stopped) << "the arrow stays where it stopped";
  EXPECT_EQ(dialog.PaidReward(), std::nullopt);

  // The video is still not ready at this point, so the changed message shows that a missing
  // connection is reported ahead of a loading advert.
  network->SetReachability(engine::Reachability::NotReachable);
  ASSERT_TRUE(Press(DialogTemplates::kClaimButton));
  EXPECT_EQ(FloatingMessage(), "There is no internet connection!");
  EXPECT_EQ(sdk->Calls().Count("ShowRewarded"), 0u);
  EXPECT_EQ(Shown<LevelCompletedDialog>(), &dialog) << "still earning";

  network->SetReachability(engine::Reachability::ViaLocalAreaNetwork);
  sdk->SetRewardedAdReady(true);
  ASSERT_TRUE(Press(DialogTemplates::kClaimButton));
  ASSERT_TRUE(sdk->GrantReward());
  runtime.RunFrames(1);
  // The stopping place comes from the sweep's timing, so the expected value is worked out from it
  // with the dialog's own zone function; the zone borders themselves are pinned by
  // EndDialogArrowTest.
  const int32_t expected = LevelCompletedDialog::MultiplierAt(stopped, 1);
  EXPECT_EQ(dialog.RealXCoinsMultiplier, expected);
  EXPECT_EQ(Storage::CurrencyMain(), 100 * expected);
}

TEST_F(EndDialogTest, AnAdvertWithoutTheRewardLeavesTheEarningsAndTheDeclinePaysOnce) {
  Storage::FirstLevelWin.Set(false);
  LevelCompletedDialog& dialog = EndLevel(true, 100);
  runtime.RunFor(2.5);
  ASSERT_TRUE(Press(DialogTemplates::kClaimButton));
  // The advert ends without its reward: nothing is paid, the dialog stays open, and the decline
  // control can still collect the plain 100.
  ASSERT_TRUE(sdk->RefuseReward());
  runtime.RunFor(0.5);
  EXPECT_EQ(dialog.PaidReward(), std::nullopt);
  EXPECT_TRUE(dialog.noThanksButton->ButtonEnabled);
  ASSERT_TRUE(Press(DialogTemplates::kNoThanksButton));
  EXPECT_EQ(Storage::CurrencyMain(), 100) << "times 1";
}

// [SECTION] after a loss

TEST_F(EndDialogTest, TheLossCountdownRunsSixSecondsThenPaysAndReloadsTheSameLevel) {
  // High enough to show the full step down: 12 less 10 leaves 2.
  Storage::DifficultyLevel.Set(12.0f);
  int loads = 0;
  LevelCompletedDialog& dialog = EndLevel(false, 40);
  // Hooked up after the level has ended, so the load of the board played by the helper is not
  // counted and exactly one reload is expected.
  GMgr::OnLevelLoaded.Add(nullptr, "count", [&loads] { ++loads; });
  EXPECT_TRUE(ActiveOnScreen(&dialog.reviveButton->GetGameObject()));
  EXPECT_FALSE(ActiveOnScreen(&dialog.MainButton->GetGameObject())) << "no claim after a loss";
  // The countdown began as the dialog popped in, so the 0.25 s inside EndLevel counts too: 2.25 s
  // have now passed.
  runtime.RunFor(2.0);
  EXPECT_EQ(Text(dialog.coinsEarnedText), "40") << "shown at once, not counted";

  runtime.RunFor(3.6);  // 5.85 s into the countdown
  EXPECT_EQ(dialog.PaidReward(), std::nullopt);
  EXPECT_GT(dialog.reviveFillImage->FillAmount, 0.0f);
  // The loss is not settled while a revive is still on offer; the difficulty drops only once the
  // countdown has run out.
  EXPECT_FLOAT_EQ(Storage::DifficultyLevel.Get(), 12.0f);

  runtime.RunFor(0.3);  // 6.15 s
  EXPECT_EQ(dialog.PaidReward(), std::optional<int64_t>(40));
  EXPECT_FALSE(ActiveOnScreen(&dialog.reviveButton->GetGameObject()));
  EXPECT_EQ(Storage::CurrencyMain(), 40);
  EXPECT_FLOAT_EQ(Storage::DifficultyLevel.Get(), 2.0f) << "lowered by 10 below level 15";
  EXPECT_EQ(sdk->Calls().Count("ReportGameFinished"), 1u);

  ASSERT_TRUE(runtime.RunUntil([] { return !GMgr::Instance()->LevelEnded; }, 12.0));
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(Storage::LevelTotal.Get(), 0) << "the same level again";
  EXPECT_EQ(sdk->Calls().Count("ShowInterstitial"), 0u) << "no advert after a loss of the first levels";
}

TEST_F(EndDialogTest, AReviveIsPaidByNothingAndClearsThePlayersRowsAThirdOfASecondLater) {
  LevelCompletedDialog& dialog = EndLevel(false, 40);
  // A slot in the player's rows, which the revive has to clear.
  game::Slot& slot = *game::SlotMgr::GetSlot(1, 2);
  engine::GameObject* object = engine::Instantiate(game::EnemyTemplates::kEnemyCube, slot.GetTransform().Position());
  game::EnemyCube& cube = *object->GetComponent<game::EnemyCube>();
  // The cube is placed by hand, so the link is made in both directions, cube to slot and slot to
  // cube, before the cube is initialised.
  cube.ConnectedSlot = &slot;
  slot.OnEnemyCubePlaced(&cube);
  cube.Initialize(3, 3);
  // The reference turns false once the cube is destroyed, which a raw pointer could not show.
  const engine::Ref<game::EnemyCube> intruder = &cube;

  // 1.75 s into the countdown, well before its end at 6 s would pay the loss and take the revive
  // button away.
  runtime.RunFor(1.5);
  ASSERT_TRUE(Press(DialogTemplates::kReviveButton));
  ASSERT_EQ(sdk->Calls().Count("ShowRewarded"), 1u);
  EXPECT_EQ(sdk->Calls().Last("ShowRewarded")->Args.at(0), "lvl_failed_revive");
  const float stoppedAt = dialog.reviveFillImage->FillAmount;
  runtime.RunFor(1.0);
  EXPECT_FLOAT_EQ(dialog.reviveFillImage->FillAmount, stoppedAt) << "the countdown stops at the press";

  ASSERT_TRUE(sdk->GrantReward());
  runtime.RunFor(0.25);
  EXPECT_TRUE(intruder) << "not yet";
  EXPECT_TRUE(GMgr::Instance()->LevelEnded);
  // 0.35 s after the grant, just past the third of a second the revive waits; the check at 0.25 s
  // came before it.
  runtime.RunFor(0.1);
  EXPECT_FALSE(intruder) << "cleared by the revive";
  EXPECT_FALSE(GMgr::Instance()->LevelEnded);

  // Longer than the whole countdown, so one that was still running would have paid the 40 coins by
  // now.
  runtime.RunFor(7.0);
  EXPECT_EQ(Storage::CurrencyMain(), 0) << "a revive pays nothing, and the countdown never ends it";
  // Kept (with the coins of the cubes the revive broke), to be counted again at the next end.
  EXPECT_GE(GMgr::MoneyEarnedThisRound(), 40);
  EXPECT_EQ(Shown<LevelCompletedDialog>(), nullptr);
  // The revived level goes on, so it is not reported as finished.
  EXPECT_EQ(sdk->Calls().Count("ReportGameFinished"), 0u);
}

// [SECTION] the score a win adds

struct ScoreCase {
  std::string Name;
  // The level count once the win has been added; it picks the factor.
  int32_t LevelTotalAfterWin;
  // Points for each broken cube at that level.
  int32_t Factor;
};
std::ostream& operator<<(std::ostream& out, const ScoreCase& c) { return out << c.Name; }

class EndDialogScoreTest : public EndDialogTest, public testing::WithParamInterface<ScoreCase> {};

TEST_P(EndDialogScoreTest, EachBrokenCubeScoresByTheLevelReached) {
  const ScoreCase& c = GetParam();
  Storage::TotalScore.Set(10);
  PlayBoard(kOpenBoard, 4);
  // Stored one lower because the win itself raises the count before the score is worked out: 3
  // becomes 4, and two cubes at 15 turn a score of 10 into 40.
  Storage::LevelTotal.Set(c.LevelTotalAfterWin - 1);
  GMgr::Instance()->CubesBrokenThisRound = 2;
  GMgr::Instance()->EndLevel(true);
  runtime.RunFor(1.5);
  ASSERT_NE(Shown<LevelCompletedDialog>(), nullptr);
  ASSERT_TRUE(Press(DialogTemplates::kClaimButton));
  // The score is added when the leaderboard starts, 1.4 s after the payout, so 1.3 s must still
  // show the old value and 1.5 s the new one.
  runtime.RunFor(1.3);
  EXPECT_EQ(Storage::TotalScore.Get(), 10) << "not before the leaderboard phase";
  runtime.RunFor(0.2);
  EXPECT_EQ(Storage::TotalScore.Get(), 10 + 2 * c.Factor);
}

// The rows sit on both sides of each change of factor: 15 at level 4, 7 from 5 to 9, 4 from 10 to
// 19, and 1 at 20, where two cubes raise 10 to just 12.
INSTANTIATE_TEST_SUITE_P(Levels, EndDialogScoreTest,
                         testing::Values(ScoreCase{"Level4Is15", 4, 15}, ScoreCase{"Level5Is7", 5, 7},
                                         ScoreCase{"Level9Is7", 9, 7}, ScoreCase{"Level10Is4", 10, 4},
                                         ScoreCase{"Level19Is4", 19, 4}, ScoreCase{"Level20Is1", 20, 1}),
                         CaseName<ScoreCase>);

}  // namespace
