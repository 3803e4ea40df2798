// The game manager: the difficulty rules of a won or lost level, ending a level once, the end
// dialog after the last unit, the rage meter and its double attack in game time, bonus
// levels, the level loading routine, revive, restart and its two questions, the debug key,
// the connectivity freeze and the publisher SDK's start.

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/backend/null/null_platform.h"
#include "engine/input/input.h"
#include "engine/runtime/scene_api.h"
#include "engine/runtime/time.h"
#include "engine/runtime/tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_group.h"
#include "game/board/slot.h"
#include "game/board/slot_mgr.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/level_completed_dialog.h"
#include "game/dialogs/message_dialog.h"
#include "game/dialogs/new_feature_dialog.h"
#include "game/hud/ui_mgr.h"
#include "game/persistence/storage.h"
#include "game/startup/loading.h"
#include "game/util/game_settings.h"
#include "game/util/math_utils.h"
#include "tests/game/game_services_fixture.h"

namespace {

using engine::GameObject;
using engine::NewObject;
using engine::Time;
using game::GMgr;
using game::Storage;

// Stands in for the board: records the game time of every double attack asked of it.
class RecordingSlotMgr final : public game::SlotMgr {
 public:
  std::vector<float> DoubleAttacks;
  void StartSpawningFromDoubleAttack() override { DoubleAttacks.push_back(Time::GameTime()); }
};

class GameFlowTest : public test::GameServicesTest {
 protected:
  GMgr& MakeManager() { return NewObject("GameManager").AddComponent<GMgr>(); }

  // The curtain as the game scene has it: a group on the curtain's own object.
  game::Loading& MakeCurtain() {
    GameObject& curtain = NewObject("LoadingCurtain");
    curtain.AddComponent<engine::Canvas>();
    auto& group = curtain.AddComponent<engine::UiGroup>(0.0f);
    auto& loading = curtain.AddComponent<game::Loading>();
    loading.canvasGroup = &group;
    return loading;
  }

  void MakeDialogManager() {
    GameObject& canvas = NewObject("DialogCanvas");
    canvas.AddComponent<game::DialogMgr>().currentCanvas = &canvas.AddComponent<engine::Canvas>();
  }

  void Press(engine::KeyCode key) {
    runtime.GetInput().InjectKey(key, true);
    runtime.RunFrames(1);
    runtime.GetInput().InjectKey(key, false);
    runtime.RunFrames(1);
  }

  long FramesRendered() { return dynamic_cast<engine::NullPlatform&>(runtime.GetPlatform()).FramesRendered(); }

