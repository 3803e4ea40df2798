// The turn in the real game scene: cubes sending their units row by row, the units marching and
// paying at the far end, the count of living units, the turn-end gate and its holds, what a
// cube that goes mid-launch leaves in the log, the splash sound's throttle, the units' kinds,
// and a whole turn of 500 units that allocates nothing once the pools are warm.

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/layer_mask.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/services/recorded_call.h"
#include "engine/render/particle_system.h"
#include "engine/services/local_haptics.h"
#include "engine/services/services.h"
#include "game/enemies/splat.h"
#include "game/hud/object_scaler.h"
#include "game/persistence/storage.h"
#include "game/units/input_mgr.h"
#include "game/units/lane_end_trigger.h"
#include "game/util/const.h"
#include "support/allocation_counter.h"
#include "tests/game/turn_fixture.h"

namespace {

using game::GMgr;
using test::TurnTest;
using game::InputMgr;
using game::Unit;
using game::UnitsMgr;

const std::vector<std::string> kTwoLanes(10, "..");
const std::vector<std::string> kOneLane(10, ".");

// [SECTION] counting the units and ending the turn

TEST_F(TurnTest, MergeCubesOfTwoAndThreeSendFiveUnitsAndTheTurnEndsAQuarterSecondAfterTheLast) {
  LoadBoard(kTwoLanes);
  SetMergeValues({2, 3});
  WatchTurnEnds();
  StartTurn();
  const float lastGone = RunUntilLastUnitGone(6.0);
  ASSERT_GT(lastGone, 0.0f);
  EXPECT_EQ(peakUnits, 5);
  EXPECT_EQ(GMgr::MoneyEarnedThisRound(), 5) << "every unit crossed the empty board and paid its coin";

  // On each side of the hold's end: still held a frame before it runs out, over a frame after.
  runtime.RunFor(0.25 - 1.5 * kFrame);
  EXPECT_TRUE(turnEndTimes.empty());
  runtime.RunFor(3.0 * kFrame);
  ASSERT_EQ(turnEndTimes.size(), 1u);
  EXPECT_NEAR(turnEndTimes[0] - lastGone, 0.25f, 1.5f * kFrame);
  runtime.RunFor(1.0);
  EXPECT_EQ(turnEndTimes.size(), 1u) << "one turn, one end";
}

// Stands in for a rocket cube broken by the last unit: its hold comes in the frame the last
// unit goes, beside the units' own 0.25 s.
struct RocketHold final : engine::Component {
  bool armed = false;
  void LateUpdate() override {
    if (UnitsMgr::ExistingUnits > 0) armed = true;
    if (!armed || UnitsMgr::ExistingUnits != 0) return;
    armed = false;
    InputMgr::AddInputBlockingEvent(1.0f);
  }
};

TEST_F(TurnTest, AOneSecondHoldAddedAsTheLastUnitGoesEndsTheTurnASecondLater) {
  LoadBoard(kOneLane);
  SetMergeValues({3});
  engine::NewObject("Rocket").AddComponent<RocketHold>();
  WatchTurnEnds();
  StartTurn();
  const float lastGone = RunUntilLastUnitGone(6.0);
  ASSERT_GT(lastGone, 0.0f);
  runtime.RunFor(1.0 - 1.5 * kFrame);
  EXPECT_TRUE(turnEndTimes.empty()) << "the quarter second of the units is long over, the rocket's second is not";
  runtime.RunFor(3.0 * kFrame);
  ASSERT_EQ(turnEndTimes.size(), 1u);
  EXPECT_NEAR(turnEndTimes[0] - lastGone, 1.0f, 1.5f * kFrame);
}

TEST_F(TurnTest, ATurnWhoseLowerRowsAreGoneBeforeAHigherRowLaunchesFinishesTwice) {
  // The merge cube's unit is out of play (a box in its way) before row 9 launches at 1.8 s.
  LoadBoard({".", ".", ".", ".", ".", ".", ".", ".", "B", "."}, 5, 1);
  const game::PlayerCube& high = PlaceCube(0, 9, 1);
  ASSERT_EQ(high.Value, 1);
  WatchTurnEnds();
  StartTurn();
  runtime.RunFor(4.0);
  EXPECT_EQ(turnEndTimes.size(), 2u);
}

TEST_F(TurnTest, ACubeGoneWhileLaunchingLogsOneLineForEveryUnitItStillOwed) {
  LoadBoard(kOneLane);
  game::PlayerCube& cube = PlaceCube(0, 1, 6);
  StartTurn();
  // The merge cube's one unit, and two of the six.
  ASSERT_TRUE(runtime.RunUntil([] { return UnitsMgr::ExistingUnits == 3; }, 2.0));
  cube.DestroyCube(false);
  runtime.RunFor(0.5);
  EXPECT_EQ(ErrorLines(), std::vector<std::string>(4, "PlayerCube is null, cant set unit waypoint, aborting"));
  EXPECT_EQ(UnitsMgr::ExistingUnits, 3) << "no unit of the missing four was sent";
}

// A hold that ran out in the middle of the turn has already unlocked the gate: the turn ends on
// the first frame after its last unit, without waiting out the units' own quarter second.
TEST_F(TurnTest, AHoldThatRanOutBeforeTheLastUnitWentLetsTheTurnEndAtOnce) {
  LoadBoard(kOneLane);
  WatchTurnEnds();
  StartTurn();
  runtime.RunFrames(1);
  InputMgr::AddInputBlockingEvent(0.25f);  // a bomb going off early in the turn
  const float lastGone = RunUntilLastUnitGone(6.0);
  ASSERT_GT(lastGone, 0.0f);
  runtime.RunFrames(2);
  ASSERT_EQ(turnEndTimes.size(), 1u);
  EXPECT_LE(turnEndTimes[0] - lastGone, 1.5f * kFrame);
}

TEST_F(TurnTest, EveryPlacementResetsTheCountAndTheDebugArmySendsItsCountFromEveryCube) {
  LoadBoard(kTwoLanes);
  UnitsMgr::ExistingUnits = 7;
  GMgr::PlayerDoneEvent.Invoke();
  EXPECT_EQ(UnitsMgr::ExistingUnits, 0) << "a placement starts the count afresh";
  // The placement merged nothing, so its turn started at once: the two merge cubes of 1.
  RunUntilLastUnitGone(6.0);
  EXPECT_EQ(peakUnits, 2);

  SetMergeValues({1, 2});
  peakUnits = 0;
  // The debug army is a turn without a placement: it starts by itself.
  GMgr::Instance()->UnitsMgr->DebugSendArmy(4);
  RunUntilLastUnitGone(6.0);
  EXPECT_EQ(peakUnits, 8) << "four from each cube, whatever its value";
}

TEST_F(TurnTest, EachUnitLeavingSwellsItsCubeOnceAtATimeAndBuzzesTheUnitChannel) {
  LoadBoard(kOneLane);
  SetMergeValues({6});
  const game::PlayerCube& cube = *game::LevelLoader::Instance()->MergeCubes[0]->PlayerCube;
  const engine::Transform& body = *cube.ScalingWrapper;
  ASSERT_EQ(&cube.punchScaler->GetTransform(), &body);
  haptics->Calls().Clear();
  StartTurn();
  float largest = 1.0f;
  for (int frame = 0; frame < 30; ++frame) {
    runtime.RunFrames(1);
    largest = std::max(largest, body.LocalScale().x);
    EXPECT_LE(body.LocalScale().x, 1.15f + 1e-4f);
  }
  EXPECT_GT(largest, 1.1f);
  EXPECT_EQ(body.LocalScale(), glm::vec3(1.0f)) << "back to size once the last unit is out";
  const engine::RecordedCall* buzz = haptics->Calls().Last("PlayTransient");
  ASSERT_NE(buzz, nullptr);
  EXPECT_EQ(buzz->Args, (std::vector<std::string>{engine::CallArg(0.25f), engine::CallArg(0.25f)}));

  RunUntilLastUnitGone(4.0);
  buzz = haptics->Calls().Last("PlayTransient");
  EXPECT_EQ(buzz->Args, (std::vector<std::string>{engine::CallArg(0.8f), engine::CallArg(0.8f)}))
      << "a coin at the far end buzzes harder";
}

TEST_F(TurnTest, AFullRageMeterSendsEveryCubesUnitsAgainGoldenSoonAfter) {
  LoadBoard(kTwoLanes);
  SetMergeValues({2, 2});
  GMgr::Instance()->IncreaseRageMeter(GMgr::kRageMeterFull);
  runtime.RunFor(GMgr::kDoubleAttackDelay - 2.0f * kFrame);
  EXPECT_TRUE(UnitsOut().empty());
  runtime.RunFor(0.2);
  const std::vector<Unit*> out = UnitsOut();
  ASSERT_EQ(out.size(), 4u);
  for (const Unit* unit : out) EXPECT_TRUE(unit->IsGoldenUnit);
}

TEST_F(TurnTest, AUnitLeavesPlayOnlyOnce) {
  LoadBoard(kOneLane);
  Unit& unit = *game::GamePool::Instance()->Spawn(game::PoolNames::Unit)->GetComponent<Unit>();
  unit.Initialize({0.0f, 0.0f, 2.0f}, false);
  UnitsMgr::ExistingUnits = 2;
  unit.DestroyUnit();
  unit.DestroyUnit();
  EXPECT_EQ(UnitsMgr::ExistingUnits, 1) << "two things touched in one step count it off once";
  EXPECT_EQ(Pool().CopiesOut(game::PoolNames::Unit), 0);
}

TEST_F(TurnTest, UnitsAreKinematicTriggerBallsOnTheirOwnLayerThatNeverTouchEachOther) {
  LoadBoard(kOneLane);
  const engine::GameObject& unit = *Pool().Copies(game::PoolNames::Unit).front().gob;
  const int layer = engine::LayerMask::NameToLayer(Unit::kLayerName);
  EXPECT_EQ(unit.Layer(), layer);
  ASSERT_NE(unit.GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_TRUE(unit.GetComponent<engine::Rigidbody>()->IsKinematic());
  ASSERT_NE(unit.GetComponent<engine::SphereCollider>(), nullptr);
  EXPECT_TRUE(unit.GetComponent<engine::SphereCollider>()->IsTrigger());
  EXPECT_FALSE(runtime.GetPhysics().GetLayerCollision(layer, layer));
  EXPECT_TRUE(runtime.GetPhysics().GetLayerCollision(layer, engine::LayerMask::NameToLayer("Default")));
}

// [SECTION] rows and lanes

TEST_F(TurnTest, RowsLaunchFromRowZeroUpwardAFifthOfASecondApart) {
  LoadBoard(kOneLane);
  PlaceCube(0, 1, 1);
  PlaceCube(0, 8, 1);
  PlaceCube(0, 9, 1);
  StartTurn();
  std::vector<float> launchTimeOfRow(10, -1.0f);
  for (int frame = 0; frame < 150; ++frame) {
    runtime.RunFrames(1);
    for (const Unit* unit : UnitsOut()) {
      const int row = static_cast<int>(std::lround(unit->StartPos.z / 2.0f));
      if (launchTimeOfRow[static_cast<size_t>(row)] < 0.0f)
        launchTimeOfRow[static_cast<size_t>(row)] = engine::Time::GameTime() - turnStartedAt;
    }
  }
  // The row's moment is crossed on the frame that reaches it; the first frame already counts.
  for (const int row : {0, 1, 8, 9})
    EXPECT_NEAR(launchTimeOfRow[static_cast<size_t>(row)], 0.2f * static_cast<float>(row), 1.5f * kFrame) << row;
  EXPECT_LT(launchTimeOfRow[2], 0.0f) << "an empty row sends nothing";
}

// Cases print as their names in test listings and failures, not as raw bytes.
template <class Case>
  requires requires(const Case& c) { c.Name; }
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.Name;
}

struct LaneEndCase {
  const char* Name;
  bool WithTrigger;
  float TriggerZ;
  float LeftAtLeast;
  float LeftBelow;
};

class LaneEndTest : public TurnTest, public ::testing::WithParamInterface<LaneEndCase> {};

TEST_P(LaneEndTest, AUnitPaysOneCoinWhereItsLaneEnds) {
  const LaneEndCase& c = GetParam();
  LoadBoard(kOneLane);
  if (c.WithTrigger) {
    engine::GameObject& end = engine::NewObject("LaneEnd");
    end.GetTransform().SetPosition({0.0f, 0.5f, c.TriggerZ});
    auto& volume = end.AddComponent<engine::BoxCollider>();
    volume.SetTrigger(true);
    volume.SetSize({4.0f, 1.0f, 0.5f});
    end.AddComponent<game::LaneEndTrigger>();
  }
  StartTurn();
  // Where the unit stood after the last frame it was out.
  float lastZ = 0.0f;
  for (int frame = 0; frame < 240; ++frame) {
    runtime.RunFrames(1);
    const std::vector<Unit*> out = UnitsOut();
    if (out.empty()) break;
    lastZ = out.front()->GetTransform().Position().z;
  }
  EXPECT_GE(lastZ, c.LeftAtLeast);
  EXPECT_LT(lastZ, c.LeftBelow);
  EXPECT_EQ(GMgr::MoneyEarnedThisRound(), 1);
  EXPECT_EQ(Pool().CopiesOut(game::PoolNames::CoinPopup), 1) << "the coin rises where the unit left";
}

INSTANTIATE_TEST_SUITE_P(LaneEnds, LaneEndTest,
                         ::testing::Values(LaneEndCase{"FarEndOfATenRowBoard", false, 0.0f, 20.0f, 20.2f},
                                           LaneEndCase{"TriggerBeforeTheFarEnd", true, 12.0f, 11.4f, 11.8f}),
                         [](const auto& param) { return std::string(param.param.Name); });

// [SECTION] kinds

struct KindCase {
  const char* Name;
  int LevelTotal;
  bool DoubleAttack;
  bool Golden;
  bool Pink;
  int SplatColor;
};

class UnitKindTest : public TurnTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(UnitKindTest, TheAttackAndTheLevelDecideTheUnitsLookAndSplat) {
  const KindCase& c = GetParam();
  game::Storage::LevelTotal.Set(c.LevelTotal);
  LoadBoard(kOneLane);
  ASSERT_EQ(GMgr::BonusLevelLoaded, c.LevelTotal == 4);
  if (c.DoubleAttack) {
    game::SlotMgr::Instance()->StartSpawningFromDoubleAttack();
  } else {
    StartTurn();
  }
  runtime.RunFrames(1);
  const std::vector<Unit*> out = UnitsOut();
  ASSERT_EQ(out.size(), 1u);
  Unit& unit = *out.front();
  EXPECT_EQ(unit.IsGoldenUnit, c.Golden);
  EXPECT_EQ(unit.IsPinkUnit, c.Pink);
  const game::constants::Materials& materials = game::Const::Materials();
  const auto& expected = c.Golden ? materials.GoldenMat : c.Pink ? materials.BonusLevelMat : materials.PlayerUnit;
  ASSERT_NE(expected, nullptr);
  EXPECT_EQ(unit.Renderer->GetMaterial(), expected) << "one shared material per kind, so the kind draws in one batch";

