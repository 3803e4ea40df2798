// The board: the slot grid and its questions on small authored boards, the level loader's
// order and what it clears on the next load, player and merge cubes (values, labels,
// materials, the highlight pulse, leaving play), and the real game scene showing the board
// after its loading routine.

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/layer_mask.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/scene_api.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_text.h"
#include "game/board/big_cubes_unlocker.h"
#include "game/board/cube_spawner.h"
#include "game/board/cube_wrapper.h"
#include "game/board/merge_cube.h"
#include "game/board/player_cube.h"
#include "game/board/shapes_file.h"
#include "game/board/slot.h"
#include "game/board/slot_mgr.h"
#include "game/camera/camera_rig.h"
#include "game/camera/cameras_file.h"
#include "game/util/screen.h"
#include "game/content/content_error.h"
#include "game/content/content_file.h"
#include "game/levels/base_obstacle.h"
#include "game/levels/bonus_level_ui.h"
#include "game/levels/obstacle_box.h"
#include "game/levels/obstacle_merge.h"
#include "game/levels/obstacle_multiplier.h"
#include "game/levels/obstacle_stone.h"
#include "game/persistence/storage.h"
#include "game/scenes/board_templates.h"
#include "game/scenes/game_scenes.h"
#include "game/util/const.h"
#include "game/util/scriptable_references.h"
#include "support/temp_dir.h"
#include "tests/game/game_services_fixture.h"

namespace {

using engine::GameObject;
using engine::NewObject;
using engine::Ref;
using game::BoardTemplates;
using game::LevelLoader;
using game::MergeCube;
using game::PlayerCube;
using game::Slot;
using game::SlotMgr;
using game::Storage;
using game::GMgr;

// Lets the tests ask the row merge's own question.
class ProbeSlotMgr final : public SlotMgr {
 public:
  using SlotMgr::IsLaneFull;
};

// A board position: X counts columns from the left, Y counts rows upward from the merge row at 0.
// The defaulted comparison is what lets whole vectors of cells be compared with EXPECT_EQ, order
// included.
struct Cell {
  int X;
  int Y;
  bool operator==(const Cell&) const = default;
};

// Turns slots into plain coordinates while keeping their order, so a test checks sequence as well
// as membership. Each pointer is dereferenced without a check, so callers must have ruled out null
// entries first.
std::vector<Cell> CellsOf(const std::vector<Slot*>& slots) {
  std::vector<Cell> cells;
  for (const Slot* slot : slots) cells.push_back({slot->X, slot->Y});
  return cells;
}

// Fixture with an empty slot manager and a level loader already wired together. A test first adds
// an authored level and loads it by the returned index, and can then place cubes or enemies on the
// slots that the load created. Until a level is loaded there are no slots to look up.
class BoardTest : public test::GameServicesTest {
 protected:
  BoardTest() {
    // The round number is static and outlives a single test, so it is put back to zero before
    // anything reads it.
    SlotMgr::RoundNumber = 0;
    // Templates are found by name when something is instantiated, so they have to be registered
    // before the first level load or cube placement.
    BoardTemplates::Register(runtime.GetTemplates());
    NewObject("ScriptableReferences").AddComponent<game::ScriptableReferences>(game::Const::Load());
    GameObject& slots = NewObject("Board");
    board = &NewObject("SlotMgr").AddComponent<ProbeSlotMgr>();
    board->SlotParent = &slots.GetTransform();
    board->SlotTemplate = BoardTemplates::kSlot;
    loader = &NewObject("LevelLoader").AddComponent<LevelLoader>();
    // The loader is given the same levels object that AddLevel refills later, which is why levels
    // added after construction can be loaded without wiring the loader again. The member
    // initialisers have already run here, so the object exists.
    loader->LevelsData = levels;
    loader->ObstacleTemplates = BoardTemplates::ObstacleNames();
    loader->MergeCubeTemplate = BoardTemplates::kMergeCube;
  }

  // Adds an authored level drawn as it reads on screen, top row first, merge row last.
  int AddLevel(std::vector<std::string> rowsTopFirst, int playerAllowedHeight) {
    game::Level level;
    level.SetLayout(rowsTopFirst);
    level.PlayerAllowedHeight = playerAllowedHeight;
    // The complete list is handed over again on each call, so indices returned earlier keep
    // pointing at the same levels. The first call returns 0, the second 1, and a test can go back
    // to level 0 after loading level 1.
    authored.push_back(level);
    levels->LoadLevels(authored);
    return static_cast<int>(authored.size()) - 1;
  }

  // Makes a player cube from its template and puts it in the slot by the cube's own PlaceCube. The
  // value is set without animation, so value and label agree immediately and no count-up is
  // running when the test goes on.
  PlayerCube& PlaceNewCube(Slot& slot, int value = 1) {
    GameObject* object = engine::Instantiate(BoardTemplates::kPlayerCube, slot.GetTransform().Position());
    PlayerCube& cube = *object->GetComponent<PlayerCube>();
    cube.Initialize(value, false);
    cube.PlaceCube(slot);
    return cube;
  }

  // Builds a bare enemy cube and links it by hand in both directions: the cube is told its slot
  // first, then the slot is told about the cube. That second call is also what makes the slot
  // react to whatever player cube stands there.
  game::EnemyCube& PlaceEnemy(Slot& slot) {
    auto& cube = NewObject("EnemyCube").AddComponent<game::EnemyCube>();
    cube.ConnectedSlot = &slot;
    slot.OnEnemyCubePlaced(&cube);
    return cube;
  }

  // Collects the text of logged errors rather than a count, so a test comparing the result with an
  // empty list prints the offending messages when it fails.
  std::vector<std::string> ErrorLines() const {
    std::vector<std::string> errors;
    for (const engine::LogLine& line : log.Lines())
      if (line.Level == engine::LogLevel::Error) errors.push_back(line.Text);
    return errors;
  }

  // Counts the references whose object still exists. A Ref yields null once its object has been
  // destroyed, so a list copied before a level load can be asked afterwards how much of it
  // survived.
  static size_t Live(const std::vector<Ref<GameObject>>& objects) {
    return static_cast<size_t>(std::count_if(objects.begin(), objects.end(), [](const auto& r) { return r.Get(); }));
  }