  std::vector<std::string> ArgsOfLast(const char* call) {
    const engine::RecordedCall* last = sdk->Calls().Last(call);
    return last ? last->Args : std::vector<std::string>{};
  }
};

// [SECTION] difficulty

struct DifficultyCase {
  int LevelTotal;     // stored before the level ends
  float Before;       // DifficultyLevel before
  bool Won;
  bool Bonus;         // the bonus-level lowering applies
  float After;        // DifficultyLevel after
};

// The case's name in test lists: "Won_Level14_Difficulty10", "Won_Level40_Difficulty13.5".
void PrintTo(const DifficultyCase& c, std::ostream* out) {
  *out << fmt::format("{}_Level{}_Difficulty{}", c.Won ? "Won" : "Lost", c.LevelTotal, c.Before);
}

class DifficultyRuleTest : public GameFlowTest, public ::testing::WithParamInterface<DifficultyCase> {};

TEST_P(DifficultyRuleTest, EndingALevelMovesTheStoredDifficulty) {
  const DifficultyCase c = GetParam();
  Storage::LevelTotal.Set(c.LevelTotal);
  Storage::DifficultyLevel.Set(c.Before);
  GMgr& manager = MakeManager();

  manager.EndLevel(c.Won);
  // A lost level is settled by the end dialog when the player takes the coins.
  if (!c.Won) manager.OnLevelFailedFromDialog();

  EXPECT_NEAR(Storage::DifficultyLevel.Get(), c.After, 1e-4f);
  EXPECT_EQ(Storage::LevelTotal.Get(), c.Won ? c.LevelTotal + 1 : c.LevelTotal) << "a lost level is played again";
  EXPECT_EQ(log.Count("Completed bonus level, lowering difficulty"), c.Bonus ? 1u : 0u);
  EXPECT_EQ(log.Count("New difficulty "), 1u);
  EXPECT_TRUE(log.Contains("New difficulty " + game::MathUtils::FormatFloat(Storage::DifficultyLevel.Get())));
  // Analytics name the level as it was stored when the report went out.
  EXPECT_EQ(ArgsOfLast("ReportGameFinished"),
            (std::vector<std::string>{c.Won ? "true" : "false", "0", std::to_string(c.LevelTotal)}));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, DifficultyRuleTest,
    ::testing::Values(
        // n = 15 after the win: +3.6 below 14, +2.6 from 14; level 14 is itself a bonus level.
        DifficultyCase{14, 10.0f, true, true, 10.0f + 3.6f - 8.0f},
        DifficultyCase{14, 14.0f, true, true, 14.0f + 2.6f - 8.0f},
        // n = 14: +2 whatever the difficulty.
        DifficultyCase{13, 3.0f, true, false, 5.0f}, DifficultyCase{13, 20.0f, true, false, 22.0f},
        // Bonus won at n = 5: 3 + 2 - 8 clamps to 0. At n = 45: 22 + 3 = 25 > 20, so -12.
        DifficultyCase{4, 3.0f, true, true, 0.0f}, DifficultyCase{44, 22.0f, true, true, 13.0f},
        // Never above 25 after a win.
        DifficultyCase{50, 24.0f, true, false, 25.0f},
        // A failure at level 20 takes 14 and keeps 0 or more.
        DifficultyCase{20, 4.0f, false, false, 0.0f},
        // Ours: the first win; n = 40 with d < 14 (+4) on a bonus level; n = 41 just past it;
        // a bonus raised above 20 by its own step; failures either side of level 15.
        DifficultyCase{0, 0.0f, true, false, 2.0f}, DifficultyCase{39, 13.0f, true, true, 9.0f},
        DifficultyCase{40, 13.5f, true, false, 17.5f}, DifficultyCase{24, 19.0f, true, true, 19.0f + 2.6f - 12.0f},
        DifficultyCase{3, 12.0f, false, false, 2.0f}, DifficultyCase{14, 10.0f, false, false, 0.0f},
        DifficultyCase{15, 20.0f, false, false, 6.0f}));

// [SECTION] ending a level

TEST_F(GameFlowTest, ALevelEndsOnce) {
  Storage::LevelTotal.Set(6);
  GMgr& manager = MakeManager();
  int ended = 0;
  GMgr::OnLevelEnded.Add(nullptr, "test", [&] { ++ended; });

  manager.EndLevel(true);
  // A full board found after an enemy already reached row 0.
  manager.EndLevel(false);

  EXPECT_TRUE(manager.LevelEnded);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Storage::LevelTotal.Get(), 7);
  EXPECT_EQ(sdk->Calls().Count("ReportGameFinished"), 1u);
  EXPECT_EQ(ArgsOfLast("ReportGameFinished")[0], "true");
  EXPECT_EQ(sdk->Calls().Count("ShowInterstitial"), 1u) << "one dialog, one advert";
}

TEST_F(GameFlowTest, WithUnitsStillMarchingTheDialogWaitsForTheTurnToFinish) {
  Storage::LevelTotal.Set(5);
  RegisterDialog<game::LevelCompletedDialog>();
  MakeDialogManager();
  GMgr& manager = MakeManager();
  GMgr::SetMoneyEarnedThisRound(37);
  // The cube offer subscribed long before the level ended.
  size_t advertsWhenTheOfferRan = 99;
  GMgr::TurnFinishedEvent.Add(nullptr, "offer",
                              [&] { advertsWhenTheOfferRan = sdk->Calls().Count("ShowInterstitial"); });
  game::UnitsMgr::ExistingUnits = 30;

  manager.EndLevel(true);
  EXPECT_TRUE(manager.LevelEnded) << "set at once";
  EXPECT_EQ(sdk->Calls().Count("ShowInterstitial"), 0u);
  EXPECT_EQ(engine::FindObjectOfType<game::LevelCompletedDialog>(true), nullptr);

  game::UnitsMgr::ExistingUnits = 0;
  GMgr::TurnFinishedEvent.Invoke();
  EXPECT_EQ(advertsWhenTheOfferRan, 0u) << "the next cube is offered before the dialog";
  EXPECT_EQ(sdk->Calls().Count("ShowInterstitial"), 1u);
  auto* dialog = engine::FindObjectOfType<game::LevelCompletedDialog>();
  ASSERT_NE(dialog, nullptr) << "made and shown";
  EXPECT_TRUE(dialog->levelCompleted);
  EXPECT_EQ(dialog->currencyEarnedThisRun, 37);

  GMgr::TurnFinishedEvent.Invoke();
  EXPECT_EQ(sdk->Calls().Count("ShowInterstitial"), 1u) << "the dialog unsubscribed itself";
  EXPECT_EQ(engine::FindObjectsOfType<game::LevelCompletedDialog>().size(), 1u);
}

