// The animated leaderboard on a canvas of its own in the real runtime, played frame by frame:
// the rank rules (the climb's bounds, the colour and medal tables, the pause), the content
// file, one row's texts and animations, and whole shows — rank 1, the first show, the worked
// example, a short climb, the top of the board, slow frames, repeated and interrupted shows,
// the made-up players, and steady frames that allocate nothing.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/runtime/prefs.h"
#include "engine/runtime/scene_api.h"
#include "engine/runtime/time.h"
#include "engine/services/flag_pool.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/content/content_error.h"
#include "game/content/content_file.h"
#include "game/leaderboard/leaderboard_file.h"
#include "game/leaderboard/leaderboard_layout_view.h"
#include "game/leaderboard/leaderboard_player_slot.h"
#include "game/scenes/leaderboard_templates.h"
#include "game/scenes/ui_blocks.h"
#include "support/allocation_counter.h"
#include "tests/game/game_services_fixture.h"

namespace {

using engine::Ref;
using game::LeaderboardContent;
using game::LeaderboardLayoutView;
using game::LeaderboardPlayerSlot;
using game::LeaderboardTemplates;

// Plays the leaderboard panel frame by frame and compares what it shows, stores and reports. Open
// registers the templates with a content and puts a panel on a canvas; StoreRank then sets where
// the climb begins, and Show starts it. A climbing show grows the player's row, scrolls the list
// while the score counts, writes the new rank to Prefs, pauses, and only then calls the completion
// callback, so tests wait on these marks in that order. Board turns row rectangles into a list of
// texts. The tests of single rows and of the content file work without a view.
constexpr float kFrame = 1.0f / 60.0f;

// Shared body of the PrintTo overloads below; it needs nothing from a case but a Name that can be
// streamed.
template <class T>
void PrintNamed(const T& c, std::ostream* out) {
  *out << c.Name;
}
// Parameterised cases are named by their Name field.
struct CaseNamer {
  // A template, so one object can name the cases of suites with different parameter types.
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& param) const {
    return param.param.Name;
  }
};
constexpr CaseNamer CaseName;

// Loads afresh on each call, so a test may change the content it gets without affecting another.
LeaderboardContent Shipped() { return game::LeaderboardFile::Load(); }

// The shipped leaderboard with every climb exactly `ranks` long.
LeaderboardContent Climbing(int32_t ranks) {
  // With equal bounds the score no longer influences the length of a climb: Climbing(4) takes a
  // stored 50 to 46 for any score.
  LeaderboardContent content = Shipped();
  content.Data.LeaderboardRankData.minRankStep = ranks;
  content.Data.LeaderboardRankData.maxRankStep = ranks;
  return content;
}

void StoreRank(int32_t rank) { engine::Prefs::SetInt(LeaderboardLayoutView::kPlayerRankKey, rank); }
// The default -999 marks a rank that was never stored. It cannot be 0, since a stored 0 is one of
// the cases below.
int32_t StoredRank() { return engine::Prefs::GetInt(LeaderboardLayoutView::kPlayerRankKey, -999); }

// The leaderboard panel on a canvas of its own, as the level completed dialog will hold it.
class LeaderboardTest : public test::GameServicesTest {
 protected:
  // The templates have to be registered before the panel is instantiated by name. The frame at the
  // end lets the view go through its first frame, on which it hides itself, so a later Show starts
  // from a hidden panel.
  void Open(const LeaderboardContent& content) {
    LeaderboardTemplates::Register(runtime.GetTemplates(), content);
    // Kept because Board needs the same margin and row count that the panel was built with.
    data = content.Data;
    engine::GameObject& canvas = game::UiBlocks::AddCanvas("LeaderboardCanvas", 0);
    engine::GameObject* panel = engine::Instantiate(LeaderboardTemplates::kLayoutView, &canvas.GetTransform());
    ASSERT_NE(panel, nullptr);
    view = panel->GetComponent<LeaderboardLayoutView>();
    runtime.RunFrames(1);
  }

  // The null flag gives the player's row no flag image. The callback counts instead of setting a
  // mark, so a show that completes twice is noticed.
  void Show(int32_t previousScore, int32_t newScore) {
    view->Show(previousScore, newScore, "You", nullptr, [this] { ++completions; });
  }
  bool Shown() const { return view->GetGameObject().ActiveSelf(); }
  // The row exists only while a show has its rows laid out, so conditions that may run earlier
  // test m_PlayerSlot first.
  LeaderboardPlayerSlot& Player() const { return *view->m_PlayerSlot; }
  std::string PlayerScore() const { return Player().m_Score->Text; }
  float PlayerScale() const { return Player().GetTransform().LocalScale().x; }
  static std::string RankText(const LeaderboardPlayerSlot& row) { return row.m_RankTxt->Text; }

  // Runs frames until the condition holds, at most `seconds` of them.
  bool RunUntil(const std::function<bool()>& condition, double seconds = 12.0) {
    // Returns false when the time runs out, so callers assert on the result instead of hanging.
    return runtime.RunUntil(condition, seconds);
  }
  // The player's row has grown: the climb is under way.
  bool RunToClimb() {
    // The row grows from 1 to 1.1, so 1.05 is passed halfway through the growth, before it has
    // reached its full size.
    return RunUntil([this] { return view->m_PlayerSlot && PlayerScale() > 1.05f; });
  }

