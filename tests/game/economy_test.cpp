// The economy's displays in the real game scene and on canvases of their own: the coin
// counter adding the level's coins to the stored balance as units pay them, the HUD's coin
// award bursts (how many coins, when each leaves, the flight along the coin curve, the return
// to the menu pool), the level completed dialog's payout burst, and the general reward
// animator (its timings, its rising text, reusing and clearing its items, its one instance).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/runtime/scene_api.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/economy/image_animation_item.h"
#include "game/economy/level_complete_coins_animation.h"
#include "game/economy/money_counter_ui.h"
#include "game/economy/old_generic_reward_animator.h"
#include "game/economy/text_animated_item.h"
#include "game/economy/ui_coins_animation.h"
#include "game/enemies/enemy_cube_mgr.h"
#include "game/hud/ui_mgr.h"
#include "game/pools/menu_pool.h"
#include "game/pools/pool_names.h"
#include "game/scenes/economy_templates.h"
#include "game/scenes/ui_blocks.h"
#include "game/units/units_mgr.h"
#include "game/util/const.h"
#include "support/allocation_counter.h"
#include "tests/game/main_scene_fixture.h"

namespace {

using engine::GameObject;
using engine::UiRect;
using game::GMgr;
using game::Storage;

// Length of one frame in seconds at 60 frames a second. The tests turn frame numbers into times
// with it, so it has to agree with the step that RunFrames takes.
constexpr float kFrame = 1.0f / 60.0f;

// Reads only x, because the tests treat a coin's scale as uniform. A scale of exactly zero is how
// they recognise a coin that has not popped yet or has already gone.
float Scale(const UiRect& coin) { return coin.GetTransform().LocalScale().x; }
float Distance(glm::vec2 a, glm::vec2 b) { return glm::length(a - b); }
UiRect* RectOf(engine::Component& element) { return element.GetGameObject().GetComponent<UiRect>(); }

// The game scene on an open board of five columns with no enemy waves, so that every unit
// crosses and pays its coin; the HUD canvas gets the coin counter and the coins' target the
// HUD will carry.
class EconomySceneTest : public test::MainSceneTest {
 protected:
  // Builds the whole setup in an order that matters: the scene first, then the enemy manager out,
  // the level data swapped in and the HUD pieces added, and only then the start of play. A failed
  // ASSERT in here leaves only this helper, so the calling test would still run on with null
  // pointers.
  void LoadOpenBoard() {
    game::Level level;
    level.SetLayout(std::vector<std::string>(8, "....."));
    level.PlayerAllowedHeight = 5;
    ASSERT_TRUE(runtime.GetScenes().LoadSceneNow(game::kMainSceneName, runtime.GetWorld()));
    engine::Destroy(game::EnemyCubeMgr::Instance()->GetGameObject());
    auto levels = std::make_shared<game::LevelsData>();
    levels->LoadLevels({level});
    game::LevelLoader::Instance()->LevelsData = levels;
    GameObject& hud = Hud();
    // The counter component goes on the label's own object, and Label() reads the text back from
    // that same object.
    counter = &game::UiBlocks::AddLabel("Coins", hud, game::UiPlacement::At({0.8f, 0.95f}, {300.0f, 90.0f}), "",
                                        56.0f)
                   .GetGameObject()
                   .AddComponent<game::MoneyCounterUI>();
    target = RectOf(game::UiBlocks::AddPanel("CoinsTarget", hud,
                                             game::UiPlacement::At({0.65f, 0.95f}, {60.0f, 60.0f}),
                                             engine::Color::Clear));
    // Added last, so that play begins with the open level and the counter already in place. An
    // offered cube in the spawner is the sign that the level is running.
    engine::NewObject("QuickStart").AddComponent<game::QuickStart>();
    ASSERT_TRUE(runtime.RunUntil([] { return Spawner().CurrentCube.Get() != nullptr; }, 3.0));
    runtime.RunFor(0.6);
  }

  static GameObject& Hud() { return game::UIMgr::Instance()->GetGameObject(); }
  // Fetches the text component afresh on each call, so a test sees what the label holds at that
  // moment without running a frame.
  std::string Label() const { return counter->GetGameObject().GetComponent<engine::UiText>()->Text; }

  // A burst taken from the menu pool and placed on the HUD, as the HUD's coin award does.
  static game::UICoinsAnimation& SpawnBurst(glm::vec2 at = {540.0f, 700.0f}) {
    // Spawning takes the copy out of the pool, so it shows up in BurstsOut() until the burst has
    // finished and gone back. The EXPECT does not stop the helper, and a null copy would be
    // dereferenced on the next line.
    GameObject* copy = game::MenuPool::Instance()->Spawn(game::PoolNames::UICoinsAnimation);
    EXPECT_NE(copy, nullptr);
    auto& burst = *copy->GetComponent<game::UICoinsAnimation>();
    burst.PlaceOn(Hud().GetTransform(), at);
    return burst;
  }
  static int32_t BurstsOut() {
    return game::MenuPool::Instance()->Pool()->CopiesOut(game::PoolNames::UICoinsAnimation);
  }
  // Counts coins whose objects are switched on, which is not the same as visible: a coin waiting
  // for its launch is active while its scale is still zero.
  static int ActiveCoins(const game::UICoinsAnimation& burst) {
    return static_cast<int>(std::count_if(burst.coins.begin(), burst.coins.end(),
                                          [](const engine::Ref<UiRect>& c) { return c->GetGameObject().ActiveSelf(); }));
  }