// A restart (or a load) while the ended level's units still march leaves that level's dialog
// behind: neither the next turn's end nor a later ending of the reloaded level opens it.
TEST_F(GameFlowTest, AnEndDialogWaitingForItsTurnStaysWithItsLevel) {
  struct Case {
    const char* Name;
    void (GMgr::*Leave)();  // how the ended level is left while its units march
    double Seconds;         // until the turn finishes: behind the curtain, or in the reloaded level
    bool EndsAgain;         // the reloaded level ends too, with its own units marching
    size_t Dialogs;         // opened when the turn finishes
  };
  RegisterDialog<game::LevelCompletedDialog>();
  MakeDialogManager();
  const Case cases[] = {
      {"restart, the turn finishing behind the curtain", &GMgr::RestartLevel, 0.1, false, 0},
      {"restart, the turn finishing in the reloaded level", &GMgr::RestartLevel, 1.0, false, 0},
      {"load", &GMgr::LoadLevel, 1.0, false, 0},
      {"restart, then the reloaded level ends too", &GMgr::RestartLevel, 1.0, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    sdk->Calls().Clear();
    Storage::LevelTotal.Set(5);
    GMgr& manager = MakeManager();
    runtime.RunFor(1.0);  // past the first load
    game::UnitsMgr::ExistingUnits = 30;
    manager.EndLevel(true);
    (manager.*c.Leave)();
    runtime.RunFor(c.Seconds);
    if (c.EndsAgain) manager.EndLevel(false);

    game::UnitsMgr::ExistingUnits = 0;
    GMgr::TurnFinishedEvent.Invoke();
    runtime.RunFor(1.0);
    EXPECT_EQ(manager.LevelEnded, c.EndsAgain) << "reloaded, and ended again only where it ends again";
    const std::vector<game::LevelCompletedDialog*> dialogs = engine::FindObjectsOfType<game::LevelCompletedDialog>();
    EXPECT_EQ(dialogs.size(), c.Dialogs);
    for (const game::LevelCompletedDialog* dialog : dialogs)
      EXPECT_FALSE(dialog->levelCompleted) << "the reloaded level's own (lost) ending";
    EXPECT_EQ(sdk->Calls().Count("ShowInterstitial"), 0u) << "no advert of the won level's dialog";

    for (game::LevelCompletedDialog* dialog : dialogs) engine::Destroy(dialog->GetGameObject());
    engine::Destroy(manager.GetGameObject());
    runtime.RunFrames(1);
  }
}

TEST_F(GameFlowTest, TheAdvertBeforeTheEndDialogComesOnlyAfterAWonLevelPastTheThird) {
  struct Case {
    int LevelTotal;
    bool Won;
    bool Advert;
  };
  for (const Case c : {Case{1, true, false}, Case{2, true, true}, Case{8, false, false}}) {
    SCOPED_TRACE(c.LevelTotal);
    sdk->Calls().Clear();
    Storage::LevelTotal.Set(c.LevelTotal);
    GMgr& manager = MakeManager();
    manager.EndLevel(c.Won);
    EXPECT_EQ(sdk->Calls().Count("ShowInterstitial"), c.Advert ? 1u : 0u);
    engine::Destroy(manager.GetGameObject());
    runtime.RunFrames(1);
  }
}

// [SECTION] rage meter

TEST_F(GameFlowTest, AFullRageMeterFiresOnceAndStartsAgainFromZero) {
  struct Case {
    float Start;
    float Added;
    bool Fires;
    float After;
    const char* Label;
  };
  // A placement (+2) that reaches exactly 100; a three-row merge (+45) whose overflow is dropped;
  // a meter just short of full.
  for (const Case c : {Case{98.0f, 2.0f, true, 0.0f, "Rage 0%"}, Case{90.0f, 45.0f, true, 0.0f, "Rage 0%"},
                       Case{50.0f, 49.5f, false, 99.5f, "Rage 99.5%"}}) {
    SCOPED_TRACE(c.Start + c.Added);
    auto& board = NewObject("SlotMgr").AddComponent<RecordingSlotMgr>();
    auto& hud = NewObject("UIMgr").AddComponent<game::UIMgr>();
    hud.RageMeterText = &AddLabel(hud.GetGameObject(), "RageMeterText");
    GMgr& manager = MakeManager();
    manager.RageMeter = c.Start;

    manager.IncreaseRageMeter(c.Added);
    EXPECT_FLOAT_EQ(manager.RageMeter, c.After);
    EXPECT_EQ(hud.RageMeterText->Text, c.Label) << "redrawn after the reset";
    runtime.RunFor(2.0);
    EXPECT_EQ(board.DoubleAttacks.size(), c.Fires ? 1u : 0u);

    for (GameObject* object : {&board.GetGameObject(), &hud.GetGameObject(), &manager.GetGameObject()})
      engine::Destroy(*object);
    runtime.RunFrames(1);
  }
}

TEST_F(GameFlowTest, TheDoubleAttackFollowsInGameTimeAndNeverWhileTheGameIsFrozen) {
  auto& board = NewObject("SlotMgr").AddComponent<RecordingSlotMgr>();
  GMgr& manager = MakeManager();
  runtime.RunFrames(1);

  const float filledAt = Time::GameTime();
  manager.IncreaseRageMeter(100.0f);
  runtime.RunFor(0.6);
  EXPECT_TRUE(board.DoubleAttacks.empty()) << "not before 0.65 s";
  runtime.RunFor(0.1);
  ASSERT_EQ(board.DoubleAttacks.size(), 1u);
  EXPECT_NEAR(board.DoubleAttacks[0] - filledAt, GMgr::kDoubleAttackDelay, 1.0 / 60 + 1e-4);

  // A lost connection freezes game time: the second attack waits as long as the freeze lasts.
  Time::SetTimeScale(0.0f);
  runtime.RunFrames(1);
  manager.IncreaseRageMeter(100.0f);
  runtime.RunFor(5.0);
  EXPECT_EQ(board.DoubleAttacks.size(), 1u);
  Time::SetTimeScale(1.0f);
  runtime.RunFor(0.6);
  EXPECT_EQ(board.DoubleAttacks.size(), 1u);
  runtime.RunFor(0.1);
  EXPECT_EQ(board.DoubleAttacks.size(), 2u);
}

// [SECTION] bonus levels and coins

TEST_F(GameFlowTest, EveryFifthLevelIsABonusLevel) {
  const bool expected[] = {false, false, false, false, true, false, false, false, false, true,
                           false, false, false, false, true, false};
  for (int level = 0; level < 16; ++level) {
    Storage::LevelTotal.Set(level);
    EXPECT_EQ(GMgr::IsBonusLevel(), expected[level]) << "LevelTotal " << level;
  }
}

TEST_F(GameFlowTest, MoneyEarnedThisRoundIsStoredAsWrittenAndAnnounced) {
  EXPECT_EQ(GMgr::MoneyEarnedThisRound(), 0) << "no manager, no coins";
  MakeManager();
  std::vector<int64_t> seen;
  GMgr::MoneyEarnedChangedEvent.Add(nullptr, "test", [&] { seen.push_back(GMgr::MoneyEarnedThisRound()); });
  GMgr::SetMoneyEarnedThisRound(12);
  GMgr::SetMoneyEarnedThisRound(-3);
  EXPECT_EQ(seen, (std::vector<int64_t>{12, -3})) << "every write, unclamped, read back by the listener";
}

// [SECTION] loading a level

TEST_F(GameFlowTest, TheLoadingRoutineLoadsTheBoardThenLetsTheLevelPrepareAFrameEndLater) {
  struct Moment {
    int64_t Frame;
    long Rendered;
    float Time;
    bool LevelEnded;
  };
  std::vector<std::pair<std::string, Moment>> moments;
  game::Loading& curtain = MakeCurtain();
  NewObject("LevelLoader").AddComponent<game::LevelLoader>();
  GMgr& manager = MakeManager();
  manager.LevelText = &AddLabel(manager.GetGameObject(), "LevelText");
  manager.LevelEnded = true;  // as the end of the previous level left it
  auto note = [&](const char* what) {
    moments.push_back({what, {Time::FrameCount(), FramesRendered(), Time::GameTime(), manager.LevelEnded}});
  };
  GMgr::OnLevelLoaded.Add(nullptr, "test", [&] { note("OnLevelLoaded"); });
  GMgr::AfterLevelLoad.Add(nullptr, "test", [&] { note("AfterLevelLoad"); });

  runtime.RunFrames(1);  // the scene's first frame starts the load
  const float startedAt = Time::GameTime();
  EXPECT_EQ(manager.LevelText->Text, "Level 1");
  EXPECT_TRUE(curtain.GetGameObject().ActiveSelf());
  EXPECT_TRUE(curtain.canvasGroup->BlocksRaycasts) << "the curtain is coming down";

  ASSERT_TRUE(runtime.RunUntil([&] { return moments.size() == 2; }, 1.0));
  ASSERT_EQ(moments[0].first, "OnLevelLoaded");
  ASSERT_EQ(moments[1].first, "AfterLevelLoad");
  const Moment& loaded = moments[0].second;
  const Moment& after = moments[1].second;
  EXPECT_GE(loaded.Time - startedAt, GMgr::kLoadingCurtainSeconds - 1e-4f);
  EXPECT_LT(loaded.Time - startedAt, GMgr::kLoadingCurtainSeconds + 1.0f / 60);
  EXPECT_EQ(after.Frame, loaded.Frame);
  EXPECT_EQ(after.Rendered, loaded.Rendered + 1) << "once the frame with the new board has been drawn";
  EXPECT_TRUE(loaded.LevelEnded);
  EXPECT_TRUE(after.LevelEnded) << "cleared only at the end of the routine";
  EXPECT_FALSE(manager.LevelEnded);
  EXPECT_EQ(sdk->Calls().Count("ReportGameInteractable"), 1u);
  EXPECT_EQ(sdk->Calls().Count("ShowCrossPromotion"), 0u) << "not on the first level";

  runtime.RunFor(0.2);
  EXPECT_FALSE(curtain.GetGameObject().ActiveSelf()) << "lifted";

  // The next level: a bonus one, behind the menu, with the cross-promotion.
  Storage::LevelTotal.Set(4);
  manager.LoadLevel();
  EXPECT_EQ(manager.LevelText->Text, "BONUS");
  runtime.RunFor(0.5);
  EXPECT_TRUE(GMgr::BonusLevelLoaded);
  EXPECT_EQ(sdk->Calls().Count("ReportGameInteractable"), 1u) << "once per run";
  EXPECT_EQ(sdk->Calls().Count("ShowCrossPromotion"), 1u);
}

// The title names the level the loader plays, counted from 1, at both ends of the stored
// range; a stored number below 0 is played, titled and kept as level 0.
TEST_F(GameFlowTest, TheTitleNamesTheLevelThatIsPlayed) {
  struct Case {
    const char* Name;
    int32_t Stored;
    const char* Title;
    int32_t Played;  // and stored afterwards
  };
  const Case cases[] = {
      {"first level", 0, "Level 1", 0},
      {"fourth level", 3, "Level 4", 3},
      {"bonus level", 4, "BONUS", 4},
      {"just below 0, which the bonus rule would take for a bonus level", -1, "Level 1", 0},
      {"far below 0", -5, "Level 1", 0},
      {"lowest stored number", std::numeric_limits<int32_t>::min(), "Level 1", 0},
      {"highest stored number", std::numeric_limits<int32_t>::max(), "Level 2147483648",
       std::numeric_limits<int32_t>::max()},
  };
  // Authored level n is n + 3 columns wide, so the board tells which level was loaded.
  auto levels = std::make_shared<game::LevelsData>();
  std::vector<game::Level> authored(5);
  for (size_t n = 0; n < authored.size(); ++n) {
    authored[n].SetLayout(std::vector<std::string>(3, std::string(n + 3, '.')));
    authored[n].PlayerAllowedHeight = 2;
  }
  levels->LoadLevels(authored);
  NewObject("LevelLoader").AddComponent<game::LevelLoader>().LevelsData = levels;
  GMgr& manager = MakeManager();
  manager.LevelText = &AddLabel(manager.GetGameObject(), "LevelText");
  runtime.RunFor(0.5);  // past the scene's first load

  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    log.Clear();
    Storage::LevelTotal.Set(c.Stored);
    manager.LoadLevel();
    EXPECT_EQ(manager.LevelText->Text, c.Title);
    runtime.RunFor(0.5);
    EXPECT_EQ(Storage::LevelTotal.Get(), c.Played);
    const std::shared_ptr<const game::Level> played = levels->GetLevel(c.Played);
    EXPECT_EQ(game::LevelLoader::CurrentLevel.Width, played->Width);
    EXPECT_EQ(game::LevelLoader::CurrentLevel.Grid, played->Grid);
    EXPECT_EQ(log.Count("below 0"), c.Stored < 0 ? 1u : 0u) << "said once, by the game manager";
  }
}

