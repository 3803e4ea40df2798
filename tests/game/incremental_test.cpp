// The start menu's two upgrade buttons in the real game scene, pressed with the finger: the
// price and level they show for a stored level, the coin purchase at the edge of the balance,
// the advert once per level when the coins are short, and what a purchase changes elsewhere
// (the other button's look, the merge cubes' start value).

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/ui_text.h"
#include "game/board/cube_spawner.h"
#include "game/economy/incremental_button.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/level_loader.h"
#include "game/persistence/storage.h"
#include "game/scenes/incremental_templates.h"
#include "tests/game/hud_fixture.h"
#include "tests/support/allocation_counter.h"

namespace {

using game::IncrementalButton;
using game::IncrementalTemplates;
using game::Storage;

// Drives the two upgrade buttons through the running menu and reads back labels, stored values and
// the calls the SDK double has recorded. A test puts its coins or level into Storage first, calls
// OpenMenu, then finds a button by its template name and taps it with Press. A coin purchase is
// complete once Press returns. An advert purchase is not: it waits until the test grants or
// refuses the reward, and two more frames run before the outcome is read.
class IncrementalTest : public test::HudTest {
 protected:
  // Searches the live scene on each call, so it needs OpenMenu to have run; the name is one of the
  // IncrementalTemplates constants.
  static IncrementalButton& Button(const char* name) {
    engine::UiRect* rect = test::FindUi(name);
    EXPECT_NE(rect, nullptr) << name << " is not on the menu";
    return *rect->GetGameObject().GetComponent<IncrementalButton>();
  }
  static IncrementalButton& Power() { return Button(IncrementalTemplates::kPowerButtonName); }
  static IncrementalButton& Money() { return Button(IncrementalTemplates::kMoneyButtonName); }
  static std::string Text(const engine::Ref<engine::UiText>& label) { return label ? label->Text : "<none>"; }
  // What the floating message says, or nothing when none shows.
  static std::string Message() {
    // No message object and a message with empty text both come back as an empty string, which is
    // how a case states that nothing is shown.
    const engine::UiRect* message = test::FindUi("FloatingMessage");
    return message ? message->GetGameObject().GetComponent<engine::UiText>()->Text : std::string();
  }
  // Taps the button's pivot on the screen, then gives the game 0.2 s so that callers see the
  // result of the tap and not the frame it landed in.
  void Press(const IncrementalButton& button) {
    TapAt(button.GetGameObject().GetComponent<engine::UiRect>()->ScreenPivot());
    runtime.RunFor(0.2);
  }
  // Asks for activity in the hierarchy, so a group that is itself on but sits under a switched-off
  // parent counts as hidden, as does an unset one.
  static bool Shows(const engine::Ref<engine::GameObject>& group) { return group && group->ActiveInHierarchy(); }
};

// [SECTION] price and level

struct PriceCase {
  const char* Name;
  const char* Button;
  // Picks the stored level to write; it has to agree with the button name beside it, or the level
  // goes to one upgrade and the labels are read from the other.
  bool Power;
  // Steps already bought. The button advertises the next one, so a stored 9 reads "LEVEL 10".
  int32_t Level;
  const char* Price;
  const char* LevelText;
};
// GoogleTest finds this overload through the argument's type and prints the case's name in
// failures instead of the struct's bytes.
void PrintTo(const PriceCase& c, std::ostream* out) { *out << c.Name; }

class IncrementalPriceTest : public IncrementalTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(IncrementalPriceTest, TheButtonShowsTheNextStepsPriceAndLevel) {
  const PriceCase& c = GetParam();
  (c.Power ? Storage::IncrementalPower_1 : Storage::IncrementalMoney).Set(c.Level);
  // The level is already stored when the menu opens, so the labels need no purchase or redraw to
  // show it.
  OpenMenu();
  const IncrementalButton& button = Button(c.Button);
  EXPECT_EQ(Text(button.priceText), c.Price);
  EXPECT_EQ(Text(button.levelText), c.LevelText);
}

// Neighbouring levels pin single steps of the price: stored power 9 asks 1300 and 10 asks 2200,
// stored money 14 asks 2700 and 15 asks 3840.
INSTANTIATE_TEST_SUITE_P(
    Steps, IncrementalPriceTest,
    ::testing::Values(PriceCase{"PowerFirst", IncrementalTemplates::kPowerButtonName, true, 0, "70", "LEVEL 1"},
                      PriceCase{"PowerSecond", IncrementalTemplates::kPowerButtonName, true, 1, "260", "LEVEL 2"},
                      PriceCase{"PowerLevel9", IncrementalTemplates::kPowerButtonName, true, 9, "1300", "LEVEL 10"},
                      PriceCase{"PowerLevel10", IncrementalTemplates::kPowerButtonName, true, 10, "2200", "LEVEL 11"},
                      PriceCase{"PowerLevel20", IncrementalTemplates::kPowerButtonName, true, 20, "8190", "LEVEL 21"},
                      PriceCase{"MoneyFirst", IncrementalTemplates::kMoneyButtonName, false, 0, "60", "LEVEL 1"},
                      PriceCase{"MoneySecond", IncrementalTemplates::kMoneyButtonName, false, 1, "220", "LEVEL 2"},
                      PriceCase{"MoneyLevel14", IncrementalTemplates::kMoneyButtonName, false, 14, "2700", "LEVEL 15"},
                      PriceCase{"MoneyLevel15", IncrementalTemplates::kMoneyButtonName, false, 15, "3840",
                                "LEVEL 16"}),
    [](const ::testing::TestParamInfo<PriceCase>& param) { return std::string(param.param.Name); });

// [SECTION] buying with coins, or with the advert

struct BuyCase {
  const char* Name;
  // True tests the power upgrade, whose first step costs 70; false tests the money upgrade, whose
  // first step costs 60.
  bool Power;
  // Exactly the first price or one coin less, so that a comparison off by one fails a case.
  int64_t Coins;
  // The coins suffice: a press buys; otherwise the button offers the advert.
  bool Affordable;
};
void PrintTo(const BuyCase& c, std::ostream* out) { *out << c.Name; }

class IncrementalBuyTest : public IncrementalTest, public ::testing::WithParamInterface<BuyCase> {
 protected:
  IncrementalButton& Subject() { return GetParam().Power ? Power() : Money(); }
  // Reads the storage and not the label, so a button that only redraws itself does not pass for a
  // purchase.
  static int32_t StoredLevel() {
    return (GetParam().Power ? Storage::IncrementalPower_1 : Storage::IncrementalMoney).Get();
  }
};

TEST_P(IncrementalBuyTest, APressBuysWithCoinsOrOffersTheAdvertAtTheEdgeOfThePrice) {
  const BuyCase& c = GetParam();
  Storage::SetCurrencyMain(c.Coins);
  OpenMenu();
  IncrementalButton& button = Subject();
  // Fatal on a mismatch, because the two halves below expect opposite outcomes from the same
  // press.
  ASSERT_EQ(button.IsAdButton, !c.Affordable);
  EXPECT_EQ(Shows(button.moneyWrapper), c.Affordable);
  EXPECT_EQ(Shows(button.adWrapper), !c.Affordable);
  Press(button);

  if (c.Affordable) {
    EXPECT_EQ(Storage::CurrencyMain(), 0) << "the whole price taken";
    EXPECT_EQ(StoredLevel(), 1);
    EXPECT_EQ(Text(button.levelText), "LEVEL 2");
    // The price of the second step, at stored level 1. With 0 coins left neither 260 nor 220 can
    // be paid, hence the advert look checked next.
    EXPECT_EQ(Text(button.priceText), c.Power ? "260" : "220");
    EXPECT_TRUE(button.IsAdButton) << "no coins left: the advert is offered";
    EXPECT_EQ(sdk->Calls().Count("ShowRewarded"), 0u);
    return;
  }
  // Fatal, because the next check dereferences the last recorded call.
  ASSERT_EQ(sdk->Calls().Count("ShowRewarded"), 1u);
  // The first argument is the advert's placement name, which tells the two upgrades apart.
  EXPECT_EQ(sdk->Calls().Last("ShowRewarded")->Args.at(0),
            c.Power ? "incremental_PowerIncremental" : "incremental_MoneyMultiplier");
  EXPECT_EQ(StoredLevel(), 0) << "nothing before the advert has paid";
  // The reward arrives only here; the two frames after it let the button raise the level and
  // redraw.
  ASSERT_TRUE(sdk->GrantReward());
  runtime.RunFrames(2);
  EXPECT_EQ(StoredLevel(), 1);
  EXPECT_EQ(Storage::CurrencyMain(), c.Coins) << "an advert purchase takes no coins";
  EXPECT_FALSE(button.IsAdButton) << "one advert a level: now the grey coin price";
  EXPECT_TRUE(Shows(button.moneyWrapper));

  // With 69 coins against 260 and this level's advert used up, a second press may neither buy nor
  // show another advert; it only brings up the message.
  Press(button);
  EXPECT_EQ(Message(), "Not enough money!");
  EXPECT_EQ(StoredLevel(), 1);
  EXPECT_EQ(sdk->Calls().Count("ShowRewarded"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Edges, IncrementalBuyTest,
                         ::testing::Values(BuyCase{"Power70Coins", true, 70, true},
                                           BuyCase{"Power69Coins", true, 69, false},
                                           BuyCase{"Money60Coins", false, 60, true},
                                           BuyCase{"Money59Coins", false, 59, false}),
                         [](const ::testing::TestParamInfo<BuyCase>& param) { return std::string(param.param.Name); });

// [SECTION] the advert that does not come

struct NoAdvertCase {
  const char* Name;
  bool Ready;
  // Decides the wording only when no advert is ready: loading when online, no connection when
  // offline.
  bool Online;
  const char* Message;
};
void PrintTo(const NoAdvertCase& c, std::ostream* out) { *out << c.Name; }

class IncrementalNoAdvertTest : public IncrementalTest, public ::testing::WithParamInterface<NoAdvertCase> {};

TEST_P(IncrementalNoAdvertTest, AnAdvertNotReadyOrNotPaidChangesNothing) {
  const NoAdvertCase& c = GetParam();
  OpenMenu();
  // Changed after the menu has opened, so the two frames below let the open menu run with the new
  // state before the press.
  sdk->SetRewardedAdReady(c.Ready);
  network->SetReachability(c.Online ? engine::Reachability::ViaLocalAreaNetwork : engine::Reachability::NotReachable);
  runtime.RunFrames(2);
  IncrementalButton& button = Power();
  ASSERT_TRUE(button.IsAdButton);
  Press(button);
  // A ready advert is shown and closed without its reward.
  if (c.Ready) {
    // Refusing stands for an advert closed early; the level has to stay at 0 and the offer has to
    // remain for another try.
    ASSERT_TRUE(sdk->RefuseReward());
  }
  runtime.RunFrames(2);
  EXPECT_EQ(Message(), c.Message);
  EXPECT_EQ(Storage::IncrementalPower_1.Get(), 0);
  EXPECT_TRUE(button.IsAdButton) << "still the advert's offer";
}

INSTANTIATE_TEST_SUITE_P(
    Adverts, IncrementalNoAdvertTest,
    ::testing::Values(NoAdvertCase{"NotReadyOnline", false, true, "Ad is loading. Please wait..."},
                      NoAdvertCase{"NotReadyOffline", false, false, "There is no internet connection!"},
                      NoAdvertCase{"WatchedWithoutReward", true, true, ""}),
    [](const ::testing::TestParamInfo<NoAdvertCase>& param) { return std::string(param.param.Name); });

TEST_F(IncrementalTest, TheMenuWithBothGlowsBreathingAllocatesNothing) {
  // 60 coins pay the money upgrade's 60 but not the power upgrade's 70, so one menu shows both
  // looks at once.
  Storage::SetCurrencyMain(60);
  OpenMenu();
  ASSERT_FALSE(Money().IsAdButton) << "the blue glow";
  ASSERT_TRUE(Power().IsAdButton) << "the advert's glow";
  // A warm-up: whatever is allocated on opening or on the first pass of the glows falls before the
  // counter is made.
  runtime.RunFor(1.5);
  test::CountAllocations allocations;
  runtime.RunFor(1.5);
  EXPECT_EQ(allocations.Count(), 0u);
}

// [SECTION] what a purchase changes elsewhere

TEST_F(IncrementalTest, BuyingPowerRedrawsTheMoneyButtonAndRaisesTheMergeCubes) {
  // Enough for either upgrade but not for both: 100 - 70 leaves 30, which is below the money
  // upgrade's 60.
  Storage::SetCurrencyMain(100);
  OpenMenu();
  ASSERT_FALSE(Money().IsAdButton) << "100 coins pay the money upgrade's 60";
  ASSERT_EQ(MergeCube(0).Value, 1);
  Press(Power());
  EXPECT_EQ(Storage::CurrencyMain(), 30);
  EXPECT_TRUE(Money().IsAdButton) << "30 coins no longer pay it";
  // The width comes from the loaded level, so the check covers each of its columns, however many
  // there are.
  for (int column = 0; column < game::LevelLoader::CurrentLevel.Width; ++column)
    EXPECT_EQ(MergeCube(column).Value, 2) << "column " << column << " starts at the new power + 1";
}

TEST_F(IncrementalTest, TheNextLevelLoadOffersTheAdvertAgain) {
  OpenMenu();
  Press(Power());
  ASSERT_TRUE(sdk->GrantReward());
  runtime.RunFrames(2);
  // The advert of this level is spent, which is what the load below has to reset.
  ASSERT_FALSE(Power().IsAdButton);
  game::GMgr::Instance()->LoadLevel();
  runtime.RunFor(1.0);
  // Looked up again after the load instead of through a kept reference, so the check reads the
  // button that is on the menu now.
  EXPECT_TRUE(Power().IsAdButton);
  EXPECT_TRUE(Money().IsAdButton) << "the other button had not used its advert";
}

}  // namespace