  unit.SpawnSplat();
  ASSERT_EQ(Pool().CopiesOut(game::PoolNames::Splat), 1);
  const game::PoolObject& splatCopy = Pool().Copies(game::PoolNames::Splat).front();
  const auto* particles = splatCopy.gob->GetComponent<engine::ParticleSystem>();
  const game::constants::Colors& colors = game::Const::Colors();
  const engine::Color expectedColor[] = {colors.BlueSplashColor, colors.GoldSplashColor, colors.PinkSplashColor};
  EXPECT_EQ(particles->StartColor, expectedColor[c.SplatColor]);
  EXPECT_TRUE(particles->IsPlaying());
  const glm::vec3 behind = unit.GetTransform().Position() - glm::vec3(0.0f, 0.0f, Unit::kSplatBehind);
  EXPECT_LT(glm::distance(splatCopy.gob->GetTransform().Position(), behind), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(UnitKinds, UnitKindTest,
                         ::testing::Values(KindCase{"NormalLevel", 0, false, false, false, 0},
                                           KindCase{"NormalLevelSecondAttack", 0, true, true, false, 1},
                                           KindCase{"BonusLevel", 4, false, false, true, 2},
                                           KindCase{"BonusLevelSecondAttackStaysGolden", 4, true, true, false, 1}),
                         [](const auto& param) { return std::string(param.param.Name); });

// [SECTION] the splash sound

struct SplashCase {
  const char* Name;
  int Units;
  int FramesApart;  // between the first unit leaving and the last
  size_t Sounds;
};

class SplashTest : public TurnTest, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(SplashTest, AtMostOneSplashSoundPlaysInATenthOfASecond) {
  const SplashCase& c = GetParam();
  LoadBoard(kOneLane);
  game::GamePool& pool = *game::GamePool::Instance();
  std::vector<Unit*> units;
  for (int i = 0; i < c.Units; ++i) {
    Unit* unit = pool.Spawn(game::PoolNames::Unit)->GetComponent<Unit>();
    unit->Initialize({0.0f, 0.0f, 1.0f}, false);
    units.push_back(unit);
  }
  UnitsMgr::ExistingUnits = c.Units + 1;  // the turn is not over with these
  runtime.RunFor(1.0);
  const size_t before = audio->Plays(kSplash);
  // Spread over the frames: the first and the last leave FramesApart frames from each other.
  for (int frame = 0; frame <= c.FramesApart; ++frame) {
    for (size_t i = 0; i < units.size(); ++i)
      if (static_cast<int>(i) * c.FramesApart / std::max(c.Units - 1, 1) == frame) units[i]->DestroyUnit();
    runtime.RunFrames(1);
  }
  EXPECT_EQ(audio->Plays(kSplash) - before, c.Sounds);
  EXPECT_EQ(UnitsMgr::ExistingUnits, 1);
}

INSTANTIATE_TEST_SUITE_P(SplashThrottle, SplashTest,
                         ::testing::Values(SplashCase{"FiftyUnitsInATenthOfASecond", 50, 5, 1},
                                           SplashCase{"TwoUnitsJustUnderATenthApart", 2, 5, 1},
                                           SplashCase{"TwoUnitsJustOverATenthApart", 2, 7, 2}),
                         [](const auto& param) { return std::string(param.param.Name); });

// [SECTION] pools and allocations

TEST_F(TurnTest, AWarmTurnOfFiveHundredUnitsAllocatesNothingAndNoPooledCopyIsEverDestroyed) {
  // Haptics that keep no record, as on a device; the recording ones write a line per call.
  engine::Services::Install<engine::LocalHaptics>();
  LoadBoard(std::vector<std::string>(10, "....."));
  SetMergeValues({100, 100, 100, 100, 100});
  game::SlotMgr& board = *game::SlotMgr::Instance();
  const InputMgr& gate = *InputMgr::Instance();

  std::vector<engine::Ref<engine::GameObject>> copies;
  const auto remember = [&] {
    copies.clear();
    for (const char* name : {game::PoolNames::Unit, game::PoolNames::CoinPopup, game::PoolNames::Splat})
      for (const game::PoolObject& copy : Pool().Copies(name)) copies.push_back(copy.gob);
  };
  // Made before counting: building the condition is not part of the turn.
  const std::function<bool()> turnOver = [&] {
    return UnitsMgr::ExistingUnits == 0 && !gate.UnitsRunning && !gate.InputUnlocked() &&
           GMgr::Instance()->UnitsMgr->LaunchesRunning() == 0;
  };

  // The turn is started through StartSpawning, what TurnStartedEvent runs, so that the count
  // is of the turn itself: raising a notification still copies its handler list today.
  const auto playTurn = [&] {
    board.StartSpawning();
    runtime.RunFrames(5);
    return runtime.RunUntil(turnOver, 10.0);
  };
  ASSERT_TRUE(playTurn()) << "warm-up turn";
  EXPECT_EQ(GMgr::MoneyEarnedThisRound(), 500);
  remember();
  const size_t copiesAfterWarmUp = copies.size();

  test::CountAllocations allocations;
  ASSERT_TRUE(playTurn());
  EXPECT_EQ(allocations.Count(), 0u);
  EXPECT_EQ(GMgr::MoneyEarnedThisRound(), 1000);

  remember();
  EXPECT_EQ(copies.size(), copiesAfterWarmUp) << "the warm pools did not grow";
  // A new level clears the board's objects, never the pools' copies.
  GMgr::Instance()->LoadLevel();
  runtime.RunFor(1.0);
  for (const auto& copy : copies) EXPECT_TRUE(copy) << "a pooled copy was destroyed";
}

// Seven lanes of merge cubes of 20 and a row of placed cubes of 4: a busy turn of the middle
// game, played on the copies the pools made when the scene opened.
TEST_F(TurnTest, ABusyTurnOnASevenWideBoardNeedsNoMoreCopiesThanThePoolsPreload) {
  LoadBoard(std::vector<std::string>(10, "......."));
  SetMergeValues({20, 20, 20, 20, 20, 20, 20});
  for (int x = 0; x < 7; ++x) PlaceCube(x, 1, 4);
  std::vector<size_t> preloaded;
  const std::vector<const char*> names{game::PoolNames::Unit, game::PoolNames::CoinPopup, game::PoolNames::Splat};
  for (const char* name : names) preloaded.push_back(Pool().Copies(name).size());
  StartTurn();
  ASSERT_GT(RunUntilLastUnitGone(8.0), 0.0f);
  EXPECT_EQ(peakUnits, 168);
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(Pool().Copies(names[i]).size(), preloaded[i]) << names[i];
}

}  // namespace