  game::MoneyCounterUI* counter = nullptr;
  UiRect* target = nullptr;
};

// [SECTION] the coin counter

TEST_F(EconomySceneTest, TheCounterAddsTheCoinsUnitsPayDuringTheLevelToTheStoredBalance) {
  // Stored before the scene loads, so the first label shows that the counter picks up an existing
  // balance and not only later changes.
  Storage::SetCurrencyMain(120);
  UsePhone();
  LoadOpenBoard();
  EXPECT_EQ(Label(), "120") << "the stored balance once the level has loaded";

  // Thirty units from the dropped cube and one from each of the five merge cubes.
  Offer("Single", 30);
  DropOfferOn(0, 1);
  std::vector<int> seen;
  bool launched = false;
  // Runs for at most 600 frames, which is 10 s. The launched flag is needed because the unit count
  // is zero before the first unit appears as well as after the last has gone; without it the loop
  // would end before its first frame.
  for (int frame = 0; frame < 600 && !(launched && game::UnitsMgr::ExistingUnits == 0); ++frame) {
    runtime.RunFrames(1);
    launched = launched || game::UnitsMgr::ExistingUnits > 0;
    // The label is parsed on each frame, so it must hold a plain number throughout; std::stoi
    // throws on an empty text.
    seen.push_back(std::stoi(Label()));
  }
  ASSERT_TRUE(launched);
  // The dropped cube gives 30 and the five merge cubes 1 each, so 35 are earned, and the label
  // reads 120 + 35 = 155.
  EXPECT_EQ(GMgr::MoneyEarnedThisRound(), 35);
  EXPECT_EQ(Label(), "155");
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "the label only climbs";
  // A value strictly between the two ends proves that the label moved during the run. A single
  // jump from 120 to 155 would also be sorted and would pass the check above.
  EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](int v) { return v > 120 && v < 155; }), 0)
      << "coin by coin, as each unit pays";
  EXPECT_EQ(Storage::CurrencyMain(), 120) << "nothing is stored before the payout";

  // The payout of the level completed dialog: the earnings reset, then the balance stored.
  GMgr::SetMoneyEarnedThisRound(0);
  EXPECT_EQ(Label(), "120");
  Storage::SetCurrencyMain(155);
  EXPECT_EQ(Label(), "155");
  GMgr::Instance()->LoadLevel();
  runtime.RunFor(1.0);
  EXPECT_EQ(Label(), "155") << "the next level starts from the new balance";
}

TEST_F(EconomySceneTest, AShownCounterCostsNoAllocationOnASteadyFrame) {
  Storage::SetCurrencyMain(4321);
  LoadOpenBoard();
  ASSERT_EQ(Label(), "4321");
  // A few frames run first, so that one-off work after loading is not counted. The counter that
  // follows then covers one second of unchanged display.
  runtime.RunFrames(5);
  test::CountAllocations allocations;
  runtime.RunFrames(60);
  EXPECT_EQ(allocations.Count(), 0u);
}

TEST_F(EconomySceneTest, TheLabelShowsThePlainDigitsOfTheWholeSum) {
  LoadOpenBoard();
  struct Case {
    const char* Name;
    int64_t Stored;
    int64_t Earned;
    const char* Shown;
  };
  // Held in 64 bits so that the last case can be formed at all: 2147483647 stored plus 1 earned is
  // 2147483648, one more than a 32-bit sum can hold.
  constexpr int64_t kMax32 = std::numeric_limits<int32_t>::max();
  for (const Case& c : {Case{"SmallSum", 120, 35, "155"}, Case{"LastCachedText", 9999, 0, "9999"},
                        Case{"FirstUncachedTextHasNoGrouping", 9999, 1, "10000"},
                        Case{"Largest32BitSum", kMax32 - 1, 1, "2147483647"},
                        Case{"PastThirtyTwoBitsIsNotWrapped", kMax32, 1, "2147483648"}}) {
    SCOPED_TRACE(c.Name);
    // Both setters run before the label is read and no frame runs between, so the label has to
    // follow a change at once. The text after the first setter alone mixes the new balance with
    // the previous case's earnings and is not checked.
    Storage::SetCurrencyMain(c.Stored);
    GMgr::SetMoneyEarnedThisRound(c.Earned);
    EXPECT_EQ(Label(), c.Shown);
  }
}

// [SECTION] the HUD's coin award burst

struct BurstCase {
  const char* Name;
  int32_t Amount;  // what the HUD asks for (its award of 500 coins asks for 50)
  // The amount limited to the range from 0 to the 50 coins a burst owns: 29 stays 29, 71 becomes
  // 50 and -5 becomes 0.
  int Flying;
};
void PrintTo(const BurstCase& c, std::ostream* out) { *out << c.Name; }

class BurstCountTest : public EconomySceneTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(BurstCountTest, FliesAtMostItsCoinsToTheCounterAndGoesBackToThePoolAfterOneAndAHalfSeconds) {
  const BurstCase& c = GetParam();
  LoadOpenBoard();
  game::UICoinsAnimation& burst = SpawnBurst();
  // Fatal on purpose, since the loops below index the coins up to Flying, which is as high as 50.
  ASSERT_EQ(burst.coins.size(), static_cast<size_t>(game::EconomyTemplates::kBurstCoins));
  const glm::vec2 destination = target->ScreenPivot();
  burst.Animate(c.Amount, target);
  // Checked before any frame runs: Animate itself switches on the coins that will fly, although
  // their launches are spread over the frames that follow.
  EXPECT_EQ(ActiveCoins(burst), c.Flying);