  // What the window shows, top place first: "#43" for a row, "You #46" for the player's, ""
  // for an empty place. A row counts only at rest on a place; the player's row covers
  // whatever is parked under it.
  std::vector<std::string> Board() {
    const engine::Rect window = view->GetTransform().Find("Window")->GetGameObject().GetComponent<engine::UiRect>()
                                    ->ScreenRect();
    // The distance between the tops of two neighbouring rows.
    const float pitch = LeaderboardTemplates::kRowHeight + data.margin;
    // One place fewer than there are rows: with seven rows the window holds six, and the seventh
    // is spare.
    std::vector<std::string> places(static_cast<size_t>(data.slotCount - 1));
    const auto put = [&](LeaderboardPlayerSlot& row, const std::string& text) {
      const engine::Rect r = row.LayoutRect()->ScreenRect();
      // Screen y grows upwards, so the row's top edge is measured down from the window's top edge:
      // level with it is place 0, one pitch lower is place 1.
      const float place = ((window.Y + window.Height) - (r.Y + r.Height)) / pitch;
      const long index = std::lround(place);
      // A row more than 0.02 of a pitch off a place is still moving and is left out, as is one
      // parked above or below the window. Its place then stays empty in the result.
      if (std::abs(place - static_cast<float>(index)) > 0.02f || index < 0 || index >= std::ssize(places)) return;
      places[static_cast<size_t>(index)] = text;
    };
    // The other rows go in first so that the player's row, written after them, replaces the text
    // of a row parked on the same place.
    for (const auto& row : view->m_Slots) put(*row, RankText(*row));
    if (view->m_PlayerSlot) put(Player(), Player().m_PlayerName->Text + " " + RankText(Player()));
    return places;
  }

  game::LeaderboardData data;
  Ref<LeaderboardLayoutView> view;
  int completions = 0;
};

using Places = std::vector<std::string>;

// [SECTION] the rank rules

struct ClimbCase {
  const char* Name;
  int32_t Rank;
  int32_t Score;
  int32_t MinStep;
  // The number of ranks climbed, not the rank reached; the test subtracts it from Rank to get the
  // latter.
  int32_t Expected;
};
void PrintTo(const ClimbCase& c, std::ostream* out) { PrintNamed(c, out); }

class RankEarnedTest : public LeaderboardTest, public ::testing::WithParamInterface<ClimbCase> {};

// Start rank 100 and a maximum score of 1000: a score of s stands for rank 100 - 99 s / 1000.
TEST_P(RankEarnedTest, ClimbsTowardsTheScoresRankWithinItsBounds) {
  LeaderboardContent content = Shipped();
  auto& rank = content.Data.LeaderboardRankData;
  rank.playerStartRank = 100;
  rank.maxScore = 1000;
  rank.minRankStep = GetParam().MinStep;
  rank.maxRankStep = 10;
  Open(content);
  // Set directly on the view, since the two rank functions can be asked without a show running.
  view->m_PlayerRank = GetParam().Rank;
  EXPECT_EQ(view->GetRankEarned(GetParam().Score), GetParam().Expected);
  EXPECT_EQ(view->GetNextRank(GetParam().Score), GetParam().Rank - GetParam().Expected);
}

// A score of 40 stands for 100 - 3.96, rank 96, so the climb is 4. A score of 20 would give 2 and
// is raised to the minimum of 3; 110 would give 11 and is cut to 10. The ranks left outweigh both
// bounds: from rank 6 at most 5, and from rank 2 only 1 although the minimum is 3.
INSTANTIATE_TEST_SUITE_P(
    Bounds, RankEarnedTest,
    ::testing::Values(ClimbCase{"ScoreZeroStillClimbsTheMinimum", 100, 0, 3, 3},
                      ClimbCase{"OneBelowTheMinimumClimbsTheMinimum", 100, 20, 3, 3},
                      ClimbCase{"AtTheMinimum", 100, 30, 3, 3},
                      ClimbCase{"BetweenTheBounds", 100, 40, 3, 4},
                      ClimbCase{"AtTheCap", 100, 100, 3, 10},
                      ClimbCase{"OneAboveTheCapIsCapped", 100, 110, 3, 10},
                      ClimbCase{"MaxScoreAimsAtRankOneButTheCapHolds", 100, 5000, 3, 10},
                      ClimbCase{"NearTheTopTheCapIsTheRanksLeft", 6, 5000, 3, 5},
                      ClimbCase{"TheMinimumNeverClimbsPastRankOne", 2, 990, 3, 1},
                      ClimbCase{"RankOneClimbsNothing", 1, 5000, 3, 0}),
    CaseName);

TEST_F(LeaderboardTest, RanksTakeTheirColoursAndMedalsFromTheFirstEntryCoveringThem) {
  Open(Shipped());
  const game::LeaderboardRankData& rank = data.LeaderboardRankData;
  const auto& top = rank.colorDatas[0];
  const auto& topTen = rank.colorDatas[1];
  struct Case {
    int32_t Rank;
    engine::Color Background;
    engine::Color PlayerBackground;
    const game::LeaderboardMedalData* Medal;
  };
  // Ranks 3 and 4 lie on either side of the first boundary, 10 and 11 on either side of the
  // second. Rank 0 is covered by no entry and gets clear colours and no medal.
  for (const Case& c : {Case{1, top.backgroundColor, top.playerBackgroundColor, &data.leaderboardMedalDatas[0]},
                        Case{3, top.backgroundColor, top.playerBackgroundColor, &data.leaderboardMedalDatas[2]},
                        Case{4, topTen.backgroundColor, topTen.playerBackgroundColor, nullptr},
                        Case{10, topTen.backgroundColor, topTen.playerBackgroundColor, nullptr},
                        Case{11, rank.colorDatas[2].backgroundColor, rank.colorDatas[2].playerBackgroundColor, nullptr},
                        Case{0, engine::Color::Clear, engine::Color::Clear, nullptr}}) {
    SCOPED_TRACE("rank " + std::to_string(c.Rank));
    // The second argument chooses between the colour for other players' rows and the one for the
    // player's own row.
    EXPECT_EQ(rank.GetBackgroundColorsByRank(c.Rank, false).backgroundColor, c.Background);
    EXPECT_EQ(rank.GetBackgroundColorsByRank(c.Rank, true).backgroundColor, c.PlayerBackground);
    // Compares pointers, so the lookup has to return the medal's own sprite and not an equal copy.
    EXPECT_EQ(data.GetMedalByRank(c.Rank), c.Medal ? c.Medal->MedalSprite() : nullptr);
  }
  // A range covers the ranks above its first number up to its second.
  const game::LeaderboardRankRange firstThree{0, 3};
  // The lower number is excluded, so {0, 3} and {3, 10} can share the 3 without both covering it:
  // rank 3 belongs to the first and rank 4 to the second.
  EXPECT_FALSE(firstThree.Contains(0));
  EXPECT_TRUE(firstThree.Contains(1));
  EXPECT_TRUE(firstThree.Contains(3));
  EXPECT_FALSE(firstThree.Contains(4));
}

