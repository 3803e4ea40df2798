// The bot on a fresh profile plays the first-level tutorial through the pointer, dropping
// where the hand shows; on the start menu it buys one upgrade it can pay for in coins, the
// power or the money upgrade first by its seed, by tapping the button.

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/runtime/scene_api.h"
#include "game/devtools/bot_player.h"
#include "game/gameflow/g_mgr.h"
#include "game/persistence/storage.h"
#include "game/scenes/game_scenes.h"
#include "game/tutorial/tutorial.h"
#include "tests/game/game_services_fixture.h"

namespace {

using game::Storage;

// Runs the bot in the main scene on a prepared profile and reads the result back from storage.
// Each test writes its storage values first, then opens the scene with a seeded bot and lets
// simulated time pass. The shop cases reuse the same opening step through inheritance.
class BotTutorialTest : public test::GameServicesTest {
 protected:
  game::BotPlayer& OpenWithBot(uint32_t seed) {
    game::RegisterGameScenes(runtime);
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(runtime.GetScenes().LoadSceneNow(game::kMainSceneName, runtime.GetWorld()));
    game::BotPlayer& bot = engine::NewObject("BotPlayer").AddComponent<game::BotPlayer>();
    bot.Seed(seed);
    return bot;
  }
};

TEST_F(BotTutorialTest, OnAFreshProfileEveryDropLandsWhereTheHandShows) {
  Storage::TutorialEnabled.Set(true);
  game::BotPlayer& bot = OpenWithBot(5);
  int placements = 0;
  game::GMgr::PlayerDoneEvent.Add(nullptr, "count", [&placements] { ++placements; });
  // Waits for the stored flag to clear, for at most 60 simulated seconds. The counts below are
  // read right after that, so one placement too many or too few shows.
  ASSERT_TRUE(runtime.RunUntil([] { return !Storage::TutorialEnabled.Get(); }, 60.0)) << "the tutorial ends";
  EXPECT_EQ(game::Tutorial::Instance()->State(), game::Tutorial::kSteps);
  EXPECT_EQ(placements, game::Tutorial::kSteps);
  EXPECT_EQ(bot.Counts().Drops, game::Tutorial::kSteps) << "not one drop refused";
  EXPECT_EQ(bot.Counts().FailedDrops, 0);
}

struct ShopCase {
  const char* Name;
  uint32_t Seed;
  int64_t Coins;
  int32_t Power;
  int32_t Money;
};
void PrintTo(const ShopCase& c, std::ostream* out) { *out << c.Name; }

class BotShopTest : public BotTutorialTest, public ::testing::WithParamInterface<ShopCase> {};

TEST_P(BotShopTest, OnTheMenuItBuysOneUpgradeItCanPayFor) {
  const ShopCase& c = GetParam();
  Storage::TutorialEnabled.Set(false);
  // The coins must be stored before the scene opens, as the bot starts acting once time runs.
  Storage::SetCurrencyMain(c.Coins);
  OpenWithBot(c.Seed);
  runtime.RunFor(3.0);
  EXPECT_EQ(Storage::IncrementalPower_1.Get(), c.Power);
  EXPECT_EQ(Storage::IncrementalMoney.Get(), c.Money);
  EXPECT_EQ(sdk->Calls().Count("ShowRewarded"), 0u) << "it never buys with an advert";
}

// The rows pin the prices from both sides: 70 coins buy power and 69 do not, while 69 still buy
// money and 59 buy neither. With 500 coins only one upgrade is bought, so the limit is one a visit
// and not the purse.
INSTANTIATE_TEST_SUITE_P(Seeds, BotShopTest,
                         ::testing::Values(ShopCase{"EvenSeedPowerFirst", 2, 70, 1, 0},
                                           ShopCase{"EvenSeedPowerShortBuysMoney", 2, 69, 0, 1},
                                           ShopCase{"OddSeedMoneyFirst", 3, 70, 0, 1},
                                           ShopCase{"OneAVisit", 2, 500, 1, 0},
                                           ShopCase{"NeitherAffordable", 3, 59, 0, 0}),
                         [](const ::testing::TestParamInfo<ShopCase>& param) { return std::string(param.param.Name); });

}  // namespace