  std::vector<float> closest(burst.coins.size(), std::numeric_limits<float>::max());
  // A value of -1 means not seen yet. Coins that are not meant to fly must still hold it at the
  // end.
  std::vector<float> launched(burst.coins.size(), -1.0f);
  // 1.4 s is 84 frames, and one more is added so that rounding cannot end the loop before the last
  // coin has shrunk away.
  const int lastCoinGone = static_cast<int>(std::ceil(1.4f / kFrame)) + 1;
  for (int frame = 1; frame <= lastCoinGone; ++frame) {
    runtime.RunFrames(1);
    for (size_t i = 0; i < burst.coins.size(); ++i) {
      // The coins arrive at different times, so the nearest approach over the whole run is kept
      // instead of the position at one chosen frame.
      closest[i] = std::min(closest[i], Distance(burst.coins[i]->ScreenPivot(), destination));
      if (launched[i] < 0.0f && Scale(*burst.coins[i]) > 0.0f) launched[i] = static_cast<float>(frame) * kFrame;
    }
  }
  for (int i = 0; i < c.Flying; ++i) EXPECT_LT(closest[static_cast<size_t>(i)], 1.0f) << "coin " << i << " arrives";
  if (c.Flying > 0) {
    // The launches spread over 0.4 s among the coins that fly, not among the coins asked for.
    const float last = 0.4f * static_cast<float>(c.Flying - 1) / static_cast<float>(c.Flying);
    // For 50 flying coins the last leaves at 0.4 * 49 / 50 = 0.392 s, and its scale is first seen
    // above zero a frame later. The case that asks for 71 tells the two spacings apart: dividing
    // by 71 would give 0.276 s, far outside the tolerance.
    EXPECT_NEAR(launched[static_cast<size_t>(c.Flying - 1)], last + kFrame, 1.01f * kFrame);
  }
  for (size_t i = static_cast<size_t>(c.Flying); i < launched.size(); ++i)
    EXPECT_LT(launched[i], 0.0f) << "coin " << i << " stays hidden";
  for (const auto& coin : burst.coins) EXPECT_EQ(Scale(*coin), 0.0f) << "all gone by 1.4 s";