TEST(LeaderboardAnimationDataTest, ThePauseIsWholeMillisecondsWithHalvesToEven) {
  // 2.5 ms goes down to 2 and 3.5 ms goes up to 4; rounding halves upwards would give 3 for the
  // first.
  for (const auto& [seconds, ms] : {std::pair{2.5f, 2500}, std::pair{0.0025f, 2}, std::pair{0.0035f, 4},
                                    std::pair{0.0f, 0}}) {
    game::LeaderboardAnimationData animation;
    animation.waitingTime = seconds;
    EXPECT_EQ(animation.WaitingTimeInMilliSeconds(), ms) << seconds;
  }
}

// [SECTION] the content file

TEST(LeaderboardFileTest, TheShippedFileLoadsWithMedalsForTheTopThree) {
  const LeaderboardContent content = Shipped();
  EXPECT_EQ(content.Data.slotCount, 7);
  EXPECT_EQ(content.Data.playerSlotIndex, 3);
  ASSERT_EQ(content.Data.leaderboardMedalDatas.size(), 3u);
  // Each medal has to have its sprite once the file is loaded, since rows are handed the sprite
  // itself.
  for (const auto& medal : content.Data.leaderboardMedalDatas) ASSERT_NE(medal.MedalSprite(), nullptr);
  EXPECT_EQ(content.Animation.WaitingTimeInMilliSeconds(), 2500);
}

struct BrokenFileCase {
  const char* Name;
  // Has to occur in the shipped file exactly as written, spaces included; the first occurrence is
  // replaced.
  std::string Replace;
  std::string With;
  std::string Field;
};
void PrintTo(const BrokenFileCase& c, std::ostream* out) { PrintNamed(c, out); }

class BrokenLeaderboardFileTest : public ::testing::TestWithParam<BrokenFileCase> {};

TEST_P(BrokenLeaderboardFileTest, NamesTheFieldAtFault) {
  // Starts from the shipped file and breaks one spot, so that the reported field can only be the
  // one the case changed.
  std::ifstream in(game::ContentFile::AssetFolder() / game::LeaderboardFile::kContentFile);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = text.find(GetParam().Replace);
  // Stops here when the shipped value or its formatting has changed; otherwise the unbroken file
  // would be read and the failure would point the wrong way.
  ASSERT_NE(at, std::string::npos) << GetParam().Replace;
  text.replace(at, GetParam().Replace.size(), GetParam().With);
  const game::ContentFile file = game::ContentFile::FromText("content/leaderboard.json", text);
  try {
    game::LeaderboardFile::Read(file);
    ADD_FAILURE() << "loaded";
  } catch (const game::ContentError& e) {
    // The field is a full path with list indices, such as colorDatas[0].rankRanges[0], so an
    // editor of the file can find the exact entry.
    EXPECT_EQ(e.Field(), GetParam().Field) << e.what();
  }
}

// Several values sit right at the edge of a rule. Row index 7 is the first one past seven rows
// counted from 0, and the range [3, 3] is empty because its lower number is excluded. A misspelt
// key is an error under its own name, although the timing it stands for could have been left out.
INSTANTIATE_TEST_SUITE_P(
    Fields, BrokenLeaderboardFileTest,
    ::testing::Values(
        BrokenFileCase{"OneRow", "\"slotCount\": 7", "\"slotCount\": 1", "LeaderboardData.slotCount"},
        BrokenFileCase{"PlayerPastTheLastRow", "\"playerSlotIndex\": 3", "\"playerSlotIndex\": 7",
                       "LeaderboardData.playerSlotIndex"},
        BrokenFileCase{"StartRankZero", "\"playerStartRank\": 2000", "\"playerStartRank\": 0",
                       "LeaderboardData.LeaderboardRankData.playerStartRank"},
        BrokenFileCase{"ClimbOfZero", "\"minRankStep\": 1", "\"minRankStep\": 0",
                       "LeaderboardData.LeaderboardRankData.minRankStep"},
        BrokenFileCase{"CapBelowTheMinimum", "\"maxRankStep\": 150", "\"maxRankStep\": 0",
                       "LeaderboardData.LeaderboardRankData.maxRankStep"},
        BrokenFileCase{"MaxScoreZero", "\"maxScore\": 20000", "\"maxScore\": 0",
                       "LeaderboardData.LeaderboardRankData.maxScore"},
        BrokenFileCase{"EmptyRange", "[[0, 3]]", "[[3, 3]]",
                       "LeaderboardData.LeaderboardRankData.colorDatas[0].rankRanges[0]"},
        BrokenFileCase{"RangeOfThree", "[[3, 10]]", "[[3, 10, 12]]",
                       "LeaderboardData.LeaderboardRankData.colorDatas[1].rankRanges[0]"},
        BrokenFileCase{"MedalWithoutMetal", "{\"metal\": \"#FFC93C\", ", "{",
                       "LeaderboardData.leaderboardMedalDatas[0].medalSprite.metal"},
        BrokenFileCase{"NegativePause", "\"waitingTime\": 2.5", "\"waitingTime\": -1",
                       "LeaderboardAnimationData.waitingTime"},
        BrokenFileCase{"MisspeltField", "\"duration\": 4", "\"duraton\": 4", "LeaderboardAnimationData.duraton"}),
    CaseName);

