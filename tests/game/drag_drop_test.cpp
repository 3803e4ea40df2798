// Drag and drop in the real game scene, through the engine's input and the camera's rays:
// picking the offer up, snapping onto fitting slots, where a drop lands (also just after
// sliding off the slots), putting the group back, the dialog gate, the merge highlight with
// its stone rule, the multiplier preview, and frames that allocate nothing while dragging.

#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/runtime/scene_api.h"
#include "engine/core/transform.h"
#include "game/board/cube_drag_drop.h"
#include "game/dialogs/base_dialog.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/obstacle_merge.h"
#include "game/levels/obstacle_multiplier.h"
#include "support/allocation_counter.h"
#include "tests/game/main_scene_fixture.h"

namespace {

using game::CubeWrapper;
using game::GMgr;
using game::PlayerCube;

// A dialog with nothing in it, enough to be shown and closed.
class PlainDialog final : public game::BaseDialog {
 public:
  static constexpr const char* kTemplateName = "PlainDialog";
  void OnCreate() override {}
};

// A 3-wide board with player rows 1 to 3 and two enemy rows above.
const std::vector<std::string> kOpenBoard{"...", "...", "...", "...", "...", "..."};

class DragDropTest : public test::MainSceneTest {
 protected:
  void CountPlacements() {
    GMgr::PlayerDoneEvent.Add(nullptr, "probe", [this] { ++placements; });
  }
  static game::CubeDragDrop& DragDrop() { return *engine::FindObjectOfType<game::CubeDragDrop>(); }
  static glm::vec3 RestPosition() { return Spawner().RestPoint->Position(); }
  static float GroupScale(const CubeWrapper& group) { return group.GetTransform().LocalScale().x; }
  // Back on offer: at its rest point, at half size, still draggable, nothing placed.
  void ExpectAtRest(const CubeWrapper& group) {
    EXPECT_FLOAT_EQ(GroupScale(group), 0.5f);
    EXPECT_EQ(group.TouchPoint->Position(), RestPosition());
    EXPECT_TRUE(group.IsDraggable);
    EXPECT_EQ(placements, 0);
    EXPECT_EQ(DragDrop().SelectedCube(), nullptr);
  }
  // A point on the drag surface below the merge row, beside the offer: off the board.
  static glm::vec2 OffTheBoard() { return ScreenPoint({-0.5f, 0.0f, -3.5f}); }
  static float WrapperY(const PlayerCube& cube) { return cube.ScalingWrapper->LocalPosition().y; }

  int placements = 0;
};

// [SECTION] where a drop lands

struct DropCase {
  const char* Name;
  bool Phone;
  bool TutorialFlag;  // set, with no tutorial in the scene yet
};
void PrintTo(const DropCase& c, std::ostream* out) { *out << c.Name; }

class DragDropLandingTest : public DragDropTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DragDropLandingTest, TheGroupGrowsSnapsOntoTheSlotAndIsPlacedThereOnRelease) {
  const DropCase& c = GetParam();
  PlayBoard(kOpenBoard, 4);
  CubeWrapper& group = Offer("PairAcross", 3);
  const std::vector<PlayerCube*> cubes = group.LiveCubes();
  CountPlacements();
  if (c.Phone) UsePhone();
  game::Storage::TutorialEnabled.Set(c.TutorialFlag);

  DragOfferTo(1, 2);
  EXPECT_EQ(DragDrop().SelectedCube(), &group);
  EXPECT_FLOAT_EQ(GroupScale(group), 1.0f) << "full size while held";
  EXPECT_EQ(group.TouchPoint->Position(), SlotAt(1, 2).GetTransform().Position()) << "snapped onto the slot";
  EXPECT_EQ(placements, 0);

  Release();
  EXPECT_EQ(placements, 1);
  EXPECT_EQ(SlotAt(1, 2).OccupyingPlayerCube.Get(), cubes[0]);
  EXPECT_EQ(SlotAt(2, 2).OccupyingPlayerCube.Get(), cubes[1]);
  EXPECT_EQ(DragDrop().SelectedCube(), nullptr);
  EXPECT_FALSE(Spawner().CurrentCube) << "the group dissolved into its slots";
}

INSTANTIATE_TEST_SUITE_P(Fingers, DragDropLandingTest,
                         ::testing::Values(DropCase{"Mouse", false, false}, DropCase{"PhoneTouch", true, false},
                                           DropCase{"TutorialFlagWithNoTutorialYet", false, true}),
                         [](const ::testing::TestParamInfo<DropCase>& param) { return std::string(param.param.Name); });