  // Takes off the frames already run, so that this stops just short of 1.5 s and the two frames
  // after the check carry the burst over the limit. The return is timed for the burst as a whole,
  // so the cases with no flying coin wait just as long.
  runtime.RunFrames(static_cast<int>(1.5f / kFrame) - lastCoinGone - 1);
  EXPECT_EQ(BurstsOut(), 1) << "still out a frame before 1.5 s";
  runtime.RunFrames(2);
  EXPECT_EQ(BurstsOut(), 0);
  EXPECT_FALSE(burst.GetGameObject().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Amounts, BurstCountTest,
                         ::testing::Values(BurstCase{"TwentyNineCoinsFlyTwentyNine", 29, 29},
                                           BurstCase{"FiftyFlyEveryCoin", 50, 50},
                                           BurstCase{"FiftyOneFlyEveryCoinOnce", 51, 50},
                                           BurstCase{"SeventyOneFlyEveryCoinOnce", 71, 50},
                                           BurstCase{"NoneFlyNothing", 0, 0},
                                           BurstCase{"ANegativeAmountFliesNothing", -5, 0}),
                         [](const ::testing::TestParamInfo<BurstCase>& param) { return std::string(param.param.Name); });

TEST_F(EconomySceneTest, ThreeCoinsLeaveAThirdOfFourTenthsOfASecondApart) {
  LoadOpenBoard();
  game::UICoinsAnimation& burst = SpawnBurst();
  burst.Animate(3, target);
  std::vector<float> launched(3, -1.0f);
  // Thirty frames are 0.5 s, enough for the last launch at 0.4 * 2 / 3 = 0.267 s.
  for (int frame = 1; frame <= 30; ++frame) {
    runtime.RunFrames(1);
    for (size_t i = 0; i < launched.size(); ++i)
      if (launched[i] < 0.0f && Scale(*burst.coins[i]) > 0.0f) launched[i] = static_cast<float>(frame) * kFrame;
  }
  EXPECT_NEAR(launched[0], kFrame, 0.5f * kFrame) << "the first coin pops on the first frame";
  // 0.4 / 3 is 0.133 s, or 8 frames, so the launches are expected around frames 1, 9 and 17. The
  // tolerance of just over one frame allows for a launch falling on either side of a frame
  // boundary.
  EXPECT_NEAR(launched[1] - launched[0], 0.4f / 3.0f, 1.01f * kFrame);
  EXPECT_NEAR(launched[2] - launched[1], 0.4f / 3.0f, 1.01f * kFrame);
  EXPECT_EQ(ActiveCoins(burst), 3);
}

TEST_F(EconomySceneTest, ACoinPopsScattersWithinAHundredUnitsThenFliesAlongTheCoinCurve) {
  LoadOpenBoard();
  game::UICoinsAnimation& burst = SpawnBurst();
  const glm::vec2 centre = burst.GetGameObject().GetComponent<UiRect>()->ScreenPivot();
  const glm::vec2 destination = target->ScreenPivot();
  const UiRect& coin = *burst.coins[0];
  burst.Animate(1, target);
  runtime.RunFrames(9);  // 0.15 s: popped and scattered, waiting to fly
  EXPECT_FLOAT_EQ(Scale(coin), 0.7f);
  const glm::vec2 scattered = coin.ScreenPivot();
  // The scatter radius is in canvas units while ScreenPivot gives screen positions, so the limit
  // is multiplied by the canvas scale before the two are compared.
  const float unit = Hud().GetComponent<engine::Canvas>()->ScaleFactor();
  EXPECT_LE(Distance(scattered, centre), 100.0f * unit + 0.01f);

  const engine::AnimationCurve& curve = game::Const::Curves().coinsFlyCurve;
  // Half way through the 0.6 s flight, which starts 0.2 s in.
  runtime.RunFrames(30 - 9);
  // At frame 30 the time is 0.5 s, so x = (0.5 - 0.2) / 0.6 = 0.5, the middle of the flight.
  const float x = (30.0f * kFrame - 0.2f) / 0.6f;
  // Projects the way travelled onto the straight line from the scatter point to the target: 0 at
  // the start, 1 on arrival. That fraction can be compared directly with the curve's value at the
  // same x, wherever the coin happened to scatter.
  const float covered = glm::dot(coin.ScreenPivot() - scattered, destination - scattered) /
                        glm::dot(destination - scattered, destination - scattered);
  EXPECT_NEAR(covered, curve.Evaluate(x), 0.02f) << "the coin curve sets the pace, not the default ease";
  // Brings the run to frame 48, or 0.8 s, which is the 0.2 s before the flight plus its 0.6 s.
  runtime.RunFrames(18);  // 0.8 s: landed, starting to shrink
  EXPECT_LT(Distance(coin.ScreenPivot(), destination), 1.0f);
}

TEST_F(EconomySceneTest, AwardsInQuickSuccessionTakeFreshCopiesAndAReturnedCopyStartsClean) {
  LoadOpenBoard();
  game::UICoinsAnimation& first = SpawnBurst({300.0f, 600.0f});
  first.Animate(20, target);
  runtime.RunFor(0.5);
  game::UICoinsAnimation& second = SpawnBurst({700.0f, 800.0f});
  EXPECT_NE(&second, &first);
  second.Animate(20, target);
  EXPECT_EQ(BurstsOut(), 2);
  // The clock now stands at 1.6 s. The first burst, begun at 0, is past its 1.5 s, while the
  // second, begun at 0.5 s, is only 1.1 s old; the next 0.6 s take it to 1.7 s and back to the
  // pool.
  runtime.RunFor(1.1);
  EXPECT_EQ(BurstsOut(), 1) << "the first went back at 1.5 s, the second flies on";
  EXPECT_GT(ActiveCoins(second), 0);
  runtime.RunFor(0.6);
  EXPECT_EQ(BurstsOut(), 0);

  game::UICoinsAnimation& again = SpawnBurst();
  EXPECT_EQ(&again, &first) << "the earliest copy is lent again";
  EXPECT_EQ(ActiveCoins(again), 0);
  // Checks that nothing of the earlier flight is left on the reused copy. A coin that kept its
  // scale or its offset would show up at the old place before its launch.
  for (const auto& coin : again.coins) {
    EXPECT_EQ(Scale(*coin), 0.0f);
    EXPECT_EQ(coin->AnchoredPosition, glm::vec2(0.0f));
  }
}

TEST_F(EconomySceneTest, FiveBurstsInFlightAllocateNothingFromFrameToFrame) {
  LoadOpenBoard();
  for (int i = 0; i < 5; ++i) SpawnBurst().Animate(50, target);
  // Twenty frames are 0.33 s, so the last coins, which leave at 0.392 s, still launch inside the
  // counted stretch. Launching is therefore covered by the zero as well as flying.
  runtime.RunFrames(20);
  test::CountAllocations allocations;
  runtime.RunFrames(30);  // popping, scattering and flying, 250 coins in all
  EXPECT_EQ(allocations.Count(), 0u);
}

// [SECTION] the level completed dialog's payout burst, on a canvas of its own

struct PayoutCase {
  const char* Name;
  bool Fast;
  // Seconds between the pops of two neighbouring coins, where coin i pops at Stagger * i.
  float Stagger;
  // Seconds between neighbouring coins both when they fly off and when they begin to shrink.
  float FlyStagger;
  float FlyStart;  // for 50 coins
  // When coin 0 begins to shrink, in seconds from the call to Animate.
  float VanishStart;
};
void PrintTo(const PayoutCase& c, std::ostream* out) { *out << c.Name; }

class PayoutCanvasTest : public test::RuntimeTest {
 protected:
  // Needs only the templates and a canvas, not the game scene. The templates must be registered
  // before the burst is instantiated by name.
  PayoutCanvasTest() {
    game::EconomyTemplates::Register(runtime.GetTemplates());
    GameObject& canvas = game::UiBlocks::AddCanvas("DialogCanvas", 100);
    burst = engine::Instantiate(game::EconomyTemplates::kLevelCompleteCoins, &canvas.GetTransform())
                ->GetComponent<game::LevelCompleteCoinsAnimation>();
    target = RectOf(game::UiBlocks::AddPanel("Balance", canvas,
                                             game::UiPlacement::At({0.5f, 0.9f}, {80.0f, 80.0f}),
                                             engine::Color::Clear));
  }