TEST(LeaderboardFileTest, TimingLeftOutKeepsItsDefaults) {
  // Gives only the duration from the timing block, and shows that empty lists of colours and
  // medals are accepted.
  const game::ContentFile file = game::ContentFile::FromText(
      "content/leaderboard.json",
      R"({"LeaderboardData": {"slotCount": 5, "playerSlotIndex": 2, "margin": 8, "LeaderboardRankData":
          {"playerStartRank": 50, "minRankStep": 1, "maxRankStep": 5, "maxScore": 100, "colorDatas": []},
          "leaderboardMedalDatas": []}, "LeaderboardAnimationData": {"duration": 3}})");
  const LeaderboardContent content = game::LeaderboardFile::Read(file);
  EXPECT_EQ(content.Animation.duration, 3.0f);
  EXPECT_EQ(content.Animation.playerUpScaleDuration, 0.2f);
  EXPECT_EQ(content.Animation.playerUpScaleFactor, 1.1f);
  EXPECT_EQ(content.Animation.playerDownScaleDuration, 0.4f);
  EXPECT_EQ(content.Animation.waitingTime, 2.5f);
}

// [SECTION] one row

class PlayerSlotTest : public LeaderboardTest {
 protected:
  // Registers the templates itself, because these tests make rows directly and never call Open.
  PlayerSlotTest() {
    LeaderboardTemplates::Register(runtime.GetTemplates(), Shipped());
    canvas = &game::UiBlocks::AddCanvas("RowCanvas", 0);
  }
  LeaderboardPlayerSlot& MakeRow() {
    engine::GameObject* row = engine::Instantiate(LeaderboardTemplates::kPlayerSlot, &canvas->GetTransform());
    return *row->GetComponent<LeaderboardPlayerSlot>();
  }
  // The flag is hidden by disabling its image, whereas the medal, the score and the outline are
  // hidden by deactivating their objects.
  static bool FlagShown(const LeaderboardPlayerSlot& row) { return row.m_FlagIcon->Enabled(); }

  engine::GameObject* canvas = nullptr;
};

TEST_F(PlayerSlotTest, TheRankIsWrittenWithAHash) {
  LeaderboardPlayerSlot& row = MakeRow();
  for (const auto& [rank, text] : {std::pair{7, "#7"}, std::pair{12, "#12"}, std::pair{2000, "#2000"}}) {
    row.SetRank(rank);
    EXPECT_EQ(row.Rank(), rank);
    EXPECT_EQ(row.m_RankTxt->Text, text);
  }
}

TEST_F(PlayerSlotTest, InitializeShowsWhatTheRowIsGiven) {
  engine::FlagPool flags;
  const auto flag = flags.Flag("FR");
  // The copied shared pointer keeps the sprite alive after the temporary content is gone.
  const auto medal = Shipped().Data.leaderboardMedalDatas[0].MedalSprite();
  const game::LeaderboardBackgroundColors colors(engine::Color::Red, engine::Color::Blue);
  struct Case {
    const char* Name;
    std::shared_ptr<const engine::Texture> Flag;
    std::shared_ptr<const engine::Texture> Medal;
    bool Player;
  };
  // One row serves both cases, so the second also proves that Initialize clears the flag, medal,
  // score and outline left by the first.
  LeaderboardPlayerSlot& row = MakeRow();
  for (const Case& c : {Case{"a flag, a medal, the player's row", flag, medal, true},
                        Case{"no flag, no medal, another player's row", nullptr, nullptr, false}}) {
    SCOPED_TRACE(c.Name);
    // Switches the effects on beforehand; without this, the check that Initialize leaves them off
    // could pass on a row that never touched them.
    row.OnValidation();
    row.Initialize({10.0f, -20.0f}, 3, "Kira", c.Flag, colors, c.Medal, c.Player, 1234);
    EXPECT_EQ(row.AnchoredPosition(), glm::vec2(10.0f, -20.0f));
    EXPECT_EQ(row.m_RankTxt->Text, "#3");
    EXPECT_EQ(row.m_PlayerName->Text, "Kira");
    EXPECT_EQ(FlagShown(row), c.Flag != nullptr) << "a row without a flag has its flag image disabled";
    if (c.Flag) {
      EXPECT_EQ(row.m_FlagIcon->Sprite, c.Flag);
    }
    EXPECT_EQ(row.m_Background->Color, engine::Color::Red);
    EXPECT_EQ(row.m_RankBackground->Color, engine::Color::Blue);
    EXPECT_EQ(row.m_Medal->GetGameObject().ActiveSelf(), c.Medal != nullptr);
    EXPECT_TRUE(row.m_RankTxt->GetGameObject().ActiveSelf()) << "the rank shows over the medal";
    EXPECT_EQ(row.m_Score->GetGameObject().ActiveSelf(), c.Player);
    EXPECT_EQ(row.m_Outline->ActiveSelf(), c.Player);
    // The text is written even when the score object is hidden.
    EXPECT_EQ(row.m_Score->Text, "1234");
    for (const auto& effect : row.m_FXValidation) EXPECT_FALSE(effect->ActiveSelf());
  }
  row.OnValidation();
  for (const auto& effect : row.m_FXValidation) EXPECT_TRUE(effect->ActiveSelf());
  // The last Initialize left the row without a medal, so Refresh has to bring the medal object
  // back as well as change the rank.
  row.Refresh(1, colors, medal);
  EXPECT_EQ(row.m_RankTxt->Text, "#1");
  EXPECT_TRUE(row.m_Medal->GetGameObject().ActiveSelf());
}

struct MoveCase {
  const char* Name;
  float Duration;
  // Frames until the target is reached: a duration of 10.5 frames is not over after 10, so it
  // lands on the 11th.
  int FramesToArrive;
};
void PrintTo(const MoveCase& c, std::ostream* out) { PrintNamed(c, out); }

class SlotAnimationTest : public PlayerSlotTest, public ::testing::WithParamInterface<MoveCase> {};