TEST_F(DragDropTest, ReleasedOverAnOccupiedSlotItLandsOnTheLastSlotItFitted) {
  PlayBoard(kOpenBoard, 4);
  PutCube(2, 1, 1);
  CubeWrapper& group = Offer("Single", 2);
  PlayerCube* cube = group.LiveCubes().front();
  CountPlacements();
  DragOfferTo(1, 1);
  MoveTo(SlotPoint(2, 1));
  MoveTo(SlotPoint(2, 1));
  EXPECT_NE(group.TouchPoint->Position(), SlotAt(2, 1).GetTransform().Position()) << "no snap where it does not fit";
  Release();
  EXPECT_EQ(placements, 1);
  EXPECT_EQ(SlotAt(1, 1).OccupyingPlayerCube.Get(), cube);
}

TEST_F(DragDropTest, ATouchThatStartsOnEmptySpacePicksNothingUpForTheWholeTouch) {
  PlayBoard(kOpenBoard, 4);
  CubeWrapper& group = Offer("Single", 2);
  CountPlacements();
  Press(SlotPoint(1, 2));
  MoveTo(OfferPoint());
  MoveTo(SlotPoint(1, 1));
  MoveTo(SlotPoint(1, 1));
  Release();
  ExpectAtRest(group);
  EXPECT_FALSE(SlotAt(1, 1).OccupyingPlayerCube);
}

struct ThrottleCase {
  const char* Name;
  int FramesOffTheSlots;  // from the frame the finger leaves the slots to the release
  bool Lands;
};
void PrintTo(const ThrottleCase& c, std::ostream* out) { *out << c.Name; }

class DragDropThrottleTest : public DragDropTest, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(DragDropThrottleTest, ADropJustAfterSlidingOffTheSlotsStillLandsALaterOneGoesBack) {
  const ThrottleCase& c = GetParam();
  PlayBoard(kOpenBoard, 4);
  CubeWrapper& group = Offer("Single", 2);
  PlayerCube* cube = group.LiveCubes().front();
  CountPlacements();
  DragOfferTo(1, 1);
  MoveTo(OffTheBoard());
  EXPECT_EQ(DragDrop().SelectedSlot(), nullptr);
  runtime.RunFrames(c.FramesOffTheSlots - 1);
  Release();
  if (c.Lands) {
    EXPECT_EQ(placements, 1);
    EXPECT_EQ(SlotAt(1, 1).OccupyingPlayerCube.Get(), cube);
  } else {
    ExpectAtRest(group);
    EXPECT_FALSE(SlotAt(1, 1).OccupyingPlayerCube);
  }
}

// The throttle is 0.15 s: 9 frames.
INSTANTIATE_TEST_SUITE_P(Timing, DragDropThrottleTest,
                         ::testing::Values(ThrottleCase{"After0_10sLands", 6, true},
                                           ThrottleCase{"After0_13sLands", 8, true},
                                           ThrottleCase{"After0_17sGoesBack", 10, false},
                                           ThrottleCase{"After0_5sGoesBack", 30, false}),
                         [](const ::testing::TestParamInfo<ThrottleCase>& param) {
                           return std::string(param.param.Name);
                         });

TEST_F(DragDropTest, WhileADialogIsOpenTouchesMoveNothing) {
  RegisterDialog<PlainDialog>();
  PlayBoard(kOpenBoard, 4);
  CubeWrapper& group = Offer("Single", 2);
  CountPlacements();
  auto* dialog = game::DialogMgr::CreateAndWait<PlainDialog>();
  ASSERT_NE(dialog, nullptr);
  dialog->Show();
  DragOfferTo(1, 1);
  EXPECT_EQ(DragDrop().SelectedCube(), nullptr);
  EXPECT_FLOAT_EQ(GroupScale(group), 0.5f);
  Release();
  ExpectAtRest(group);

  dialog->Hide(false);
  // Until its out-animation has ended the dialog is still up, and the board still waits.
  ASSERT_TRUE(runtime.RunUntil([] { return !game::DialogMgr::Instance()->AreThereActiveDialogs(); }, 1.0));
  DropOfferOn(1, 1);
  EXPECT_EQ(placements, 1) << "once the dialog has closed the board answers again";
}

// [SECTION] the merge highlight