  game::LevelCompleteCoinsAnimation* burst = nullptr;
  UiRect* target = nullptr;
};

class PayoutBurstTest : public PayoutCanvasTest, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(PayoutBurstTest, CoinsBurstOutFlyToTheBalanceOneAfterAnotherAndShrinkBeforeTheyLand) {
  const PayoutCase& c = GetParam();
  const glm::vec2 centre = burst->GetGameObject().GetComponent<UiRect>()->ScreenPivot();
  const glm::vec2 destination = target->ScreenPivot();
  const size_t n = burst->coins.size();
  // The flight and shrink times in the cases hold for 50 coins, so any other count would make the
  // expectations below meaningless.
  ASSERT_EQ(n, 50u);
  burst->Animate(target, 50, 400.0f, c.Fast);

  struct Track {
    // The first time each stage is seen, with -1 for not yet. Each is written once and then kept.
    float Popped = -1.0f, Flying = -1.0f, Shrinking = -1.0f, Gone = -1.0f;
    float Farthest = 0.0f, Closest = std::numeric_limits<float>::max();
    glm::vec2 Last{0.0f};
  };
  std::vector<Track> tracks(n);
  // Seeded with the positions before the first frame, so that the first comparison does not take
  // the distance from the origin for movement.
  for (size_t i = 0; i < n; ++i) tracks[i].Last = burst->coins[i]->ScreenPivot();
  for (int frame = 1; frame <= 200; ++frame) {
    runtime.RunFrames(1);
    const float t = static_cast<float>(frame) * kFrame;
    for (size_t i = 0; i < n; ++i) {
      const UiRect& coin = *burst->coins[i];
      Track& track = tracks[i];
      const glm::vec2 at = coin.ScreenPivot();
      const float scale = Scale(coin);
      if (track.Popped < 0.0f && scale > 0.0f) track.Popped = t;
      // After its burst (0.2 s), a coin next moves when it flies off.
      const bool burstDone = track.Popped >= 0.0f && t > track.Popped + 0.2f + kFrame;
      // Last still holds the previous frame's position here, so any step shows as movement.
      // Waiting for the burst to end keeps its own movement from being taken for the flight.
      if (burstDone && track.Flying < 0.0f && Distance(at, track.Last) > 0.01f) track.Flying = t;
      // Comes after the flight test, so the first step towards the balance is already left out and
      // only the burst counts towards the radius.
      if (track.Flying < 0.0f) track.Farthest = std::max(track.Farthest, Distance(at, centre));
      // While a coin pops, its scale passes through values below 0.7 on the way up. Only after the
      // 0.1 s pop and a spare frame does a smaller scale mean shrinking.
      const bool popDone = track.Popped >= 0.0f && t > track.Popped + 0.1f + kFrame;
      if (popDone && track.Shrinking < 0.0f && scale < 0.7f) track.Shrinking = t;
      // Scale is also zero before the pop, so a coin counts as gone only once it has been seen
      // popped.
      if (track.Gone < 0.0f && track.Popped >= 0.0f && scale == 0.0f) track.Gone = t;
      track.Closest = std::min(track.Closest, Distance(at, destination));
      track.Last = at;
    }
  }
  const float tolerance = 1.01f * kFrame;
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE("coin " + std::to_string(i));
    const float index = static_cast<float>(i);
    const Track& track = tracks[i];
    // One extra frame is allowed here because a stage is noticed only on the first frame where its
    // effect can be seen. In the fast variant coin 10 is due to pop at 0.07 s, fly at 0.57 s,
    // shrink from 0.82 s and be gone at 1.02 s.
    EXPECT_NEAR(track.Popped, c.Stagger * index, tolerance + kFrame);
    EXPECT_LE(track.Farthest, 400.0f + 0.01f) << "within the burst's radius";
    EXPECT_NEAR(track.Flying, c.FlyStart + c.FlyStagger * index, tolerance + kFrame);
    EXPECT_NEAR(track.Shrinking, c.VanishStart + c.FlyStagger * index, tolerance + kFrame);
    EXPECT_NEAR(track.Gone, c.VanishStart + c.FlyStagger * index + 0.2f, tolerance);
    EXPECT_LT(track.Closest, 1.0f) << "it reaches the balance";
  }
}

// The slow variant doubles each of the fast one's times. Its last coin is gone at 1.40 + 49 *
// 0.024 + 0.2 = 2.78 s, inside the 200 frames (3.33 s) that the test watches.
INSTANTIATE_TEST_SUITE_P(Variants, PayoutBurstTest,
                         ::testing::Values(PayoutCase{"FastAsTheDialogPlaysIt", true, 0.007f, 0.012f, 0.45f, 0.70f},
                                           PayoutCase{"Slow", false, 0.014f, 0.024f, 0.90f, 1.40f}),
                         [](const ::testing::TestParamInfo<PayoutCase>& param) { return std::string(param.param.Name); });

struct PayoutCountCase {
  const char* Name;
  int32_t Amount;
  // How many coins must pop exactly once; the remaining ones must not pop at all.
  int Shown;
};