TEST_F(GameFlowTest, ANewFeatureIsPresentedOnceAndOnlyWhenItsCardCouldBeMade) {
  Storage::LevelTotal.Set(2);  // the bomb cube's level
  RegisterDialog<game::NewFeatureDialog>([](GameObject& root, game::NewFeatureDialog& card) {
    card.Title = &AddLabel(root, "Title");
  });
  NewObject("LevelLoader").AddComponent<game::LevelLoader>();
  GMgr& manager = MakeManager();
  runtime.RunFor(0.5);
  EXPECT_FALSE(game::NewFeatureDialog::IsCurrentLevelFeatureAlreadyShown())
      << "a scene without a dialog manager shows no card, so the feature waits for a later load";
  EXPECT_EQ(sdk->Calls().Count("ShowCrossPromotion"), 0u);

  MakeDialogManager();
  manager.LoadLevel();
  runtime.RunFor(0.5);
  auto* card = engine::FindObjectOfType<game::NewFeatureDialog>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->Title->Text, "Bomb Cube");
  EXPECT_TRUE(game::NewFeatureDialog::IsCurrentLevelFeatureAlreadyShown());
  EXPECT_EQ(sdk->Calls().Count("ShowCrossPromotion"), 0u);

  manager.LoadLevel();  // the level lost and played again
  runtime.RunFor(0.5);
  EXPECT_EQ(engine::FindObjectsOfType<game::NewFeatureDialog>().size(), 1u) << "no second card";
  EXPECT_EQ(sdk->Calls().Count("ShowCrossPromotion"), 1u);
}

