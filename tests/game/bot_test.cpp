// The bot plays the real first level through the pointer only: with the mouse on the desktop
// and with a finger on a phone, every drop it makes lands, turns follow and rows merge.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/runtime/scene_api.h"
#include "game/devtools/bot_player.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/quick_start.h"
#include "game/levels/level_loader.h"
#include "game/scenes/game_scenes.h"
#include "game/units/units_mgr.h"
#include "tests/game/game_services_fixture.h"

namespace {

// Plays the main scene with a seeded bot, once per pointer platform, and checks the outcome from
// both sides. The platform is set before the scene loads, then the quick start and the bot are
// added to it. The bot's own counters are compared with an independent count of the game's
// player-done events.
struct BotCase {
  const char* Name;
  engine::PlatformKind Platform;
};
void PrintTo(const BotCase& c, std::ostream* out) { *out << c.Name; }

class BotTest : public test::GameServicesTest, public ::testing::WithParamInterface<BotCase> {};

TEST_P(BotTest, EveryDropLandsAndRowsMerge) {
  runtime.GetInput().SetPlatform(GetParam().Platform);
  game::RegisterGameScenes(runtime);
  ASSERT_TRUE(runtime.GetScenes().LoadSceneNow(game::kMainSceneName, runtime.GetWorld()));
  engine::NewObject("QuickStart").AddComponent<game::QuickStart>();
  game::BotPlayer& bot = engine::NewObject("BotPlayer").AddComponent<game::BotPlayer>();
  bot.Seed(3);
  int drops = 0;
  // Counted from the game's event and not from the bot, so a drop the bot believes in but the game
  // never placed shows up as a difference below.
  game::GMgr::PlayerDoneEvent.Add(static_cast<const engine::Object*>(nullptr), "drops", [&drops] { ++drops; });

  int highestMerge = 0;
  // Up to 40 simulated seconds, fewer if the level ends; merge cubes are sampled once a second.
  for (int second = 0; second < 40 && !game::GMgr::Instance()->LevelEnded; ++second) {
    runtime.RunFor(1.0);
    for (const auto& merge : game::LevelLoader::Instance()->MergeCubes)
      if (merge) highestMerge = std::max(highestMerge, merge->PlayerCube->Value);
  }
  EXPECT_GE(bot.Counts().Drops, 5);
  EXPECT_EQ(bot.Counts().FailedDrops, 0);
  EXPECT_EQ(drops, bot.Counts().Drops) << "every drop it let go of placed the group";
  // One less is allowed because the turn after the last drop may still be running when time is up.
  EXPECT_GE(bot.Counts().TurnsPlayed, bot.Counts().Drops - 1);
  EXPECT_GT(highestMerge, 1) << "it completed rows, which merged";
  EXPECT_GT(game::UnitsMgr::UnitsLaunched, 0);
}

INSTANTIATE_TEST_SUITE_P(Pointers, BotTest,
                         ::testing::Values(BotCase{"Mouse", engine::PlatformKind::Desktop},
                                           BotCase{"Finger", engine::PlatformKind::Android}),
                         [](const ::testing::TestParamInfo<BotCase>& param) { return std::string(param.param.Name); });

}  // namespace