TEST_F(PayoutCanvasTest, AnAmountBeyondTheCoinsAnimatesEachCoinOnceAndNoneShowsNothing) {
  for (const PayoutCountCase& c : {PayoutCountCase{"EightyAnimateAllFiftyOnce", 80, 50},
                                   PayoutCountCase{"FiftyAnimateAllFifty", 50, 50},
                                   PayoutCountCase{"FortyNineLeaveTheLastHidden", 49, 49},
                                   PayoutCountCase{"NoneShowNothing", 0, 0}}) {
    SCOPED_TRACE(c.Name);
    std::vector<int> pops(burst->coins.size(), 0);
    // Starting from zero assumes that the coins of the case before have all gone. For 50 coins the
    // fast variant ends at about 1.49 s, and each case runs 120 frames, or 2 s.
    std::vector<float> previous(burst->coins.size(), 0.0f);
    burst->Animate(target, c.Amount, 400.0f, true);
    for (int frame = 0; frame < 120; ++frame) {
      runtime.RunFrames(1);
      for (size_t i = 0; i < burst->coins.size(); ++i) {
        const float scale = Scale(*burst->coins[i]);
        // A pop is a rise from exactly zero, so a coin that were started again after vanishing
        // would be counted twice.
        if (previous[i] == 0.0f && scale > 0.0f) ++pops[i];
        previous[i] = scale;
      }
    }
    EXPECT_EQ(std::count(pops.begin(), pops.end(), 1), c.Shown);
    // Together the two counts cover all the coins, so none is left over that popped more than
    // once.
    EXPECT_EQ(std::count(pops.begin(), pops.end(), 0), static_cast<long>(pops.size()) - c.Shown);
  }
}

// [SECTION] the general reward animator, on a canvas of its own

class RewardAnimatorTest : public test::RuntimeTest {
 protected:
  RewardAnimatorTest() {
    game::EconomyTemplates::Register(runtime.GetTemplates());
    canvas = &game::UiBlocks::AddCanvas("RewardCanvas", 10);
    idle = &game::UiBlocks::AddPanel("Idle", *canvas, game::UiPlacement::Fill(), engine::Color::Clear).GetTransform();
    origin = AddRect("Origin", {0.3f, 0.3f});
    destination = AddRect("Destination", {0.8f, 0.85f});
    animator = &engine::NewObject("RewardAnimator", &canvas->GetTransform())
                    .AddComponent<game::OldGenericRewardAnimator>();
    // The animator makes its items from these template names, so they are set before the first
    // animation asks for one.
    animator->references.BaseItem = game::EconomyTemplates::kRewardIcon;
    animator->references.BaseText = game::EconomyTemplates::kRewardText;
    // The layer that holds items while they are not in use; landed icons are expected back under
    // it.
    animator->references.DefaultLayer = idle;
  }

  UiRect* AddRect(const char* name, glm::vec2 anchor) {
    GameObject& object = engine::NewObject(name, &canvas->GetTransform());
    return &object.AddComponent<UiRect>(anchor, glm::vec2(40.0f));
  }

  // Passes the test's fixed arguments and records the time of each callback, which lets the tests
  // check when a callback came as well as how often.
  void Animate(int32_t qty, int32_t steps, bool useText, bool useCurrency, float delay = 0.0f,
               std::shared_ptr<const engine::Texture> icon = nullptr) {
    animator->AnimateCurrency(
        qty, steps, *origin, *destination, {90.0f, 90.0f}, useText, useCurrency, [this] { ticks.push_back(Now()); },
        [this] { finals.push_back(Now()); }, delay, nullptr, 100.0f, std::move(icon));
  }
  // Seconds since the animation started: frames run since then.
  float Now() const { return static_cast<float>(engine::Time::FrameCount() - startFrame) * kFrame; }
  // Call this before Animate. Otherwise Now() counts from an earlier start, and the recorded times
  // are off by the frames in between.
  void Start() { startFrame = engine::Time::FrameCount(); }
  // The true argument brings in inactive objects too. Idle items are switched off, so without them
  // a reused item could not be told from a newly made one.
  static size_t ItemsMade() { return engine::FindObjectsOfType<game::ImageAnimationItem>(true).size(); }
  static size_t TextsMade() { return engine::FindObjectsOfType<game::TextAnimatedItem>(true).size(); }

  GameObject* canvas = nullptr;
  engine::Transform* idle = nullptr;
  UiRect* origin = nullptr;
  UiRect* destination = nullptr;
  game::OldGenericRewardAnimator* animator = nullptr;
  int64_t startFrame = 0;
  std::vector<float> ticks;
  std::vector<float> finals;
};

TEST_F(RewardAnimatorTest, NoStepsOrNoAmountOnlyRaisesTheFinalCallback) {
  struct Case {
    const char* Name;
    int32_t Qty;
    int32_t Steps;
    size_t Finals;  // at once
    size_t Items;
  };
  // The case that animates comes last because the icon it makes stays in existence after Clear(),
  // and an ItemsMade() of zero in a later case would then fail.
  for (const Case& c : {Case{"NoSteps", 10, 0, 1, 0}, Case{"NoAmount", 0, 5, 1, 0}, Case{"OneStepAnimates", 10, 1, 0, 1}}) {
    SCOPED_TRACE(c.Name);
    finals.clear();
    Start();
    Animate(c.Qty, c.Steps, true, true);
    EXPECT_EQ(finals.size(), c.Finals);
    EXPECT_EQ(ItemsMade(), c.Items);
    EXPECT_EQ(animator->MovingItems().size(), c.Items);
    animator->Clear();
  }
  EXPECT_TRUE(ticks.empty());
}