// [SECTION] revive and restart

TEST_F(GameFlowTest, ReviveClearsOnlyThePlayerAreaAndPaysForEveryCube) {
  NewObject("GameSettings").AddComponent<game::GameSettings>();
  auto& board = NewObject("SlotMgr").AddComponent<game::SlotMgr>();
  GMgr& manager = MakeManager();
  runtime.RunFrames(1);  // past the first frame's level load, which resets the counters
  game::LevelLoader::CurrentLevel.PlayerAllowedHeight = 5;
  std::vector<engine::Ref<game::EnemyCube>> cubes;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 3; ++x) {
      auto& slot = NewObject("Slot").AddComponent<game::Slot>();
      slot.X = x;
      slot.Y = y;
      board.Slots.push_back(&slot);
      // Enemies on rows 1 and 4 (inside the player area), 5 and 7 (above it).
      if (x != 1 || (y != 1 && y != 4 && y != 5 && y != 7)) continue;
      auto& cube = NewObject("EnemyCube").AddComponent<game::EnemyCube>();
      cube.ConnectedSlot = &slot;
      slot.OccupyingEnemyCube = &cube;
      cubes.push_back(&cube);
    }
  }
  manager.EndLevel(false);
  GMgr::SetMoneyEarnedThisRound(10);

  manager.Revive();
  runtime.RunFrames(1);
  EXPECT_FALSE(manager.LevelEnded);
  EXPECT_FALSE(cubes[0]) << "row 1";
  EXPECT_FALSE(cubes[1]) << "row 4";
  EXPECT_TRUE(cubes[2]) << "row 5 is the enemies' own";
  EXPECT_TRUE(cubes[3]);
  EXPECT_EQ(manager.CubesBrokenThisRound, 2);
  EXPECT_EQ(GMgr::MoneyEarnedThisRound(), 12);
  ASSERT_EQ(haptics->Calls().Count("PlayTransient"), 1u);
  EXPECT_EQ(haptics->Calls().Last("PlayTransient")->Args, (std::vector<std::string>{"1", "1"}));
}