TEST_F(DragDropTest, RowsTheDropWouldCompleteBobAndPulseButARowWithAStoneDoesNot) {
  // Row 1: two cubes. Row 2: a cube and a plus cube. Row 3: a stone and a cube. The three-cube
  // column dropped at (2, 1) would complete all three rows; the real merge would take the
  // stone's row too, but the highlight never shows a row with a stone.
  PlayBoard({"...", "...", "#..", ".+.", "...", "..."}, 4);
  PlayerCube& row1a = PutCube(0, 1, 1);
  PlayerCube& row1b = PutCube(1, 1, 1);
  PlayerCube& row2 = PutCube(0, 2, 1);
  PlayerCube& row3 = PutCube(1, 3, 1);
  auto& plus = *dynamic_cast<game::ObstacleMerge*>(SlotAt(1, 2).Obstacle.Get());
  runtime.RunFor(1.1);  // the plus cube has grown in
  CubeWrapper& group = Offer("ColumnThree", 2);
  const std::vector<PlayerCube*> dragged = group.LiveCubes();

  DragOfferTo(2, 1);
  for (const PlayerCube* cube : {&row1a, &row1b, &row2, dragged[0], dragged[1]})
    EXPECT_TRUE(cube->IsColorAnimating()) << "a cube of a completed row pulses";
  EXPECT_TRUE(plus.IsColorAnimating());
  EXPECT_FALSE(row3.IsColorAnimating()) << "the stone's row is not shown";
  EXPECT_FALSE(dragged[2]->IsColorAnimating());
  runtime.RunFrames(12);
  EXPECT_GT(WrapperY(row1a), 0.05f) << "and bobs";
  EXPECT_GT(plus.ScalingWrapper->LocalPosition().y, 0.05f);
  EXPECT_GT(WrapperY(*dragged[1]), 0.05f);
  EXPECT_EQ(WrapperY(row3), 0.0f);

  MoveTo(OffTheBoard());
  runtime.RunFrames(2);
  for (const PlayerCube* cube : {&row1a, &row2, dragged[0]}) {
    EXPECT_FALSE(cube->IsColorAnimating());
    EXPECT_NEAR(WrapperY(*cube), 0.0f, 1e-5f) << "back down";
  }
  EXPECT_FALSE(plus.IsColorAnimating());
  EXPECT_EQ(plus.Renderer->PropertyBlock().BaseColor(), plus.DefaultColor());
  EXPECT_NEAR(plus.ScalingWrapper->LocalPosition().y, 0.0f, 1e-5f);
}

TEST_F(DragDropTest, ACubeOverAMultiplierShowsTheProductAndBecomesItWhenPlaced) {
  PlayBoard({"...", "...", "...", ".x.", "...", "..."}, 4);
  auto& cell = *dynamic_cast<game::ObstacleMultiplier*>(SlotAt(1, 2).Obstacle.Get());
  const engine::Ref<game::ObstacleMultiplier> cellRef = &cell;
  const auto cellMaterial = cell.Renderer->GetMaterial();
  CubeWrapper& group = Offer("Single", 4);
  PlayerCube& cube = *group.LiveCubes().front();

  DragOfferTo(1, 2);
  EXPECT_EQ(cube.ValueText->Text, "8") << "hovering a x2 cell";
  EXPECT_EQ(cell.PS->GetTransform().Position().y, 2.0f) << "the sparkles rise above the cube";
  MoveTo(SlotPoint(0, 2));
  MoveTo(SlotPoint(0, 2));
  EXPECT_EQ(cube.ValueText->Text, "4") << "left the cell";
  EXPECT_EQ(cube.Value, 4);
  MoveTo(SlotPoint(1, 2));
  MoveTo(SlotPoint(1, 2));
  Release();
  EXPECT_EQ(cube.Value, 8);
  EXPECT_EQ(cube.ValueText->Text, "8");
  EXPECT_EQ(cube.Renderer->GetMaterial(), cellMaterial) << "it wears the cell";
  EXPECT_FALSE(SlotAt(1, 2).Obstacle);
  runtime.RunFrames(1);
  EXPECT_FALSE(cellRef) << "the cell is used up";
  ASSERT_NE(cube.GetGameObject().GetComponentInChildren<engine::ParticleSystem>(), nullptr) << "its sparkles stay with the cube";

  // Later drags settle every cube on the board back to its own colour: the cell's, now.
  Offer("Single", 1);
  DragOfferTo(0, 3);
  MoveTo(OffTheBoard());
  EXPECT_EQ(cube.Renderer->PropertyBlock().BaseColor(), cellMaterial->BaseColor);
}

// [SECTION] steady frames

TEST_F(DragDropTest, HoldingTheGroupStillOverTheBoardOrBesideItAllocatesNothing) {
  PlayBoard(kOpenBoard, 4);
  PutCube(0, 1, 1);
  PutCube(1, 1, 1);
  Offer("Single", 2);
  DragOfferTo(2, 1);  // with the highlight on
  runtime.RunFrames(5);
  {
    test::CountAllocations allocations;
    for (int i = 0; i < 30; ++i) MoveTo(SlotPoint(2, 1));
    EXPECT_EQ(allocations.Count(), 0u) << "over a slot, highlight on";
  }
  MoveTo(OffTheBoard());
  runtime.RunFrames(5);
  test::CountAllocations allocations;
  for (int i = 0; i < 30; ++i) MoveTo(OffTheBoard());
  EXPECT_EQ(allocations.Count(), 0u) << "beside the board";
}

}  // namespace