TEST_F(RewardAnimatorTest, IconsScatterThenLandOneAfterAnotherOnEverShorterFlights) {
  constexpr float kDelay = 0.2f;
  Start();
  Animate(500, 32, false, true, kDelay);
  // A copy of the list, since the animator drops each icon from its own list as it lands and the
  // test follows all 32 to the end.
  const std::vector<engine::Ref<game::ImageAnimationItem>> icons = animator->MovingItems();
  ASSERT_EQ(icons.size(), 32u);
  const glm::vec2 from = origin->ScreenPivot();
  const glm::vec2 to = destination->ScreenPivot();
  std::vector<float> landed(icons.size(), -1.0f);
  for (int frame = 1; frame <= 150; ++frame) {
    runtime.RunFrames(1);
    // Just before the first icon leaves: it lands 1.0 s after the delay with a flight of 0.7 s, so
    // it sets off at 0.3 s. A later check would meet icons already under way to the destination.
    if (frame == static_cast<int>((kDelay + 0.3f) / kFrame)) {
      for (const auto& icon : icons) EXPECT_LE(Distance(icon->Tr->ScreenPivot(), from), 100.0f + 0.01f);
    }
    // Landing is recognised by the icon being switched off, and only the first such frame is kept.
    for (size_t i = 0; i < icons.size(); ++i)
      if (landed[i] < 0.0f && !icons[i]->GetGameObject().ActiveSelf()) landed[i] = Now();
  }
  // Icon i leaves the sum over k < i of max(0, 0.1 - 0.005 k) after the scatter and flies
  // max(0.1, 0.7 - 0.02 i): the gaps close up at icon 20, the flights stop shortening at 30.
  struct Landing {
    size_t Icon;
    // Seconds after the delay: 0.3 for the scatter, then the wait, then the flight. Icon 1 gives
    // 0.3 + 0.1 + 0.68 = 1.08, and icon 20 gives 0.3 + 1.05 + 0.3 = 1.65.
    float At;
  };
  for (const Landing& l : {Landing{0, 1.0f}, Landing{1, 1.08f}, Landing{19, 1.665f}, Landing{20, 1.65f},
                           Landing{21, 1.63f}, Landing{29, 1.47f}, Landing{30, 1.45f}, Landing{31, 1.45f}}) {
    SCOPED_TRACE("icon " + std::to_string(l.Icon));
    EXPECT_NEAR(landed[l.Icon], kDelay + l.At, 1.01f * kFrame);
  }
  for (const auto& icon : icons) EXPECT_LT(Distance(icon->Tr->ScreenPivot(), to), 0.5f);
  // Icons do not land in the order of their index, since later ones fly faster: icon 31 lands at
  // 1.45 s, before icon 16 at 1.68 s. The ticks come in order of time, so the landings are sorted
  // before being matched with them.
  std::vector<float> sortedLandings = landed;
  std::sort(sortedLandings.begin(), sortedLandings.end());
  ASSERT_EQ(ticks.size(), icons.size()) << "one tick as each icon lands";
  for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], sortedLandings[i], 1.01f * kFrame);
  ASSERT_EQ(finals.size(), 1u);
  EXPECT_NEAR(finals[0], kDelay + 1.68f, 1.01f * kFrame) << "when the slowest (icons 16 and 17) have landed";
  EXPECT_TRUE(animator->MovingItems().empty());
  EXPECT_EQ(animator->ReadyItemCount(), 32u);
  for (const auto& icon : icons) EXPECT_EQ(icon->GetTransform().Parent(), idle);
}

TEST_F(RewardAnimatorTest, TheTextReadsPlusTheAmountRisesFromAboveTheOriginAndFades) {
  Start();
  Animate(25, 3, true, true);
  ASSERT_EQ(animator->MovingTexts().size(), 1u);
  // The reference stays usable after the animation because a finished text is kept for reuse and
  // not destroyed.
  const game::TextAnimatedItem& text = *animator->MovingTexts()[0];
  EXPECT_EQ(text.Text->Text, "+ 25");
  const glm::vec2 start = text.Tr->ScreenPivot();
  EXPECT_NEAR(start.y - origin->ScreenPivot().y, 100.0f, 0.01f);
  runtime.RunFrames(29);
  EXPECT_FALSE(text.GetGameObject().ActiveSelf()) << "hidden until 0.5 s";
  runtime.RunFrames(2);
  EXPECT_TRUE(text.GetGameObject().ActiveSelf());
  EXPECT_GT(text.Text->Color.a, 0.95f);
  runtime.RunFrames(60);  // ~1.5 s: risen all the way
  EXPECT_NEAR(text.Tr->ScreenPivot().y - start.y, 200.0f, 0.01f);
  EXPECT_GT(text.Text->Color.a, 0.0f);
  // Takes the time to about 2.7 s, past the end of the fade at 2.5 s. The last of the three icons
  // lands much earlier, at 0.3 + 0.195 + 0.66 = 1.155 s, so the final callback can only have
  // waited for the text.
  runtime.RunFor(1.2);
  ASSERT_EQ(finals.size(), 1u);
  EXPECT_NEAR(finals[0], 2.5f, 1.01f * kFrame) << "the fade, not the icons, ends it";
  EXPECT_EQ(text.Text->Color.a, 0.0f);
  EXPECT_EQ(ticks.size(), 3u);
  EXPECT_EQ(animator->ReadyTextCount(), 1u);
}