TEST_F(GameFlowTest, RestartShowsTheCurtainAtOnceAndReloadsTheLevelBehindIt) {
  game::Loading& curtain = MakeCurtain();
  NewObject("LevelLoader").AddComponent<game::LevelLoader>();
  GMgr& manager = MakeManager();
  runtime.RunFor(1.0);  // the first load is over, the curtain lifted
  ASSERT_FALSE(curtain.GetGameObject().ActiveSelf());
  std::vector<float> loads;
  GMgr::OnLevelLoaded.Add(nullptr, "test", [&] { loads.push_back(Time::GameTime()); });
  manager.CubesBrokenThisRound = 5;

  const float restartAt = Time::GameTime();
  manager.RestartLevel();
  runtime.RunFrames(1);
  EXPECT_TRUE(curtain.GetGameObject().ActiveSelf());
  EXPECT_EQ(manager.CubesBrokenThisRound, 5) << "the level itself reloads only at 0.3 s";
  runtime.RunFor(0.35);
  EXPECT_EQ(manager.CubesBrokenThisRound, 0);
  ASSERT_TRUE(runtime.RunUntil([&] { return !loads.empty(); }, 1.0));
  EXPECT_NEAR(loads[0] - restartAt, 2 * GMgr::kLoadingCurtainSeconds, 2.0 / 60 + 1e-4);
}