// A move or scale of d seconds steps by each frame's time and lands exactly on its target on
// the first frame at which d has passed; 0 lands at once.
TEST_P(SlotAnimationTest, MovesAndScalesLandExactlyOnTheirTargets) {
  LeaderboardPlayerSlot& row = MakeRow();
  row.SetAnchoredPosition({0.0f, 0.0f});
  const glm::vec2 target(0.0f, -132.0f);
  const engine::RoutineHandle move = row.MoveAnchoredPosition(target, GetParam().Duration);
  const engine::RoutineHandle scale = row.Scale(glm::vec3(1.1f), GetParam().Duration);
  // For a duration of 0 the body never runs, which also keeps the division below away from zero;
  // the checks after the loop then demand arrival without a single frame.
  for (int frame = 0; frame < GetParam().FramesToArrive; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_TRUE(move.IsRunning());
    // Progress is linear. With 10.5 frames to go, frame 10 stands at 0.952 of the way, about
    // -125.7 of -132.
    const float done = static_cast<float>(frame) * kFrame / GetParam().Duration;
    EXPECT_NEAR(row.AnchoredPosition().y, target.y * done, 1e-3f);
    EXPECT_NEAR(row.GetTransform().LocalScale().x, 1.0f + 0.1f * done, 1e-5f);
    runtime.RunFrames(1);
  }
  EXPECT_FALSE(move.IsRunning());
  EXPECT_FALSE(scale.IsRunning());
  // Exact equality on purpose: the end has to be the target itself and not a sum of steps that
  // comes close to it.
  EXPECT_EQ(row.AnchoredPosition(), target);
  EXPECT_EQ(row.GetTransform().LocalScale(), glm::vec3(1.1f));
}

INSTANTIATE_TEST_SUITE_P(Durations, SlotAnimationTest,
                         ::testing::Values(MoveCase{"Zero", 0.0f, 0}, MoveCase{"OneFrame", kFrame, 1},
                                           MoveCase{"TenFrames", 10.5f * kFrame, 11}),
                         CaseName);

TEST_F(PlayerSlotTest, RowsMovingTogetherEachReachTheirOwnTarget) {
  LeaderboardPlayerSlot& quick = MakeRow();
  LeaderboardPlayerSlot& slow = MakeRow();
  quick.SetAnchoredPosition({0.0f, 0.0f});
  slow.SetAnchoredPosition({0.0f, -100.0f});
  // At 0.15 s the 0.1 s move is over and the 0.3 s move is not; at 0.35 s both are. Timing shared
  // between rows would break one of the two checks.
  const engine::RoutineHandle a = quick.MoveAnchoredPosition({0.0f, -50.0f}, 0.1f);
  const engine::RoutineHandle b = slow.MoveAnchoredPosition({0.0f, -400.0f}, 0.3f);
  runtime.RunFor(0.15);
  EXPECT_FALSE(a.IsRunning());
  EXPECT_TRUE(b.IsRunning());
  EXPECT_EQ(quick.AnchoredPosition().y, -50.0f);
  runtime.RunFor(0.2);
  EXPECT_EQ(slow.AnchoredPosition().y, -400.0f);
}

TEST_F(PlayerSlotTest, ChangeRankCountsTheRankTextToItsTarget) {
  LeaderboardPlayerSlot& row = MakeRow();
  row.SetRank(20);
  row.ChangeRank(10, true, 0.5f);
  std::vector<int32_t> seen;
  // 40 frames are about 0.67 s, longer than the 0.5 s count, so the samples include its end.
  for (int frame = 0; frame < 40; ++frame) {
    seen.push_back(row.Rank());
    runtime.RunFrames(1);
  }
  EXPECT_EQ(row.Rank(), 10);
  EXPECT_EQ(row.m_RankTxt->Text, "#10");
  // Sorted when read backwards means that the rank never rises on its way from 20 to 10.
  EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend()));
  // More than five samples strictly between the two ends rule out a count that jumps.
  EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](int32_t r) { return r > 10 && r < 20; }), 5);
  row.ChangeRank(4, false, 0.5f);
  EXPECT_EQ(row.Rank(), 4) << "without the count, at once";
}

// [SECTION] whole shows

TEST_F(LeaderboardTest, TheViewHidesItselfOnItsFirstFrameUnlessAShowHasBegun) {
  Open(Shipped());
  EXPECT_FALSE(Shown());
  // A second panel shown in the very frame it is made still plays.
  engine::GameObject* other = engine::Instantiate(LeaderboardTemplates::kLayoutView, view->GetTransform().Parent());
  auto* second = other->GetComponent<LeaderboardLayoutView>();
  // Called before the new panel has had a frame, so its first frame must not hide a show that has
  // already begun.
  second->Show(0, 1050, "You", nullptr, {});
  runtime.RunFrames(2);
  EXPECT_TRUE(other->ActiveSelf());
  EXPECT_TRUE(second->IsShowing());
}

struct TopRankCase {
  const char* Name;
  int32_t Stored;
};
void PrintTo(const TopRankCase& c, std::ostream* out) { PrintNamed(c, out); }

class TopRankShowTest : public LeaderboardTest, public ::testing::WithParamInterface<TopRankCase> {};