TEST_F(RewardAnimatorTest, AnAnimationWithNothingToFlyStillLastsASecond) {
  Start();
  Animate(25, 3, false, false);
  // Stops one frame short of a second, then goes one frame beyond it, so the final callback is
  // pinned to that moment without depending on rounding at exactly 1 s.
  runtime.RunFrames(59);
  EXPECT_TRUE(finals.empty());
  runtime.RunFrames(2);
  EXPECT_EQ(finals.size(), 1u);
  EXPECT_EQ(ItemsMade(), 0u);
}

TEST_F(RewardAnimatorTest, ItemsAreReusedAndClearingOrDisablingEndsEverythingAtOnce) {
  Start();
  Animate(40, 4, true, true);
  // At 0.6 s the icons are in flight but none has landed, as the first is due at 1.0 s. Any tick
  // seen after Clear() would therefore come from the clearing itself.
  runtime.RunFor(0.6);
  animator->Clear();
  EXPECT_EQ(finals.size(), 1u) << "completed at once";
  EXPECT_TRUE(ticks.empty()) << "no icon had landed, and none ticks for being cleared";
  EXPECT_TRUE(animator->MovingItems().empty());
  EXPECT_TRUE(animator->MovingTexts().empty());
  EXPECT_EQ(animator->PlayingCount(), 0u);
  EXPECT_EQ(animator->ReadyItemCount(), 4u);
  for (auto* item : engine::FindObjectsOfType<game::ImageAnimationItem>(true))
    EXPECT_FALSE(item->GetGameObject().ActiveSelf());
  // Runs well past the time when the cancelled animation would have ended, so a callback left
  // behind would show up as a second entry.
  runtime.RunFor(2.0);
  EXPECT_EQ(finals.size(), 1u) << "and never again";

  // Six more icons: the four idle ones first, then two new copies; the text is reused.
  const auto gem = engine::Texture::FromPixels(1, 1, {255, 0, 255, 255});
  Animate(60, 6, true, true, 0.0f, gem);
  EXPECT_EQ(ItemsMade(), 6u);
  EXPECT_EQ(TextsMade(), 1u);
  for (const auto& icon : animator->MovingItems()) EXPECT_EQ(icon->Img->Sprite, gem);
  runtime.RunFrames(5);
  // Switching off the canvas disables the animator beneath it, and the final callback is expected
  // within this call, with no frame run. The canvas is switched on again before the next
  // animation.
  canvas->SetActive(false);
  EXPECT_EQ(finals.size(), 2u) << "switched off, the animator clears itself";
  canvas->SetActive(true);

  Animate(10, 6, false, true);
  // The six icons reused here last wore the gem, so their sprite has to be set back when no icon
  // is passed.
  for (const auto& icon : animator->MovingItems())
    EXPECT_EQ(icon->Img->Sprite, icon->DefaultSprite) << "no icon named: the item's own coin, not the last one";
  EXPECT_EQ(ItemsMade(), 6u);
}

TEST_F(RewardAnimatorTest, OneAnimatorForTheGameKeptAcrossSceneLoads) {
  EXPECT_EQ(game::OldGenericRewardAnimator::Instance(), animator);
  GameObject& another = engine::NewObject("Another");
  another.AddComponent<game::OldGenericRewardAnimator>();
  // The duplicate is looked for only after a frame has run, and the first animator must remain the
  // registered one.
  runtime.RunFrames(1);
  EXPECT_EQ(engine::FindObjectsOfType<game::OldGenericRewardAnimator>(true).size(), 1u) << "the second removed itself";
  EXPECT_EQ(game::OldGenericRewardAnimator::Instance(), animator);

  runtime.GetScenes().Register("Empty", [] {});
  ASSERT_TRUE(runtime.GetScenes().LoadSceneNow("Empty", runtime.GetWorld()));
  // Fatal if the count is wrong, because the following checks compare against the animator
  // pointer, which is of use only if that object survived the load.
  ASSERT_EQ(engine::FindObjectsOfType<game::OldGenericRewardAnimator>(true).size(), 1u);
  EXPECT_EQ(game::OldGenericRewardAnimator::Instance(), animator) << "its canvas went along with it";

  // Clears the registration while the object itself lives on, so that Instance() has to search the
  // scene for it.
  game::OldGenericRewardAnimator::SetInstance(nullptr);
  EXPECT_EQ(game::OldGenericRewardAnimator::Instance(), animator) << "found in the scene when none is registered";
}

TEST_F(RewardAnimatorTest, TheRootCanvasIsTheTopmostAboveOrTheElementItself) {
  GameObject& inner = game::UiBlocks::AddCanvas("Inner", 0);
  // Nests one canvas inside the other, below the origin element. The nearest canvas above the leaf
  // is then the inner one, and a search that stopped at the first match would return the wrong
  // transform.
  inner.GetTransform().SetParent(&origin->GetTransform(), false);
  GameObject& leaf = engine::NewObject("Leaf", &inner.GetTransform());
  EXPECT_EQ(&game::OldGenericRewardAnimator::FindRootCanvasTransform(leaf.GetTransform()), &canvas->GetTransform());
  GameObject& loose = engine::NewObject("Loose");
  EXPECT_EQ(&game::OldGenericRewardAnimator::FindRootCanvasTransform(loose.GetTransform()), &loose.GetTransform());
}

}  // namespace