TEST_F(GameFlowTest, TheRestartAndExitQuestionsRestartOnYesAndOnlyCloseOnNo) {
  struct Case {
    void (GMgr::*Ask)();
    const char* Title;
    const char* Message;
    bool Yes;
    int LevelTotal;
    bool Advert;
  };
  RegisterDialog<game::MessageDialog>([](GameObject& root, game::MessageDialog& dialog) {
    dialog.title = &AddLabel(root, "Title");
    dialog.message = &AddLabel(root, "Message");
  });
  MakeDialogManager();
  MakeCurtain();
  GMgr& manager = MakeManager();
  runtime.RunFor(1.0);
  const Case cases[] = {
      {&GMgr::RestartGameClicked, "Restart", "Do you want to restart the game?", true, 3, true},
      {&GMgr::RestartGameClicked, "Restart", "Do you want to restart the game?", true, 2, false},
      {&GMgr::ExitClicked, "Exit", "Do you want to exit to menu?", true, 7, true},
      {&GMgr::RestartGameClicked, "Restart", "Do you want to restart the game?", false, 7, false},
      {&GMgr::ExitClicked, "Exit", "Do you want to exit to menu?", false, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Title) + (c.Yes ? " yes" : " no"));
    Storage::LevelTotal.Set(c.LevelTotal);
    sdk->Calls().Clear();
    manager.CubesBrokenThisRound = 5;

    (manager.*c.Ask)();
    auto* dialog = engine::FindObjectOfType<game::MessageDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title->Text, c.Title);
    EXPECT_EQ(dialog->message->Text, c.Message);
    const engine::Ref<GameObject> shown = &dialog->GetGameObject();
    c.Yes ? dialog->YesClicked() : dialog->NoClicked();
    runtime.RunFor(0.5);

    EXPECT_FALSE(shown) << "the answer closes the question";
    EXPECT_EQ(sdk->Calls().Count("ShowInterstitial"), c.Advert ? 1u : 0u);
    EXPECT_EQ(manager.CubesBrokenThisRound, c.Yes ? 0 : 5) << "restarted only on yes";
    runtime.RunFor(0.5);
  }
}