  std::shared_ptr<game::LevelsData> levels = std::make_shared<game::LevelsData>();
  std::vector<game::Level> authored;
  ProbeSlotMgr* board = nullptr;
  LevelLoader* loader = nullptr;
};

// Ten rows of five empty cells, the merge row included, which makes 50 slots.
const std::vector<std::string> kEmpty5x10(10, ".....");

// [SECTION] the grid

TEST_F(BoardTest, SlotsAreListedRowByRowTwoUnitsApartWithAColliderOnTheSlotLayer) {
  loader->LoadLevel(AddLevel(kEmpty5x10, 5));

  ASSERT_EQ(board->Slots.size(), 50u);
  for (size_t i = 0; i < board->Slots.size(); ++i) {
    const Slot* slot = board->Slots[i].Get();
    ASSERT_NE(slot, nullptr);
    // Checks the formula index = Y * width + X. On this board of width 5, index 13 must be X 3, Y
    // 2, because 2 * 5 + 3 = 13; the lines after the loop look at exactly that slot.
    EXPECT_EQ(static_cast<size_t>(slot->Y * 5 + slot->X), i) << "list order is row by row, each by rising X";
    EXPECT_EQ(slot->GetGameObject().Layer(), engine::LayerMask::NameToLayer("Slot"));
    EXPECT_NE(slot->GetGameObject().GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(slot->GetTransform().Parent(), &board->SlotParent.Get()->GetTransform());
  }
  const Slot& slot = *board->Slots[13].Get();
  EXPECT_EQ(CellsOf({const_cast<Slot*>(&slot)}), (std::vector<Cell>{{3, 2}}));
  // Slots stand two units apart, with columns along x and rows along z, so column 3 and row 2 give
  // (6, 0, 4) relative to the slot parent.
  EXPECT_EQ(slot.GetTransform().LocalPosition(), glm::vec3(6.0f, 0.0f, 4.0f));
}

// One lookup relative to a starting slot. Expected is compared only when Found is true; for the
// rows that leave the board it stays at its default and means nothing.
struct OffsetCase {
  Cell From;
  int OffsetX;
  int OffsetY;
  bool Found;
  Cell Expected;
};

TEST_F(BoardTest, NeighboursByOffsetStopAtTheEdgesOfTheBoard) {
  loader->LoadLevel(AddLevel(kEmpty5x10, 5));
  // The misses step off each of the four sides once: below row 0, right of column 4, left of
  // column 0 and above row 9. The last row crosses the whole board, from (0, 0) by (4, 9) to the
  // opposite corner.
  const std::vector<OffsetCase> cases{
      {{2, 0}, 0, -1, false, {}},  {{4, 3}, 1, 0, false, {}},  {{0, 5}, -1, 0, false, {}},
      {{1, 9}, 0, 1, false, {}},   {{2, 2}, -1, 0, true, {1, 2}}, {{2, 2}, 0, 1, true, {2, 3}},
      {{4, 8}, 0, 1, true, {4, 9}}, {{3, 1}, 0, -1, true, {3, 0}}, {{0, 0}, 4, 9, true, {4, 9}},
  };
  for (const OffsetCase& c : cases) {
    const Slot* from = SlotMgr::GetSlot(c.From.X, c.From.Y);
    ASSERT_NE(from, nullptr);
    // This overload takes a slot plus an offset, while the one two lines earlier takes absolute
    // coordinates. Both answer null for a position off the board, which the checks after the loop
    // confirm for the absolute form.
    Slot* found = SlotMgr::GetSlot(*from, c.OffsetX, c.OffsetY);
    EXPECT_EQ(found != nullptr, c.Found) << c.From.X << "," << c.From.Y << " + " << c.OffsetX << "," << c.OffsetY;
    if (found && c.Found) {
      EXPECT_EQ(CellsOf({found}), std::vector<Cell>{c.Expected});
    }
  }
  EXPECT_EQ(SlotMgr::GetSlot(5, 0), nullptr);
  EXPECT_EQ(SlotMgr::GetSlot(0, -1), nullptr);
}

TEST_F(BoardTest, RowsAndColumnsComeInOrderAndAreEmptyOffTheBoard) {
  // The board is 3 wide and 4 high, so row 4 and column 3 are the first ones past the edge. Asking
  // for them, or for a negative column, gives an empty list rather than an error.
  loader->LoadLevel(AddLevel({"...", "...", "...", "..."}, 2));
  EXPECT_EQ(CellsOf(board->GetRow(2)), (std::vector<Cell>{{0, 2}, {1, 2}, {2, 2}}));
  EXPECT_EQ(CellsOf(board->GetColumn(1)), (std::vector<Cell>{{1, 0}, {1, 1}, {1, 2}, {1, 3}}));
  EXPECT_TRUE(board->GetRow(4).empty());
  EXPECT_TRUE(board->GetColumn(-1).empty());
  EXPECT_TRUE(board->GetColumn(3).empty());
}

// [SECTION] how full the board is

// A 3 x 5 board with player rows 1 and 2. Cells: '.' empty, 'P' player cube, 'E' enemy cube,
// '#' stone, 'B' wooden box, '+' merge obstacle, 'x' multiplier, 'M' a cube on a multiplier.
struct FullnessCase {
  const char* Name;
  std::vector<std::string> Rows;  // rows 4, 3, 2, 1 (row 0 holds the merge cubes)
  bool BoardFull;
  bool AllPlayerSlotsTaken;
  bool AnyPlayerRowEmpty;
  // Counts places over the whole area above the merge row, enemy rows included: an empty board
  // gives 4 rows * 3 columns = 12. A free multiplier cell counts as a place, a stone, box or merge
  // obstacle does not.
  int Available;
  bool Lane1Full;
  bool Lane2Full;
  // The slots expected from GetSlotsToDestroyRevive: those in the player rows that hold an enemy.
  // Enemies higher up are left out, so the case with two full enemy rows still lists just (2, 2).
  std::vector<Cell> Revive;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in failure messages
// instead of a dump of its bytes.
void PrintTo(const FullnessCase& c, std::ostream* out) { *out << c.Name; }

class BoardFullnessTest : public BoardTest, public ::testing::WithParamInterface<FullnessCase> {};

TEST_P(BoardFullnessTest, AnswersFromWhatStandsOnEverySlot) {
  const FullnessCase& c = GetParam();
  std::vector<std::string> layout;
  // The row is copied on purpose: the symbols for cubes are blanked out for the level layout,
  // while the case's own rows must stay intact for the placing loop further down. An 'M' leaves
  // its multiplier behind, since the cube is added on top of it later.
  for (std::string row : c.Rows) {
    for (char& cell : row) {
      if (cell == 'P' || cell == 'E') cell = '.';
      if (cell == 'M') cell = 'x';
    }
    layout.push_back(row);
  }
  // The merge row goes in last, as the bottom line. The allowed height of 3 is an exclusive upper
  // bound, so the player rows are 1 and 2.
  layout.push_back("...");
  loader->LoadLevel(AddLevel(layout, 3));
  for (size_t i = 0; i < c.Rows.size(); ++i) {
    const int y = 4 - static_cast<int>(i);
    for (int x = 0; x < 3; ++x) {
      const char cell = c.Rows[i][static_cast<size_t>(x)];
      if (cell == 'P' || cell == 'M') PlaceNewCube(*SlotMgr::GetSlot(x, y));
      if (cell == 'E') PlaceEnemy(*SlotMgr::GetSlot(x, y));
    }
  }

  EXPECT_EQ(board->IsBoardFull(), c.BoardFull);
  EXPECT_EQ(board->AreAllPlayerSlotsTaken(), c.AllPlayerSlotsTaken);
  EXPECT_EQ(board->IsAnyPlayerRowEmpty(), c.AnyPlayerRowEmpty);
  EXPECT_EQ(board->GetAvailablePlaceCount(), c.Available);
  EXPECT_EQ(board->IsLaneFull(1), c.Lane1Full);
  EXPECT_EQ(board->IsLaneFull(2), c.Lane2Full);
  EXPECT_TRUE(board->IsLaneFull(0)) << "the merge row always holds its cubes";
  EXPECT_TRUE(board->IsLaneFull(7)) << "a row the board does not have counts as full";
  EXPECT_EQ(CellsOf(board->GetSlotsToDestroyRevive()), c.Revive);
}

// The closing lambda names each test after its case. GoogleTest demands unique names made of
// letters, digits and underscores, so a new case needs a Name of that form.
INSTANTIATE_TEST_SUITE_P(
    Boards, BoardFullnessTest,
    ::testing::Values(
        FullnessCase{"Empty", {"...", "...", "...", "..."}, false, false, true, 12, false, false, {}},
        // However crowded the player rows, an empty enemy area keeps the board from being full.
        FullnessCase{"PlayerRowsFull", {"...", "...", "PPP", "PPP"}, false, true, false, 6, true, true, {}},
        // Stones and merge obstacles fill a lane; a box or a multiplier does not. A free
        // multiplier cell still takes a cube, so the player slots are not all taken.
        FullnessCase{"Obstacles", {"...", "...", "PBx", "#+#"}, false, false, false, 7, true, false, {}},
        FullnessCase{"BlockingObstaclesTakeTheirSlots", {"...", "...", "PBE", "#+#"}, false, true, false, 6, true,
                     false, {{2, 2}}},
        // A cube standing on a multiplier takes the slot; an enemy in the player rows is revived away.
        FullnessCase{"Full", {"EEE", "EEE", "M#E", "PPP"}, true, true, false, 0, true, false, {{2, 2}}},
        // The last free player slot is a multiplier: a cube can still go there, the level goes on.
        FullnessCase{"OneMultiplierLeft", {"EEE", "EEE", "PPP", "PxP"}, false, false, false, 1, false, true, {}},
        FullnessCase{"EnemyOnlyRow", {"...", "...", "...", "E.."}, false, false, true, 11, false, false, {{0, 1}}},
        FullnessCase{"EveryRowTouched", {"E..", "...", ".P.", "E.."}, false, false, false, 9, false, false,
                     {{0, 1}}}),
    [](const ::testing::TestParamInfo<FullnessCase>& param) { return std::string(param.param.Name); });

TEST_F(BoardTest, RandomFreeSlotIsAnEmptySlotAboveRowOneInsideThePlayerRows) {
  // Player rows 1 to 3; only rows 2 and 3 may be picked.
  loader->LoadLevel(AddLevel({"...", "...", "...", "#..", "...", "..."}, 4));
  PlaceNewCube(*SlotMgr::GetSlot(1, 2));
  PlaceEnemy(*SlotMgr::GetSlot(2, 3));
  // Rows 2 and 3 hold six slots. The stone takes (0, 2), the player cube (1, 2) and the enemy (2,
  // 3), which leaves these three.
  const std::set<std::pair<int, int>> eligible{{2, 2}, {0, 3}, {1, 3}};
  std::set<std::pair<int, int>> seen;
  // A fixed seed makes the draws repeatable. With three candidates, 200 draws leave practically no
  // chance that an eligible slot is missed by bad luck.
  engine::Random::InitState(7);
  for (int i = 0; i < 200; ++i) {
    const Slot* slot = board->GetRandomFreeSlot();
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(eligible.contains({slot->X, slot->Y})) << slot->X << "," << slot->Y;
    seen.insert({slot->X, slot->Y});
  }
  EXPECT_EQ(seen, eligible) << "every eligible slot can be drawn";
}

TEST_F(BoardTest, RandomFreeSlotWithOnePlayerRowIsNone) {
  // An allowed height of 2 leaves row 1 as the single player row. Since picking starts at row 2,
  // the range is empty and the answer has to be null on each of the tries.
  loader->LoadLevel(AddLevel({"...", "...", "...", "...", "..."}, 2));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(board->GetRandomFreeSlot(), nullptr);
}

// [SECTION] cubes leaving the board

TEST_F(BoardTest, DeletePlayerCubesClearsThePlayersCubesAndLeavesTheMergeCubes) {
  loader->LoadLevel(AddLevel({"...", "...", "...", "..."}, 3));
  Slot& slot = *SlotMgr::GetSlot(1, 1);
  // A Ref is kept rather than a plain reference, because the cube is about to be destroyed and the
  // test must be able to ask whether it still exists.
  Ref<PlayerCube> cube = &PlaceNewCube(slot);
  board->DeletePlayerCubes();
  EXPECT_FALSE(slot.OccupyingPlayerCube) << "the slot is free at once";
  // Two steps are told apart here: the slot lets go of the cube inside the call, but the object
  // itself is gone only after a frame has run. Checking the Ref before this frame would be too
  // early.
  runtime.RunFrames(1);
  EXPECT_FALSE(cube);
  for (int x = 0; x < 3; ++x) {
    const PlayerCube* merge = SlotMgr::GetSlot(x, 0)->OccupyingPlayerCube.Get();
    ASSERT_NE(merge, nullptr);
    EXPECT_TRUE(merge->IsMergeCube);
  }
}

TEST_F(BoardTest, AnEnemyArrivingCrushesAPlayerCubeButOnlyHidesAMergeCube) {
  // The upgrade has to be stored before the load, because the merge cubes take their value then:
  // power 2 gives a value of 3, which is checked after the enemy has arrived.
  Storage::IncrementalPower_1.Set(2);
  loader->LoadLevel(AddLevel({"...", "...", "...", "..."}, 3));
  Slot& playerSlot = *SlotMgr::GetSlot(0, 1);
  Ref<PlayerCube> cube = &PlaceNewCube(playerSlot, 4);
  game::EnemyCube& enemy = PlaceEnemy(playerSlot);
  EXPECT_EQ(playerSlot.OccupyingEnemyCube.Get(), &enemy);
  EXPECT_FALSE(playerSlot.OccupyingPlayerCube);

  Slot& mergeSlot = *SlotMgr::GetSlot(2, 0);
  PlayerCube& merge = *mergeSlot.OccupyingPlayerCube.Get();
  PlaceEnemy(mergeSlot);
  runtime.RunFrames(1);
  EXPECT_FALSE(cube);
  ASSERT_EQ(mergeSlot.OccupyingPlayerCube.Get(), &merge) << "a merge cube stays in its slot";
  EXPECT_EQ(merge.Value, 3);
  EXPECT_FALSE(merge.Renderer->Enabled());
  // Giving the hidden cube a new value is what turns its renderer back on. The object was never
  // destroyed or taken out of its slot, so the same reference is still good here.
  merge.Initialize(6, false);
  EXPECT_TRUE(merge.Renderer->Enabled()) << "its next value shows it again";
  EXPECT_EQ(merge.ValueText->Text, "6");
}

// [SECTION] the loader

TEST_F(BoardTest, OnLevelLoadedFindsTheWholeNewBoardInPlace) {
  // A 4 x 5 board, 20 slots, with three obstacles: the merge obstacle at (2, 4), the stone at (0,
  // 2) and the multiplier at (3, 2).
  const int level = AddLevel({"..+.", "....", "#..x", "....", "...."}, 3);
  struct Seen {
    int Width = 0;
    size_t Slots = 0;
    size_t MergeCubes = 0;
    bool StoneLinked = false;
    bool MultiplierLinked = false;
    size_t MergeCubesLinked = 0;
  } seen;
  // The state is copied inside the event and judged after the load. This proves that slots,
  // obstacles and merge cubes are already linked when listeners run, not merely once LoadLevel has
  // returned. If the event never fired, the zeros in the struct would fail the checks.
  game::GMgr::OnLevelLoaded.Add(nullptr, "probe", [&] {
    seen.Width = LevelLoader::CurrentLevel.Width;
    seen.Slots = board->Slots.size();
    seen.MergeCubes = loader->MergeCubes.size();
    const Slot* stone = SlotMgr::GetSlot(0, 2);
    seen.StoneLinked = dynamic_cast<const game::ObstacleStone*>(stone->Obstacle.Get()) &&
                       stone->Obstacle->ConnectedSlot.Get() == stone;
    const Slot* multiplier = SlotMgr::GetSlot(3, 2);
    seen.MultiplierLinked = dynamic_cast<const game::ObstacleMultiplier*>(multiplier->Obstacle.Get()) != nullptr;
    for (const auto& cube : loader->MergeCubes) seen.MergeCubesLinked += cube->PlayerCube->ConnectedSlot ? 1 : 0;
  });
  loader->LoadLevel(level);

  EXPECT_EQ(seen.Width, 4);
  EXPECT_EQ(seen.Slots, 20u);
  EXPECT_EQ(seen.MergeCubes, 4u);
  EXPECT_TRUE(seen.StoneLinked);
  EXPECT_TRUE(seen.MultiplierLinked);
  EXPECT_EQ(seen.MergeCubesLinked, 4u);
  // The loader's object list holds the level's obstacles, three here. Slots and merge cubes are
  // tracked in lists of their own and do not add to it.
  EXPECT_EQ(loader->LevelObjects.size(), 3u);
}

TEST_F(BoardTest, AGridValueOfThreeGetsAMergeObstacleLinkedBothWaysAtItsSlot) {
  // (2, 4) is row 4: the first line of the picture.
  loader->LoadLevel(AddLevel({"..+..", ".....", ".....", ".....", "....."}, 3));
  Slot& slot = *SlotMgr::GetSlot(2, 4);
  // The slot stores its obstacle as the base type, so the cast checks the concrete kind. It also
  // yields null when the slot has no obstacle, and one assertion covers both failures.
  auto* obstacle = dynamic_cast<game::ObstacleMerge*>(slot.Obstacle.Get());
  ASSERT_NE(obstacle, nullptr);
  EXPECT_EQ(obstacle->ConnectedSlot.Get(), &slot);
  EXPECT_EQ(obstacle->GetTransform().Position(), slot.GetTransform().Position());
  // Counting over the whole scene rules out a second obstacle created by mistake for one of the
  // empty cells.
  EXPECT_EQ(engine::FindObjectsOfType<game::BaseObstacle>().size(), 1u);
}

TEST_F(BoardTest, MergeCubesStandInRowZeroLeftToRightLinkedToTheirSlots) {
  loader->LoadLevel(AddLevel({"......", "......", "......", "......"}, 2));
  ASSERT_EQ(loader->MergeCubes.size(), 6u);
  for (int x = 0; x < 6; ++x) {
    // Both directions of the link are checked, slot to cube and cube to slot, as well as the
    // position. The index in the loader's list doubles as the column, so list order must run from
    // left to right.
    MergeCube* merge = loader->MergeCubes[static_cast<size_t>(x)].Get();
    ASSERT_NE(merge, nullptr);
    const Slot* slot = SlotMgr::GetSlot(x, 0);
    EXPECT_EQ(slot->OccupyingPlayerCube.Get(), merge->PlayerCube.Get());
    EXPECT_EQ(merge->PlayerCube->ConnectedSlot.Get(), slot);
    EXPECT_EQ(merge->GetTransform().Position(), slot->GetTransform().Position());
  }
}

TEST_F(BoardTest, TheNextLoadDestroysThePreviousLevelsObjectsAndKeepsOneSet) {
  const int first = AddLevel({"#B+x", "....", "....", "...."}, 2);
  const int second = AddLevel({"...", "#..", "...", "...", "..."}, 3);
  loader->LoadLevel(first);
  // The references are copied before the second load, because the loader's own lists will describe
  // the new level by then. Obstacles, merge cubes and slots live in three lists and are gathered
  // into one.
  std::vector<Ref<GameObject>> old = loader->LevelObjects;
  for (const auto& cube : loader->MergeCubes) old.emplace_back(&cube->GetGameObject());
  for (const auto& slot : board->Slots) old.emplace_back(&slot->GetGameObject());
  Ref<PlayerCube> placed = &PlaceNewCube(*SlotMgr::GetSlot(1, 1));
  // What the board re-spawns during play belongs to the level too.
  GameObject* respawned = engine::Instantiate(BoardTemplates::kObstacleBox);
  // An object created during play is destroyed with the level because it is entered in this list.
  // Code that spawns level objects later must do the same, or they stay behind after the next
  // load.
  loader->LevelObjects.emplace_back(respawned);
  old.emplace_back(respawned);
  runtime.RunFrames(1);
  // Four obstacles, four merge cubes, 4 * 4 = 16 slots and the one box added during play: 25
  // objects alive before the next load.
  ASSERT_EQ(Live(old), 4u + 4u + 16u + 1u);

  loader->LoadLevel(second);
  // Destroyed objects disappear once a frame has run, so the counts that follow would still
  // include the first level without this step.
  runtime.RunFrames(1);
  EXPECT_EQ(Live(old), 0u) << "nothing of the first level survives";
  EXPECT_FALSE(placed);
  EXPECT_EQ(engine::FindObjectsOfType<game::BaseObstacle>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<MergeCube>().size(), 3u);
  EXPECT_EQ(engine::FindObjectsOfType<Slot>().size(), 15u);
  EXPECT_EQ(LevelLoader::CurrentLevel.Width, 3);
}

TEST_F(BoardTest, LoadingTheSameLevelTwiceLeavesOneSetOfObstaclesAndWidthMergeCubes) {
  const int level = AddLevel({"#..+.", ".B...", "...x.", ".....", "....."}, 3);
  loader->LoadLevel(level);
  // No frame runs between the two loads, so the second one starts while the objects of the first
  // may still be waiting to be destroyed. The counts after one frame show that neither set is
  // doubled nor the new one lost.
  loader->LoadLevel(level);
  runtime.RunFrames(1);
  EXPECT_EQ(engine::FindObjectsOfType<game::BaseObstacle>().size(), 4u);
  EXPECT_EQ(engine::FindObjectsOfType<MergeCube>().size(), 5u);
  EXPECT_EQ(loader->MergeCubes.size(), 5u);
  EXPECT_EQ(loader->LevelObjects.size(), 4u);
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

// [SECTION] cube values and looks

struct PowerCase {
  int Power;
  const char* Shown;
};

// Loads the same level with different stored upgrades: the value is read again on each load as the
// upgrade plus one. Power 11 thus shows "12", and this last stored power also decides the reset
// checked at the end.
TEST_F(BoardTest, MergeCubesShowThePowerUpgradePlusOneOnEveryLoad) {
  const int level = AddLevel({"...", "...", "..."}, 2);
  for (const PowerCase c : {PowerCase{0, "1"}, PowerCase{4, "5"}, PowerCase{11, "12"}}) {
    Storage::IncrementalPower_1.Set(c.Power);
    loader->LoadLevel(level);
    for (const auto& cube : loader->MergeCubes) {
      EXPECT_EQ(cube->PlayerCube->Value, c.Power + 1);
      EXPECT_EQ(cube->PlayerCube->ValueText->Text, c.Shown);
    }
  }
  MergeCube& merge = *loader->MergeCubes[1].Get();
  merge.PlayerCube->Initialize(30, false);
  // An upgrade bought during play adds one to whatever the cube has reached, so 30 becomes 31.
  // Initialize on the merge cube instead starts over from the stored upgrade, 11 + 1 = 12.
  merge.OnPowerUpgraded();
  EXPECT_EQ(merge.PlayerCube->Value, 31);
  merge.Initialize();
  EXPECT_EQ(merge.PlayerCube->Value, 12) << "a reset discards what merges added";
}

// One combination of level, template flag and kind of cube. The table shows the precedence: a
// merge cube keeps its template material, a bonus level overrides the flag on a player cube, and
// the flag matters just on a normal level.
struct MaterialCase {
  const char* Name;
  int LevelTotal;
  bool IgnoreColorChange;
  bool MergeCube;
  const char* Expected;  // "bonus", "add" or "template"
};

TEST_F(BoardTest, InitializeGivesTheLevelsMaterialUnlessTheTemplateKeepsItsOwn) {
  loader->LoadLevel(AddLevel({"...", "...", "..."}, 2));
  const auto& materials = game::Const::Materials();
  const MaterialCase cases[] = {
      {"a player cube on a normal level", 0, false, false, "add"},
      {"a player cube keeping its own", 0, true, false, "template"},
      {"a player cube on a bonus level", 4, false, false, "bonus"},
      {"a player cube keeping its own on a bonus level", 4, true, false, "bonus"},
      {"a merge cube on a bonus level", 4, false, true, "template"},
      {"a merge cube keeping its own on a bonus level", 9, true, true, "template"},
  };
  for (const MaterialCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The level number must be stored before Initialize, which picks the material by it. In this
    // table 4 and 9 stand for bonus levels and 0 for a normal one.
    Storage::LevelTotal.Set(c.LevelTotal);
    GameObject* object = engine::Instantiate(c.MergeCube ? BoardTemplates::kMergeCube : BoardTemplates::kPlayerCube);
    PlayerCube& cube = *object->GetComponent<PlayerCube>();
    // The template's material is remembered before Initialize gets a chance to replace it; reading
    // it afterwards would compare the result with itself.
    const auto templateMaterial = cube.Renderer->GetMaterial();
    cube.IgnoreColorChange = c.IgnoreColorChange;
    cube.Initialize(3, false);
    const std::string expected = c.Expected;
    const auto& want = expected == "bonus" ? materials.BonusLevelMat
                       : expected == "add" ? materials.AddCubeMats.front()
                                           : templateMaterial;
    EXPECT_EQ(cube.Renderer->GetMaterial(), want);
    // The default colour has to follow the chosen material, since the highlight pulse starts from
    // it and returns to it.
    EXPECT_EQ(cube.DefaultColor(), want->BaseColor);
    EXPECT_EQ(cube.ValueText->Text, "3");
  }
}

TEST_F(BoardTest, AnimatedInitializeCountsTheLabelUpToTheNewValue) {
  loader->LoadLevel(AddLevel({"...", "...", "..."}, 2));
  PlayerCube& cube = PlaceNewCube(*SlotMgr::GetSlot(0, 1), 1);
  // The value changes at once while the label lags behind, counting from 1 towards 9. Game logic
  // can therefore rely on Value during the animation, but the text may not be read as the value.
  cube.Initialize(9, true);
  EXPECT_EQ(cube.Value, 9);
  runtime.RunFor(0.5);
  const int shown = std::stoi(cube.ValueText->Text);
  // Both bounds are strict: after half a second the label must have left 1 and must not have
  // arrived at 9. A label that jumped straight to the end would fail here.
  EXPECT_GT(shown, 1);
  EXPECT_LT(shown, 9);
  EXPECT_GT(cube.ValueText->GetTransform().LocalScale().x, 1.0f) << "the label pops while it counts";
  runtime.RunFor(1.0);
  EXPECT_EQ(cube.ValueText->Text, "9");
  EXPECT_NEAR(cube.ValueText->GetTransform().LocalScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(cube.GetTransform().LocalScale().x, 1.0f, 1e-4f) << "the punch returns to rest";
}

TEST_F(BoardTest, TheHighlightPulsesBetweenTheCubesColourAndTheMergeColour) {
  loader->LoadLevel(AddLevel({"...", "...", "..."}, 2));
  PlayerCube& cube = PlaceNewCube(*SlotMgr::GetSlot(0, 1));
  const engine::Color from = cube.DefaultColor();
  const engine::Color to = game::Const::Colors().MergeCubeColor;
  cube.AnimateColor();
  EXPECT_TRUE(cube.IsColorAnimating());
  // The two extremes start at the opposite ends, so the first frame replaces them with a real
  // reading and they widen from there.
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int frame = 0; frame < 90; ++frame) {
    runtime.RunFrames(1);
    const engine::Color now = cube.Renderer->GetColor("_BaseColor");
    // How far along from the cube's colour to the merge colour, read on the red channel.
    const float t = (now.r - from.r) / (to.r - from.r);
    lowest = std::min(lowest, t);
    highest = std::max(highest, t);
    ASSERT_GE(t, -1e-3f);
    ASSERT_LE(t, 1.0f + 1e-3f);
  }
  EXPECT_LT(lowest, 0.05f);
  EXPECT_GT(highest, 0.95f) << "a 1.5 s watch covers a whole period";
  cube.StopColorAnimation();
  EXPECT_FALSE(cube.IsColorAnimating());
  // A few more frames run before the colour is read, so a pulse that was still alive would have
  // painted over the default colour by then.
  runtime.RunFrames(3);
  EXPECT_EQ(cube.Renderer->GetColor("_BaseColor"), from);
}

TEST_F(BoardTest, StoppingAPulseThatNeverRanStillWritesTheDefaultColour) {
  loader->LoadLevel(AddLevel({"...", "...", "..."}, 2));
  PlayerCube& cube = PlaceNewCube(*SlotMgr::GetSlot(0, 1));
  cube.StopColorAnimation();
  // This reads the renderer's property block rather than the final colour, to show that stopping
  // writes the default colour explicitly even though no pulse had touched it.
  EXPECT_EQ(cube.Renderer->PropertyBlock().BaseColor(), cube.DefaultColor());

  PlayerCube& kept = PlaceNewCube(*SlotMgr::GetSlot(1, 1));
  // A cube that keeps its own colour refuses the pulse: AnimateColor is called but nothing starts.
  kept.IgnoreColorChange = true;
  kept.AnimateColor();
  EXPECT_FALSE(kept.IsColorAnimating());
}

// [SECTION] the game scene

TEST_F(BoardTest, TheGameSceneShowsTheFirstLevelsBoardAfterItsLoadingRoutine) {
  // The fixture's own objects are cleared away so the real scene's loader and slot manager stand
  // alone. From here on the fixture's board and loader pointers must not be used, which is why the
  // test goes through Instance().
  runtime.GetWorld().DestroyAll();
  runtime.RunFrames(1);
  game::RegisterGameScenes(runtime);
  ASSERT_TRUE(runtime.GetScenes().LoadSceneNow(game::kMainSceneName, runtime.GetWorld()));
  // The board appears only after the scene's loading routine has run for some frames. Waiting for
  // the first merge cubes, for at most two seconds, avoids tying the test to an exact number of
  // frames.
  ASSERT_TRUE(runtime.RunUntil([] { return LevelLoader::Instance() && !LevelLoader::Instance()->MergeCubes.empty(); },
                               2.0));
  const game::Level& level = LevelLoader::CurrentLevel;
  EXPECT_GT(level.Width, 0);
  ASSERT_NE(SlotMgr::Instance(), nullptr);
  EXPECT_EQ(SlotMgr::Instance()->Slots.size(), static_cast<size_t>(level.Width * level.Height));
  EXPECT_EQ(LevelLoader::Instance()->MergeCubes.size(), static_cast<size_t>(level.Width));
  for (const auto& merge : LevelLoader::Instance()->MergeCubes) EXPECT_EQ(merge->PlayerCube->ValueText->Text, "1");
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

// [SECTION] the cube offer

class CubeOfferTest : public BoardTest {
 protected:
  CubeOfferTest() {
    // The tutorial hands the offer its own list; these tests play after it.
    Storage::TutorialEnabled.Set(false);
    // Each shape gets a template under its own name, and the spawner's lists hold just those
    // names. A shape missing here could be drawn but not created.
    BoardTemplates::RegisterShapes(runtime.GetTemplates(), shapes);
    GameObject& object = NewObject("CubeSpawner");
    spawner = &object.AddComponent<game::CubeSpawner>();
    spawner->RestPoint = &NewObject("RestPoint").GetTransform();
    spawner->SmallCubesTemplates = game::CubeShapes::TemplateNames(shapes.Small);
    spawner->LargeCubeTemplates = game::CubeShapes::TemplateNames(shapes.Large);
    spawner->LowChanceCubeTemplates = game::CubeShapes::TemplateNames(shapes.Rare);
    spawner->BonusCubeTemplate = shapes.Bonus.TemplateName();
    unlocker = &object.AddComponent<game::BigCubesUnlocker>();
    // The unlocker works on the spawner's list of large shapes, adding its three lists to it as
    // the stored level number grows.
    unlocker->_cubeSpawner = spawner;
    unlocker->UnlockCubes0 = game::CubeShapes::TemplateNames(shapes.Unlock0);
    unlocker->UnlockCubes1 = game::CubeShapes::TemplateNames(shapes.Unlock1);
    unlocker->UnlockCubes2 = game::CubeShapes::TemplateNames(shapes.Unlock2);
  }

  std::string Offered() const { return spawner->CurrentCube ? spawner->CurrentCube->GetGameObject().Name() : ""; }

  // The shapes offered by `count` offers in a row, each on the board as it is.
  std::set<std::string> OfferMany(int count) {
    std::set<std::string> seen;
    for (int i = 0; i < count; ++i) {
      spawner->SpawnCube();
      seen.insert(Offered());
      runtime.RunFrames(1);
    }
    return seen;
  }

  // Converts a list of shapes to the set of its template names, so that an offered name can be
  // looked up directly.
  static std::set<std::string> Names(const std::vector<game::CubeShape>& list) {
    const std::vector<std::string> names = game::CubeShapes::TemplateNames(list);
    return {names.begin(), names.end()};
  }

  // Loaded by the member initialiser, so the shapes are ready when the constructor body registers
  // them and fills the spawner's lists.
  game::CubeShapes shapes = game::ShapesFile::Load();
  game::CubeSpawner* spawner = nullptr;
  game::BigCubesUnlocker* unlocker = nullptr;
};

// The normal offer is the same on a fresh profile, whose tutorial is still pending, as after
// the tutorial: only a list the tutorial itself hands over changes what is offered.
struct ProfileCase {
  const char* Name;
  bool TutorialEnabled;
};

void PrintTo(const ProfileCase& c, std::ostream* out) { *out << c.Name; }

class OfferOnEveryProfileTest : public CubeOfferTest, public ::testing::WithParamInterface<ProfileCase> {
 protected:
  // The base constructor has just switched the tutorial off. This body runs after it and so has
  // the last word on the profile under test.
  OfferOnEveryProfileTest() { Storage::TutorialEnabled.Set(GetParam().TutorialEnabled); }
};

TEST_P(OfferOnEveryProfileTest, ABoardFourWideNeverOffersLargeOrRareShapes) {
  engine::Random::InitState(11);
  const std::set<std::string> small = Names(shapes.Small);
  const std::set<std::string> large = Names(shapes.Large);
  // 36 free places: every large-shape threshold is reached, yet the board is too narrow.
  const int narrowLevel = AddLevel(std::vector<std::string>(10, "...."), 5);
  loader->LoadLevel(narrowLevel);
  for (const std::string& name : OfferMany(300)) EXPECT_TRUE(small.contains(name)) << name;

  // The same room one column wider brings the large shapes in.
  loader->LoadLevel(AddLevel(std::vector<std::string>(10, "....."), 5));
  const std::set<std::string> wide = OfferMany(300);
  // A random draw cannot be pinned to one shape here, so it is enough that at least one large
  // shape turns up among 300 offers.
  EXPECT_TRUE(std::any_of(wide.begin(), wide.end(), [&](const std::string& n) { return large.contains(n); }));

  // Back on the narrow board nothing of the wide board's draw is left over.
  loader->LoadLevel(narrowLevel);
  for (const std::string& name : OfferMany(300)) EXPECT_TRUE(small.contains(name)) << name << " after a wide board";
}

TEST_P(OfferOnEveryProfileTest, AShapeThatFitsNowhereIsReplacedByTheSingleCube) {
  // One player row: nothing two rows tall fits, and the other shapes only across.
  loader->LoadLevel(AddLevel({"...", "...", "...", "..."}, 2));
  // The template name is built from the shape's name alone, "PairUp" becoming "CubesPairUp", so
  // the cell list can stay empty. The upright pair needs rows 1 and 2, but only row 1 belongs to
  // the player.
  EXPECT_FALSE(spawner->IsPlaceAvailable(game::CubeShape{"PairUp", {}}.TemplateName()));
  EXPECT_TRUE(spawner->IsPlaceAvailable(game::CubeShape{"PairAcross", {}}.TemplateName()));
  // Shapes that do not fit may still be drawn; what counts is that they are never what the player
  // is offered. The single cube steps in for them.
  const std::set<std::string> seen = OfferMany(200);
  EXPECT_FALSE(seen.contains("CubesPairUp"));
  EXPECT_FALSE(seen.contains("CubesCornerRight"));
  EXPECT_TRUE(seen.contains("CubesSingle"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, OfferOnEveryProfileTest,
                         ::testing::Values(ProfileCase{"FreshProfile", true}, ProfileCase{"AfterTheTutorial", false}),
                         [](const ::testing::TestParamInfo<ProfileCase>& param) { return std::string(param.param.Name); });

TEST_F(CubeOfferTest, ATutorialStepOffersExactlyItsCubesAndOnlyWhileTheTutorialIsOn) {
  // One player row, where the prescribed pair upright fits nowhere: a step offers it anyway.
  loader->LoadLevel(AddLevel({"...", "...", "...", "..."}, 2));
  const std::string prescribed = game::CubeShape{"PairUp", {}}.TemplateName();
  spawner->TutorialCubes = {prescribed};
  Storage::TutorialEnabled.Set(true);
  EXPECT_EQ(OfferMany(50), std::set<std::string>{prescribed});
  // The list of drawable shapes is filled by the normal draw. That it is still empty shows the
  // tutorial's list bypassed that draw altogether, and with it the check whether a shape fits.
  EXPECT_TRUE(spawner->AvailableCubes.empty()) << "no normal draw was made";

  // Once the tutorial is off, a list it left behind changes nothing.
  Storage::TutorialEnabled.Set(false);
  EXPECT_FALSE(OfferMany(50).contains(prescribed));
  // And with the tutorial on but its list emptied, the normal offer is back.
  Storage::TutorialEnabled.Set(true);
  spawner->TutorialCubes.clear();
  EXPECT_FALSE(OfferMany(50).contains(prescribed));
}

struct FallbackCase {
  const char* Name;
  std::vector<std::string> Layout;  // 4 wide, player rows 1 to 3
  int FreePlaces;
  bool Redrawn;
};

TEST_F(CubeOfferTest, TheFallbackShapeIsDrawnAgainOnlyWithElevenFreePlacesOrMore) {
  const int count = static_cast<int>(shapes.Small.size());
  // A seed whose first shape draw (after the value) is the fallback and whose second is not.
  int seed = 0;
  int secondDraw = 0;
  // Replays the spawner's order of draws: first the value from 1 to 4, then the shape index. The
  // search goes on until a seed gives index 0, the fallback, followed by something else, so a
  // redraw can be told from no redraw. Changing the order or number of draws in the spawner breaks
  // this test.
  for (;; ++seed) {
    engine::Random::InitState(seed);
    engine::Random::Range(1, 5);
    if (engine::Random::Range(0, count) != 0) continue;
    secondDraw = engine::Random::Range(0, count);
    if (secondDraw != 0) break;
  }
  const FallbackCase cases[] = {
      {"twelve free places", {"....", "....", "....", "...."}, 12, true},
      {"eleven free places, the edge", {"....", "#...", "....", "...."}, 11, true},
      {"ten free places", {"....", "#...", "...#", "...."}, 10, false},
  };
  for (const FallbackCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Four rows with an allowed height of 4 make rows 1 to 3 player rows: 3 * 4 = 12 places, less
    // one for each stone. Below 15 places no large shapes join, so the draw runs over the small
    // list, as the seed search assumes.
    loader->LoadLevel(AddLevel(c.Layout, 4));
    ASSERT_EQ(board->GetAvailablePlaceCount(), c.FreePlaces);
    // The seed is set after the load, so random numbers used while loading cannot shift the
    // sequence found above.
    engine::Random::InitState(seed);
    spawner->SpawnCube();
    EXPECT_EQ(spawner->LastCubeIndex(), c.Redrawn ? secondDraw : 0);
    EXPECT_EQ(Offered(), spawner->AvailableCubes[static_cast<size_t>(spawner->LastCubeIndex())]);
    runtime.RunFrames(1);
  }
}

// The large shapes join a normal draw once for each threshold of free places the board
// reaches: a row on each side of every threshold.
struct LargeWeightCase {
  const char* Name;
  int FreePlaces;
  int LargeCopies;
};

void PrintTo(const LargeWeightCase& c, std::ostream* out) { *out << c.Name; }

class LargeShapeWeightTest : public CubeOfferTest, public ::testing::WithParamInterface<LargeWeightCase> {};

TEST_P(LargeShapeWeightTest, LargeShapesJoinTheDrawOncePerThresholdReached) {
  // A 5 x 7 board has 30 places off the merge row; stones from the top row down take the rest.
  const LargeWeightCase& c = GetParam();
  std::vector<std::string> layout(7, ".....");
  // Fills from the top left, five to a row. Fourteen free places need 30 - 14 = 16 stones: three
  // full lines and the first cell of the fourth, which is row 3. Even this fullest case leaves
  // player rows 1 and 2 open.
  for (int taken = 0; taken < 30 - c.FreePlaces; ++taken) layout[static_cast<size_t>(taken / 5)][static_cast<size_t>(taken % 5)] = '#';
  loader->LoadLevel(AddLevel(layout, 3));
  ASSERT_EQ(board->GetAvailablePlaceCount(), c.FreePlaces);
  engine::Random::InitState(5);
  spawner->SpawnCube();
  // The small shapes are in the draw once and the large list once per threshold, so the size gives
  // away the weight. With 24 free places the thresholds 15 and 20 are reached, and the large list
  // counts twice. The spawner's own list is used because the unlocker can lengthen it.
  EXPECT_EQ(spawner->AvailableCubes.size(),
            shapes.Small.size() + static_cast<size_t>(c.LargeCopies) * spawner->LargeCubeTemplates.size());
}

INSTANTIATE_TEST_SUITE_P(
    FreePlaces, LargeShapeWeightTest,
    ::testing::Values(LargeWeightCase{"Fourteen", 14, 0}, LargeWeightCase{"Fifteen", 15, 1},
                      LargeWeightCase{"Nineteen", 19, 1}, LargeWeightCase{"Twenty", 20, 2},
                      LargeWeightCase{"TwentyFour", 24, 2}, LargeWeightCase{"TwentyFive", 25, 3},
                      LargeWeightCase{"TwentyNine", 29, 3}, LargeWeightCase{"Thirty", 30, 4}),
    [](const ::testing::TestParamInfo<LargeWeightCase>& param) { return std::string(param.param.Name); });

TEST_F(CubeOfferTest, EveryCubeOfAGroupCarriesOneValueFromOneToFour) {
  loader->LoadLevel(AddLevel(std::vector<std::string>(6, "....."), 4));
  engine::Random::InitState(3);
  std::set<int> values;
  for (int i = 0; i < 200; ++i) {
    spawner->SpawnCube();
    game::CubeWrapper& group = *spawner->CurrentCube.Get();
    EXPECT_TRUE(group.IsDraggable);
    // The first cube's value serves as the reference and the others must equal it. The set
    // collected over 200 offers then shows that the four values do occur and that nothing lies
    // outside them.
    const int value = group.LiveCubes().front()->Value;
    for (const PlayerCube* cube : group.LiveCubes()) ASSERT_EQ(cube->Value, value);
    values.insert(value);
    runtime.RunFrames(1);
  }
  EXPECT_EQ(values, (std::set<int>{1, 2, 3, 4}));
  // Gives the last group time to finish its appearance; its scale is settled only after that.
  runtime.RunFor(0.6);
  EXPECT_NEAR(spawner->CurrentCube->GetTransform().LocalScale().x, 0.5f, 1e-4f) << "the group rests at half size";
}

TEST_F(CubeOfferTest, AComboOffersAWholeRowOfFoursTrimmedToTheBoard) {
  loader->LoadLevel(AddLevel(std::vector<std::string>(6, "....."), 3));
  spawner->ForceBonusCube();
  // The bonus is armed first and used up by the next spawn, which is why the flag is checked on
  // both sides of SpawnCube.
  ASSERT_TRUE(spawner->IsBonusActivated());
  spawner->SpawnCube();
  EXPECT_FALSE(spawner->IsBonusActivated()) << "one combo, one bonus group";
  EXPECT_EQ(Offered(), shapes.Bonus.TemplateName());
  runtime.RunFrames(1);
  const game::CubeWrapper& group = *spawner->CurrentCube.Get();
  // The bonus shape is authored with ten cells in a row, but the board is five wide, so the group
  // is cut down to five cubes.
  ASSERT_EQ(group.Cubes.size(), 5u);
  for (const PlayerCube* cube : group.LiveCubes()) EXPECT_EQ(cube->Value, 4);
  size_t shown = 0;
  // The search includes inactive children, so surplus cubes that still exist but are hidden would
  // be found. Counting those active in the hierarchy shows what the player sees.
  for (const PlayerCube* cube : group.GetGameObject().GetComponentsInChildren<PlayerCube>(true))
    shown += cube->GetGameObject().ActiveInHierarchy() ? 1u : 0u;
  EXPECT_EQ(shown, 5u);

  // With something on every player row there is no room for a row, so no bonus.
  PlaceNewCube(*SlotMgr::GetSlot(0, 1));
  // The player rows are 1 and 2. The cube stands in one and the enemy in the other, so no player
  // row is empty any more and arming the bonus is refused.
  PlaceEnemy(*SlotMgr::GetSlot(4, 2));
  spawner->ForceBonusCube();
  EXPECT_FALSE(spawner->IsBonusActivated());
}

TEST_F(CubeOfferTest, LargeShapesUnlockAtFiveElevenAndSeventeenOnce) {
  const int level = AddLevel({"...", "...", "..."}, 2);
  // Joins the expected lists in order and compares them with the spawner's list. Order and
  // duplicates both matter, so a list unlocked twice would fail.
  const auto expectLarge = [&](std::vector<std::vector<game::CubeShape>> lists) {
    std::vector<std::string> expected;
    for (const auto& list : lists)
      for (const std::string& name : game::CubeShapes::TemplateNames(list)) expected.push_back(name);
    EXPECT_EQ(spawner->LargeCubeTemplates, expected);
  };
  // Four is the last level before the first unlock, and five is the first with it. The jump to 17
  // passes 11 as well, so both remaining lists must join in a single load.
  Storage::LevelTotal.Set(4);
  loader->LoadLevel(level);
  expectLarge({shapes.Large});
  Storage::LevelTotal.Set(5);
  loader->LoadLevel(level);
  expectLarge({shapes.Large, shapes.Unlock0});
  Storage::LevelTotal.Set(17);
  loader->LoadLevel(level);
  // The second load at the same level shows that lists already unlocked are not appended again.
  loader->LoadLevel(level);
  expectLarge({shapes.Large, shapes.Unlock0, shapes.Unlock1, shapes.Unlock2});
}

struct PlacementCase {
  const char* Shape;
  Cell At;  // none when X < 0
  bool Placeable;
};

TEST_F(CubeOfferTest, AGroupIsPlaceableOnlyOnFreePlayerSlotsWithoutBlockingObstacles) {
  // Player rows 1 and 2; a stone at (1, 2), a multiplier at (2, 1), an enemy at (0, 2).
  loader->LoadLevel(AddLevel({"...", "...", ".#.", "..x", "..."}, 3));
  PlaceEnemy(*SlotMgr::GetSlot(0, 2));
  // The cell given is where the shape's [0, 0] cell goes. An upright pair at (2, 1) covers the
  // multiplier and (2, 2), both usable; at (2, 2) it would reach row 3, above the player rows. A
  // single cube at (1, 0) fails because the merge row is not a player row.
  const std::vector<PlacementCase> cases{
      {"PairAcross", {0, 1}, true},  {"PairAcross", {2, 1}, false}, {"PairUp", {0, 1}, false},
      {"PairUp", {1, 1}, false},     {"PairUp", {2, 1}, true},      {"Single", {2, 2}, true},
      {"PairUp", {2, 2}, false},     {"Single", {1, 0}, false},     {"Single", {-1, 0}, false},
      {"CornerLeft", {1, 1}, false}, {"CornerLeft", {2, 1}, true}, {"CornerRight", {1, 1}, false},
  };
  for (const PlacementCase& c : cases) {
    GameObject* object = engine::Instantiate(game::CubeShape{c.Shape, {}}.TemplateName());
    const game::CubeWrapper& group = *object->GetComponent<game::CubeWrapper>();
    // A negative column stands for having no slot at all, and CanPlaceCube must answer false for
    // null instead of reading it.
    const Slot* at = c.At.X < 0 ? nullptr : SlotMgr::GetSlot(c.At.X, c.At.Y);
    EXPECT_EQ(group.CanPlaceCube(at), c.Placeable) << c.Shape << " at " << c.At.X << "," << c.At.Y;
    engine::Destroy(*object);
  }
}

TEST_F(CubeOfferTest, PlacingAGroupFillsItsSlotsAddsRageAndStartsTheTurnUnlessStopped) {
  loader->LoadLevel(AddLevel(std::vector<std::string>(6, "...."), 4));
  auto& manager = NewObject("GameManager").AddComponent<GMgr>();
  int turns = 0;
  GMgr::PlayerDoneEvent.Add(nullptr, "probe", [&] { ++turns; });
  // The first pass places a group in a running game, the second in a stopped one. The counter is
  // not reset in between, so it must be 1 after both: raised by the first placement and left alone
  // by the second.
  for (const bool stopped : {false, true}) {
    manager.DebugStopGame = stopped;
    const int row = stopped ? 2 : 1;
    const float rageBefore = manager.RageMeter;
    GameObject* object = engine::Instantiate(game::CubeShape{"CornerRight", {}}.TemplateName());
    game::CubeWrapper& group = *object->GetComponent<game::CubeWrapper>();
    // The cubes are fetched before placing, because PlaceCube detaches them and marks the group
    // for destruction.
    const std::vector<PlayerCube*> cubes = group.LiveCubes();
    group.PlaceCube(*SlotMgr::GetSlot(1, row));
    EXPECT_EQ(SlotMgr::GetSlot(1, row)->OccupyingPlayerCube.Get(), cubes[0]);
    EXPECT_EQ(SlotMgr::GetSlot(2, row)->OccupyingPlayerCube.Get(), cubes[1]);
    EXPECT_EQ(SlotMgr::GetSlot(1, row + 1)->OccupyingPlayerCube.Get(), cubes[2]);
    // Placed cubes must no longer hang under the group, or they would be destroyed together with
    // it.
    for (const PlayerCube* cube : cubes) EXPECT_EQ(cube->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(object->IsDestroying());
    // The meter rises by 2 for this group of three cubes, and does so in the stopped game too.
    // Stopping holds back the turn, not the rage.
    EXPECT_FLOAT_EQ(manager.RageMeter, rageBefore + 2.0f);
    EXPECT_EQ(turns, 1) << (stopped ? "a stopped game starts no turn" : "the placement starts the turn");
  }
}

TEST_F(CubeOfferTest, ARestingGroupDrawsItsNumbersLargerAndPlacedCubesAtTheBoardsSize) {
  loader->LoadLevel(AddLevel(std::vector<std::string>(6, "....."), 4));
  spawner->SpawnCube();
  game::CubeWrapper& group = *spawner->CurrentCube.Get();
  const std::vector<PlayerCube*> cubes = group.LiveCubes();
  runtime.RunFor(0.6);
  for (const PlayerCube* cube : cubes)
    EXPECT_FLOAT_EQ(cube->ValueText->GetTransform().LocalScale().x, game::CubeWrapper::kRestLabelBoost) << "at rest";
  // Grown to full size, as while dragged, the numbers are the board's again.
  group.GetTransform().SetLocalScale(glm::vec3(1.0f));
  runtime.RunFrames(1);
  EXPECT_FLOAT_EQ(cubes.front()->ValueText->GetTransform().LocalScale().x, 1.0f);
  // Halfway between the resting scale of 0.5 and full size the boost is halfway too, so it falls
  // in a straight line from kRestLabelBoost to 1.
  EXPECT_FLOAT_EQ(game::CubeWrapper::LabelBoostAt(0.75f), (game::CubeWrapper::kRestLabelBoost + 1.0f) * 0.5f);

  // Shrinks the group back to rest and lets a frame enlarge the labels again. Without this the
  // labels would already be at the board's size, and the check after placing would prove nothing.
  group.GetTransform().SetLocalScale(glm::vec3(game::CubeWrapper::kRestScale));
  runtime.RunFrames(1);
  group.PlaceCube(*SlotMgr::GetSlot(1, 1));
  // No frame runs between placing and this check, so PlaceCube itself must put the labels back.
  // Once detached, the cubes no longer follow the group's scale.
  for (const PlayerCube* cube : cubes)
    EXPECT_FLOAT_EQ(cube->ValueText->GetTransform().LocalScale().x, 1.0f) << "on the board";
}

TEST_F(CubeOfferTest, TheCameraFramesEveryBoardSizeWithTheOfferOnScreen) {
  const game::CameraRig rig = game::CameraRig::Build(game::CamerasFile::Load(), {});
  // The rig has to know where the offer rests and how much room the shapes take, so that it can
  // keep them in view along with the board.
  rig.FrameOffer(*spawner->RestPoint.Get(), shapes.Span());
  // During play, as the start menu leaves it.
  rig.Game->Priority = 10;
  rig.Menu->Priority = 0;
  const engine::Camera& camera = *rig.Main.Get();
  // A point is visible when both viewport coordinates lie between 0 and 1 and its depth is
  // positive. The depth check matters because a point behind the camera can otherwise land inside
  // the same range.
  const auto onScreen = [&](glm::vec3 world) {
    const glm::vec3 v = camera.WorldToViewportPoint(world);
    return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f && v.z > 0.0f;
  };
  for (int width = 4; width <= 7; ++width) {
    for (int height = 7; height <= 10; ++height) {
      loader->LoadLevel(AddLevel(std::vector<std::string>(static_cast<size_t>(height), std::string(width, '.')), 4));
      spawner->SpawnCube();
      runtime.RunFor(0.6);
      for (const auto& ref : board->Slots) {
        const glm::vec3 p = ref->GetTransform().Position();
        // Slots stand two units apart, so one unit to each side of the centre gives the corners of
        // a slot's square. Testing corners catches an edge column whose centre is visible but
        // whose outer half is cut off.
        for (const glm::vec3 corner : {glm::vec3(-1, 0, -1), glm::vec3(1, 0, -1), glm::vec3(-1, 0, 1), glm::vec3(1, 0, 1)})
          ASSERT_TRUE(onScreen(p + corner)) << width << "x" << height << " slot " << ref->X << "," << ref->Y;
      }
      for (const PlayerCube* cube : spawner->CurrentCube->LiveCubes())
        EXPECT_TRUE(onScreen(cube->GetTransform().Position())) << width << "x" << height << " offer";
      // The group rests below the merge row, not on the board.
      EXPECT_LT(spawner->RestPoint->Position().z, -1.0f);
    }
  }
}

TEST_F(CubeOfferTest, AResizedScreenGetsTheBoardFittedAgain) {
  const game::CameraRig rig = game::CameraRig::Build(game::CamerasFile::Load(), {});
  rig.Game->Priority = 10;
  rig.Menu->Priority = 0;
  engine::Camera& camera = *rig.Main.Get();
  loader->LoadLevel(AddLevel(std::vector<std::string>(10, "......."), 5));
  runtime.RunFrames(1);
  const glm::vec3 middle = SlotMgr::GetSlot(3, 5)->GetTransform().Position();
  // The distance to a slot near the centre of the board is the measure of how far out the camera
  // stands before the resize.
  const float portrait = glm::length(camera.GetTransform().Position() - middle);
  // A landscape window: no longer the board's width but its depth decides, so the camera
  // comes closer.
  game::Screen::SetSize(1920, 1080);
  // The game's screen size and the camera's pixel size are set to the same values, so the fitting
  // and the projection work with one aspect ratio.
  camera.SetPixelSize(1920, 1080);
  runtime.RunFrames(1);
  EXPECT_LT(glm::length(camera.GetTransform().Position() - middle), portrait * 0.9f);
  for (const auto& ref : board->Slots) {
    const glm::vec3 v = camera.WorldToViewportPoint(ref->GetTransform().Position());
    EXPECT_TRUE(v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f) << ref->X << "," << ref->Y;
  }
}

TEST_F(BoardTest, TheBonusBannerGrowsInThenItsTextFadesAndARestartBeginsAgain) {
  GameObject& canvas = NewObject("Hud");
  canvas.AddComponent<engine::Canvas>();
  GameObject& object = NewObject("Banner", &canvas.GetTransform());
  auto& text = object.AddComponent<engine::UiText>("BONUS LEVEL!");
  text.Color.a = 0.0f;
  auto& banner = object.AddComponent<game::BonusLevelUI>();
  banner.Text = &text;
  // Adding the component is enough to shrink the banner to nothing, before any animation has been
  // started.
  EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(0.0f)) << "hidden from the start";

  banner.StartAnimation();
  runtime.RunFor(0.1);
  EXPECT_NEAR(text.Color.a, 1.0f, 1e-4f);
  runtime.RunFor(0.5);
  // The restart comes 0.6 s into the first run. One second later the text must still be fully
  // visible: had the old clock kept running, it would stand at 1.6 s, past the moment where the
  // text begins to fade.
  banner.StartAnimation();
  EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(0.0f)) << "a restart begins from nothing";
  runtime.RunFor(1.0);
  EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.0f, 1e-3f);
  EXPECT_NEAR(text.Color.a, 1.0f, 1e-4f) << "the text stays until 1.33 s";
  runtime.RunFor(0.9);
  EXPECT_NEAR(text.Color.a, 0.0f, 1e-4f);
  EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.0f, 1e-3f) << "the banner keeps its size";
}

// [SECTION] what goes wrong in the shapes file

struct BrokenShapes {
  const char* What;
  std::function<void(nlohmann::ordered_json&)> Break;
  const char* Problem;
};

TEST(ShapesContentFile, TheShippedShapesLoadAndEveryMistakeNamesItsField) {
  const game::CubeShapes shipped = game::ShapesFile::Load();
  EXPECT_EQ(shipped.Small.front().Cells, (std::vector<glm::ivec2>{{0, 0}}));
  EXPECT_EQ(shipped.Bonus.Cells.size(), 10u);

  // The asset folder is a global setting, so the original is remembered here and put back at the
  // end for the tests that run afterwards.
  const std::filesystem::path assets = game::ContentFile::AssetFolder();
  nlohmann::ordered_json good;
  std::ifstream(assets / game::ShapesFile::kContentFile) >> good;
  test::TempDir folder("korvex-shapes");
  // Opening an output stream does not create directories, so the content folder has to exist
  // before the first broken file is written.
  std::filesystem::create_directories(folder.Path() / "content");
  game::ContentFile::SetAssetFolder(folder.Path());
  const std::vector<BrokenShapes> cases{
      {"fallback first", [](auto& j) { std::swap(j["small"][0], j["small"][1]); }, "single cube"},
      {"no finger cell", [](auto& j) { j["large"][0]["cells"][0] = {5, 5}; }, "[0, 0]"},
      {"cell twice", [](auto& j) { j["large"][1]["cells"][1] = {0, 0}; }, "already in the shape"},
      {"short bonus", [](auto& j) { j["bonus"]["cells"].erase(9); }, "bonus group is one row"},
      {"same name", [](auto& j) { j["rare"][0]["name"] = "Single"; }, "used twice"},
      {"unknown list", [](auto& j) { j["huge"] = nlohmann::ordered_json::array(); }, "huge"},
  };
  for (const BrokenShapes& c : cases) {
    // Each case starts from a fresh copy of the good document, so it contains exactly one mistake
    // and the error can be traced to it.
    nlohmann::ordered_json broken = good;
    c.Break(broken);
    // The stream is a temporary that is closed at the end of this statement, so the text is
    // completely on disk before the next line loads it.
    std::ofstream(folder.Path() / game::ShapesFile::kContentFile) << broken.dump(2);
    try {
      game::ShapesFile::Load();
      // Reaching this line means the broken file was accepted. The failure is recorded without
      // stopping the loop, so the remaining cases still run and the asset folder is still
      // restored.
      ADD_FAILURE() << c.What << ": loaded";
    } catch (const game::ContentError& error) {
      EXPECT_EQ(error.File(), game::ShapesFile::kContentFile) << c.What;
      EXPECT_NE(std::string(error.what()).find(c.Problem), std::string::npos) << c.What << ": " << error.what();
    }
  }
  game::ContentFile::SetAssetFolder(assets);
}

}  // namespace