TEST_P(TopRankShowTest, RankOneShowsTheListForOneAndAHalfSecondsAndStoresNothing) {
  Open(Shipped());
  StoreRank(GetParam().Stored);
  Show(900, 1800);
  runtime.RunFrames(1);
  // The player heads the list one place below the top, which stays empty because nobody ranks
  // better.
  EXPECT_EQ(Board(), (Places{"", "You #1", "#2", "#3", "#4", "#5"}));
  EXPECT_EQ(PlayerScale(), 1.0f) << "no animation";
  // With the frame before it this makes about 1.47 s, just short of 1.5; the 0.1 s that follow
  // cross the limit.
  runtime.RunFor(1.45);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(completions, 0);
  runtime.RunFor(0.1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(completions, 1);
  // A stored 0 is displayed as rank 1 but stays 0 in the storage.
  EXPECT_EQ(StoredRank(), GetParam().Stored);
  // The rows are checked a frame after the panel has hidden, not in the frame of the completion.
  runtime.RunFrames(1);
  EXPECT_EQ(view->m_PlayerSlot.Get(), nullptr);
  EXPECT_TRUE(view->m_Slots.empty());
}

INSTANTIATE_TEST_SUITE_P(Stored, TopRankShowTest,
                         ::testing::Values(TopRankCase{"RankOne", 1}, TopRankCase{"BelowOnePlaysAsOne", 0}),
                         CaseName);

TEST_F(LeaderboardTest, RankTwoClimbsToOneAndStoresIt) {
  Open(Shipped());
  StoreRank(2);
  // Against the shipped 2000 ranks and 20000 points, 1800 stands for a rank far worse than 2, so
  // it is the minimum step of 1 that carries the player up.
  Show(900, 1800);
  ASSERT_TRUE(RunToClimb()) << "rank 2 animates";
  ASSERT_TRUE(RunUntil([this] { return completions == 1; }));
  EXPECT_EQ(StoredRank(), 1);
}

TEST_F(LeaderboardTest, AFirstShowStartsFromTheStartRank) {
  Open(Shipped());
  // Nothing is stored beforehand, so the rank comes from playerStartRank, 2000 in the shipped
  // file.
  Show(0, 1050);
  runtime.RunFrames(1);
  EXPECT_EQ(Board(), (Places{"#1997", "#1998", "#1999", "You #2000", "#2001", "#2002"}));
  EXPECT_EQ(PlayerScore(), "0");
  // A score of 1050 stands for rank 2000 - 1999 * 1050 / 20000 = 1895: a climb of 105.
  ASSERT_TRUE(RunUntil([] { return StoredRank() != -999; }));
  EXPECT_EQ(StoredRank(), 1895);
  EXPECT_EQ(RankText(Player()), "#1895");
  EXPECT_EQ(PlayerScore(), "1050");
  // The rank is stored before the pause, so the completion and the hiding of the panel are waited
  // for separately.
  ASSERT_TRUE(RunUntil([this] { return completions == 1; }));
  EXPECT_FALSE(Shown());
}

struct CapCase {
  const char* Name;
  int32_t Stored;
  int32_t Expected;
};
void PrintTo(const CapCase& c, std::ostream* out) { PrintNamed(c, out); }

class ClimbCapTest : public LeaderboardTest, public ::testing::WithParamInterface<CapCase> {};

// A total far past the maximum score aims at rank 1; the climb stops at the shipped cap of
// 150 ranks, or at rank 1 when fewer are left.
TEST_P(ClimbCapTest, AHugeScoreClimbsNoFurtherThanTheCap) {
  Open(Shipped());
  StoreRank(GetParam().Stored);
  Show(0, 50000);
  ASSERT_TRUE(RunUntil([this] { return completions == 1; }));
  EXPECT_EQ(StoredRank(), GetParam().Expected);
}

// From 2000 the cap decides, 2000 - 150 = 1850; from 40 only 39 ranks are left, fewer than the
// cap, and the climb ends at 1.
INSTANTIATE_TEST_SUITE_P(Caps, ClimbCapTest,
                         ::testing::Values(CapCase{"TheMaximumStep", 2000, 1850}, CapCase{"TheRanksLeft", 40, 1}),
                         CaseName);

// Seven rows, the player at place 3, stored rank 50 and a climb of 4: after the climb the rows
// 43 to 48 stand at places 0 to 5 with 46 under the player; the overtaken 46, 47 and 48 are
// pushed down as 47, 48 and 49, and the player shows 46, which is stored.
TEST_F(LeaderboardTest, TheWorkedExampleClimbsFromFiftyToFortySix) {
  Open(Climbing(4));
  StoreRank(50);
  Show(100, 400);
  runtime.RunFrames(1);
  EXPECT_EQ(Board(), (Places{"#47", "#48", "#49", "You #50", "#51", "#52"}));
  ASSERT_TRUE(RunUntil([this] { return PlayerScore() == "400"; })) << "the climb's end";
  // The score reaches its total before the player's rank text changes, so the row still reads #50
  // although the list has scrolled by four.
  EXPECT_EQ(Board(), (Places{"#43", "#44", "#45", "You #50", "#47", "#48"}));
  ASSERT_TRUE(RunUntil([] { return StoredRank() == 46; }));
  EXPECT_EQ(Board(), (Places{"#43", "#44", "#45", "You #46", "#47", "#48"}));
  for (const auto& effect : Player().m_FXValidation) EXPECT_TRUE(effect->ActiveSelf()) << "celebrated";
}

TEST_F(LeaderboardTest, TheScoreCountsUpAlongTheClimbAndEndsOnTheNewTotal) {
  Open(Climbing(8));
  StoreRank(300);
  Show(1000, 1800);
  std::vector<int> seen;
  ASSERT_TRUE(RunUntil([&] {
    // Samples the score whenever the condition is polled and stops at the first sample that shows
    // the total.
    seen.push_back(std::stoi(PlayerScore()));
    return seen.back() == 1800;
  }));
  // Has to hold before the next step: unique removes only neighbouring repeats, which in a sorted
  // list are all of them.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // One entry per distinct score shown. The first step gives 1000 + 800 * (1 - (7/8)^2) = 1187.5,
  // shown as 1188, and the seventh 1787.5, shown as 1788.
  std::vector<int> steps(seen.begin(), std::unique(seen.begin(), seen.end()));
  // One value per step: 1000 + 800 * OutQuad(i / 8), then the total.
  EXPECT_EQ(steps, (std::vector<int>{1000, 1188, 1350, 1488, 1600, 1688, 1750, 1788, 1800}));
}

// A climb shorter than the rows below the player: only the overtaken player moves down; the
// players below were not passed and keep their places and ranks.
TEST_F(LeaderboardTest, AOneRankClimbLeavesThePlayersBelowInPlace) {
  Open(Climbing(1));
  StoreRank(100);
  Show(100, 150);
  ASSERT_TRUE(RunUntil([] { return StoredRank() == 99; }));
  // The overtaken #99 has become #100. The player at #101 was already behind and keeps that
  // number.
  EXPECT_EQ(Board(), (Places{"#96", "#97", "#98", "You #99", "#100", "#101"}));
}

struct TopOfBoardCase {
  const char* Name;
  int32_t Stored;
  Places End;
};
void PrintTo(const TopOfBoardCase& c, std::ostream* out) { PrintNamed(c, out); }

class TopOfBoardTest : public LeaderboardTest, public ::testing::WithParamInterface<TopOfBoardCase> {};

// Near the top the rows recycled at the top run out at rank 1: the list then just scrolls.
TEST_P(TopOfBoardTest, RecyclingStopsAtRankOne) {
  Open(Climbing(4));
  StoreRank(GetParam().Stored);
  Show(100, 400);
  // Starts above the ranks in these cases, so the first row looked at replaces it.
  int32_t best = 1000;
  ASSERT_TRUE(RunUntil([&] {
    // Looks at the rows throughout the show and not only at its end, so a rank below 1 that
    // appears briefly is caught too.
    for (const auto& row : view->m_Slots) best = std::min(best, row->Rank());
    return StoredRank() == GetParam().Stored - 4;
  }));
  EXPECT_EQ(best, 1) << "no row ever shows a rank below 1";
  EXPECT_EQ(Board(), GetParam().End);
}

// The player ends at place 3, so each better rank that does not exist leaves an empty place at the
// top: three above rank 1, two above rank 2, one above rank 3.
INSTANTIATE_TEST_SUITE_P(
    Ranks, TopOfBoardTest,
    ::testing::Values(TopOfBoardCase{"FiveToOne", 5, {"", "", "", "You #1", "#2", "#3"}},
                      TopOfBoardCase{"SixToTwo", 6, {"", "", "#1", "You #2", "#3", "#4"}},
                      TopOfBoardCase{"SevenToThree", 7, {"", "#1", "#2", "You #3", "#4", "#5"}}),
    CaseName);

struct TopLayoutCase {
  const char* Name;
  int32_t Stored;
  Places Start;
  Places End;
};
void PrintTo(const TopLayoutCase& c, std::ostream* out) { PrintNamed(c, out); }

class TopLayoutTest : public LeaderboardTest, public ::testing::WithParamInterface<TopLayoutCase> {};

// Up to the player's place in the list there are too few better players to fill the rows
// above: the player's row heads the list instead (never a row "#0").
TEST_P(TopLayoutTest, APlayerNearTheTopHeadsTheList) {
  Open(Climbing(1));
  StoreRank(GetParam().Stored);
  Show(100, 150);
  runtime.RunFrames(1);
  // Checked before the climb, since the choice of layout is made when the show starts.
  EXPECT_EQ(Board(), GetParam().Start);
  ASSERT_TRUE(RunUntil([&] { return StoredRank() == GetParam().Stored - 1; }));
  EXPECT_EQ(Board(), GetParam().End);
}

// From rank 3 only two better players exist for the three places above the player, so the row
// moves up to place 1. From rank 4 there are exactly three, and the usual layout holds. The second
// case ends at rank 3 and still keeps place 3, so the layout is not chosen anew after the climb.
INSTANTIATE_TEST_SUITE_P(Ranks, TopLayoutTest,
                         ::testing::Values(TopLayoutCase{"AtThePlayersPlace", 3, {"", "You #3", "#4", "#5", "#6", "#7"},
                                                         {"", "You #2", "#3", "#4", "#5", "#6"}},
                                           TopLayoutCase{"JustBelowIt", 4, {"#1", "#2", "#3", "You #4", "#5", "#6"},
                                                         {"", "#1", "#2", "You #3", "#4", "#5"}}),
                         CaseName);

struct FrameCase {
  const char* Name;
  double FrameSeconds;
  // Three frames at either rate: 0.05 s at sixty a second, 0.75 s at four.
  double Slack;
};
void PrintTo(const FrameCase& c, std::ostream* out) { PrintNamed(c, out); }

class ClimbTimingTest : public LeaderboardTest, public ::testing::WithParamInterface<FrameCase> {};

// A climb of 60 ranks keeps to its 4 s budget whatever the frame rate, and spends it where it
// shows: the early steps, shorter than a frame or two, are caught up without moving, so the
// slow last steps still move over frames (moving every step would use the budget up on the
// first few ranks and jump the rest at the end).
TEST_P(ClimbTimingTest, AClimbEndsNearItsTimeBudget) {
  Open(Climbing(60));
  StoreRank(500);
  Show(0, 6000);
  const double frame = GetParam().FrameSeconds;
  // Steps frames of the case's own length, at most 2000 of them: about 33 s of game time at sixty
  // a second, 500 s at four.
  const auto runUntil = [&](const std::function<bool()>& condition) {
    for (int i = 0; i < 2000; ++i) {
      if (condition()) return true;
      runtime.Frame(frame);
    }
    return false;
  };
  // The row has grown to its full size: the climb starts on the next frame.
  ASSERT_TRUE(runUntil([this] { return view->m_PlayerSlot && PlayerScale() == 1.1f; }));
  // Read after the row has grown, so the growth is not counted against the climb's 4 s.
  const double start = engine::Time::UnscaledTime();
  std::vector<int32_t> topRanks;
  ASSERT_TRUE(runUntil([&] {
    // Samples the first row's rank at each poll, which shows how many ranks every frame has moved.
    topRanks.push_back(view->m_Slots.front()->Rank());
    return PlayerScore() == "6000";
  }));
  const double climb = engine::Time::UnscaledTime() - start;
  EXPECT_GE(climb, 4.0 - GetParam().Slack);
  EXPECT_LE(climb, 4.0 + GetParam().Slack);
  // Guards the index of the last sample but one, which would wrap around in unsigned arithmetic.
  ASSERT_GE(topRanks.size(), 2u);
  // The frame that finished the climb moved the list by a single rank; leftover steps made up for
  // at the end would show as a larger difference.
  EXPECT_EQ(topRanks[topRanks.size() - 2] - topRanks.back(), 1)
      << "the time goes to the last ranks, climbed over frames, while the early ones are caught up";
  ASSERT_TRUE(runUntil([] { return StoredRank() == 440; }));
  EXPECT_EQ(Board(), (Places{"#437", "#438", "#439", "You #440", "#441", "#442"}));
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ClimbTimingTest,
                         ::testing::Values(FrameCase{"SixtyFramesASecond", 1.0 / 60.0, 3.0 / 60.0},
                                           FrameCase{"FourFramesASecond", 0.25, 0.75}),
                         CaseName);

TEST_F(LeaderboardTest, TheOtherPlayersAreMadeUpFromTheSdksPools) {
  Open(Climbing(3));
  StoreRank(80);
  Show(0, 500);
  runtime.RunFrames(1);
  // Seven rows less the player's own. The count is taken before the climb starts recycling rows.
  EXPECT_EQ(sdk->Calls().Count("RandomPlayerName"), 6u) << "one name per other row";
  EXPECT_EQ(sdk->Calls().Count("RandomFlagId"), 6u);
  for (const auto& row : view->m_Slots) {
    EXPECT_FALSE(row->m_PlayerName->Text.empty());
    EXPECT_TRUE(row->m_FlagIcon->Enabled());
    EXPECT_NE(row->m_FlagIcon->Sprite, nullptr);
    EXPECT_FALSE(row->m_Score->GetGameObject().ActiveSelf());
  }
  // Follows from the null flag that Show passes in.
  EXPECT_FALSE(Player().m_FlagIcon->Enabled()) << "the player shows no flag";
  EXPECT_EQ(Player().m_PlayerName->Text, "You");
  ASSERT_TRUE(RunUntil([] { return StoredRank() == 77; }));
  // Each step recycles the bottom row with a new player, and so does the end.
  EXPECT_EQ(sdk->Calls().Count("RandomPlayerName"), 6u + 3u + 1u);
}

TEST_F(LeaderboardTest, RowsOutsideTheWindowDoNotShow) {
  Open(Climbing(3));
  StoreRank(80);
  Show(0, 500);
  runtime.RunFrames(1);
  // Visibility is read from the row's group opacity, since a row outside the window is faded out
  // and not deactivated.
  const auto alpha = [](const LeaderboardPlayerSlot& row) { return row.GetGameObject().GetComponent<engine::UiGroup>()->Alpha; };
  // Leaves out the last row, the one parked below; adding 1 to i instead of subtracting from the
  // size keeps an empty list from wrapping around.
  for (size_t i = 0; i + 1 < view->m_Slots.size(); ++i) EXPECT_GT(alpha(*view->m_Slots[i]), 0.999f) << i;
  EXPECT_EQ(alpha(*view->m_Slots.back()), 0.0f) << "the row parked below the window";
}

TEST_F(LeaderboardTest, ASecondShowOnTheSameViewLaysItsRowsOutTheSame) {
  Open(Climbing(2));
  StoreRank(30);
  Show(0, 100);
  runtime.RunFrames(1);
  const Places first = Board();
  // The rows' parent has its height set for a show; if a second show added to it instead of
  // setting it anew, the check at the end would differ.
  const float height = view->ParentSlotSizeDelta().y;
  ASSERT_TRUE(RunUntil([this] { return completions == 1; }));
  // The first show has stored 28, so the rank has to be put back for the two layouts to be
  // comparable.
  StoreRank(30);
  Show(0, 100);
  runtime.RunFrames(1);
  EXPECT_EQ(Board(), first);
  EXPECT_EQ(view->ParentSlotSizeDelta().y, height);
  ASSERT_TRUE(RunUntil([this] { return completions == 2; }));
}

TEST_F(LeaderboardTest, ANewShowReplacesOneStillRunning) {
  Open(Climbing(2));
  StoreRank(30);
  Show(0, 100);
  ASSERT_TRUE(RunToClimb());
  // Starts while the first climb is under way, before it has stored anything, so the second show
  // begins from 30 again.
  Show(0, 100);
  EXPECT_TRUE(log.Contains("replaces the one still running"));
  runtime.RunFrames(1);
  EXPECT_EQ(Board(), (Places{"#27", "#28", "#29", "You #30", "#31", "#32"}));
  ASSERT_TRUE(RunUntil([this] { return !Shown(); }));
  runtime.RunFrames(1);
  EXPECT_EQ(completions, 1) << "only the show that ran to its end completes";
  // One climb of 2 and not two: the replaced show must not have stored its own result.
  EXPECT_EQ(StoredRank(), 28);
}

TEST_F(LeaderboardTest, AViewDestroyedMidShowSaysSoAndNeverCompletes) {
  Open(Climbing(5));
  StoreRank(30);
  Show(0, 100);
  ASSERT_TRUE(RunToClimb());
  engine::Destroy(view->GetGameObject());
  // Longer than the 4 s climb and the 2.5 s pause together, so a show that carried on without its
  // view would have completed by now.
  runtime.RunFor(8.0);
  EXPECT_EQ(completions, 0);
  // Counted and not just searched for, so a report repeated by several stopped routines would
  // fail.
  EXPECT_EQ(log.Count("stopped before its end"), 1u);
  EXPECT_EQ(StoredRank(), 30) << "nothing stored";
}

TEST_F(LeaderboardTest, AShownLeaderboardAllocatesNothingOnASteadyFrame) {
  Open(Climbing(7));
  StoreRank(200);
  Show(0, 700);
  // The last of seven steps, about a second long, scores 700 * OutQuad(6 / 7) = 686.
  ASSERT_TRUE(RunUntil([this] { return view->m_PlayerSlot && PlayerScore() == "686"; }));
  // Lets the frame that wrote the new score pass, so that only movement is left to measure.
  runtime.RunFrames(2);
  {
    // The block ends this counter before the show moves on to storing the rank and celebrating.
    test::CountAllocations allocations;
    // 40 frames are about 0.67 s and fit into a last step of about a second; the score check below
    // confirms that it had not ended.
    runtime.RunFrames(40);
    EXPECT_EQ(allocations.Count(), 0u) << "rows moving through the climb's last step";
    EXPECT_EQ(PlayerScore(), "686") << "still in that step";
  }
  ASSERT_TRUE(RunUntil([] { return StoredRank() == 193; }));
  runtime.RunFrames(2);
  test::CountAllocations allocations;
  // One second, well within the pause of 2.5 s, so the panel is neither hiding nor clearing its
  // rows while the counter runs.
  runtime.RunFrames(60);
  EXPECT_EQ(allocations.Count(), 0u) << "the pause on the new rank";
}

}  // namespace