// [SECTION] developer tools

TEST_F(GameFlowTest, TheDebugCoinAwardHoldsAtTheEndsOfTheBalance) {
  constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
  constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();
  struct Case {
    const char* Name;
    int64_t Balance;
    int64_t Amount;
    int64_t After;
  };
  const Case cases[] = {
      {"an award", 100, 250, 350},
      {"a fine", 100, -250, -150},
      {"up to the top", kMost - 5, 5, kMost},
      {"past the top", kMost - 5, 6, kMost},
      {"down to the bottom", kLeast + 5, -5, kLeast},
      {"past the bottom", kLeast + 5, -6, kLeast},
  };
  GMgr& manager = MakeManager();
  int announced = 0;
  Storage::OnCurrencyMainChanged.Add(nullptr, "test", [&] { ++announced; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Storage::SetCurrencyMain(c.Balance);
    announced = 0;
    manager.DebugAddMoney(c.Amount);
    EXPECT_EQ(Storage::CurrencyMain(), c.After);
    EXPECT_EQ(announced, 1);
  }
  Storage::OnCurrencyMainChanged.Remove(nullptr, "test");
}

// [SECTION] debug key, connectivity, SDK start

TEST_F(GameFlowTest, TheTKeyTogglesGameAndTweensBetweenNormalAndFiveTimesSpeed) {
  MakeManager();
  runtime.RunFrames(1);
  struct Case {
    float Before;
    float After;
  };
  // Within 0.01 of 1 counts as normal speed; anything else (a frozen game too) goes back to 1.
  for (const Case c : {Case{1.0f, 5.0f}, Case{5.0f, 1.0f}, Case{1.005f, 5.0f}, Case{0.0f, 1.0f}, Case{2.0f, 1.0f}}) {
    SCOPED_TRACE(c.Before);
    Time::SetTimeScale(c.Before);
    runtime.RunFrames(1);
    Press(engine::KeyCode::T);
    EXPECT_FLOAT_EQ(Time::TimeScale(), c.After);
    EXPECT_FLOAT_EQ(engine::Tweens::Manager().TimeScale(), c.After);
  }
  Time::SetTimeScale(1.0f);
  Press(engine::KeyCode::R);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << "other keys do nothing";
}

TEST_F(GameFlowTest, ALostConnectionFreezesTheGameUntilItComesBack) {
  MakeManager();
  sdk->LoseConnection();
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  sdk->RegainConnection();
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(GameFlowTest, TheSdkCountsAsStartedWhenItFinishesOrWhenItHadFinishedBefore) {
  GMgr& early = MakeManager();
  GMgr::GameStarted.Invoke();
  EXPECT_FALSE(early.QuilloInitialized());
  EXPECT_EQ(sdk->Calls().Count("ReportGameStarted"), 0u) << "nothing is reported before the SDK is up";
  sdk->FinishInitialization();
  EXPECT_TRUE(early.QuilloInitialized());
  EXPECT_EQ(sdk->Calls().Count("ShowBanner"), 1u);
  Storage::LevelTotal.Set(3);
  GMgr::GameStarted.Invoke();
  EXPECT_EQ(ArgsOfLast("ReportGameStarted"), std::vector<std::string>{"3"});
  engine::Destroy(early.GetGameObject());
  runtime.RunFrames(1);

  // The usual case: the loading scene waited for the SDK, which raises its notification once.
  GMgr& late = MakeManager();
  EXPECT_TRUE(late.QuilloInitialized());
  EXPECT_EQ(sdk->Calls().Count("ShowBanner"), 2u);
  GMgr::GameStarted.Invoke();
  EXPECT_EQ(sdk->Calls().Count("ReportGameStarted"), 2u) << "subscribed once";
}

TEST_F(GameFlowTest, TheInternetCheckFollowsTheNetwork) {
  GMgr& manager = MakeManager();
  EXPECT_TRUE(manager.HasInternetConnection());
  network->SetReachability(engine::Reachability::NotReachable);
  EXPECT_FALSE(manager.HasInternetConnection());
}

}  // namespace
