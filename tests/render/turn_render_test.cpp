// The turn as a phone shows it (540 x 960, real renderer): a group dragged over the board with
// the row it would complete bobbing and glowing, and a merged row's cubes arcing into the
// merge cubes. Each test writes its picture (to $KORVEX_SHOT_DIR, or the temporary folder)
// and checks what the player would see at the cubes' screen points.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/services/local_network_reachability.h"
#include "engine/services/recording_haptics.h"
#include "engine/services/recording_publisher_sdk.h"
#include "engine/services/services.h"
#include "engine/services/services_driver.h"
#include "engine/runtime/time.h"
#include "render/game_scene_render_fixture.h"
#include "render/offscreen_fixture.h"
#include "tests/game/main_scene_fixture.h"

namespace {

using game::PlayerCube;

class TurnRenderTest : public test::GameSceneRenderTest, public test::TurnDriver {
 protected:
  TurnRenderTest() : TurnDriver(runtime) {}

  void SetUp() override { OpenScreen(540, 960); }

  // The picture at a world point (At counts rows from the top).
  test::Rgb Seen(glm::vec3 world) const {
    const glm::vec2 p = ScreenPoint(world);
    return At(static_cast<int>(p.x), Height() - 1 - static_cast<int>(p.y));
  }
  // A point on the face of the cube's body turned to the camera, below its number.
  static glm::vec3 FaceOf(const PlayerCube& cube) {
    const engine::Transform& body = cube.Renderer->GetTransform();
    const glm::vec3 half = body.LossyScale() * 0.5f;
    return body.Position() + glm::vec3(0.0f, -0.5f * half.y, -0.98f * half.z);
  }
  static bool IsBlue(test::Rgb c) { return c.B > 150 && c.B > c.R + 60; }
  static bool IsGolden(test::Rgb c) { return c.R > 170 && c.G > 110 && c.B < 110; }
};

const std::vector<std::string> kBoard{".....", ".....", ".....", ".....", ".....", ".....", ".....", "....."};

TEST_F(TurnRenderTest, ADraggedGroupSnapsOverTheBoardAndTheRowItWouldCompleteGlows) {
  PlayBoard(kBoard, 5);
  for (int x = 0; x < 3; ++x) PutCube(x, 1, 2);
  PutCube(1, 2, 3);
  Offer("PairAcross", 4);
  DragOfferTo(3, 1);
  // Into the bob, at a moment when the pulse is well towards the merge colour.
  runtime.RunFrames(10);
  const auto pulse = [] { return (std::sin(PlayerCube::kPulseSpeed * engine::Time::GameTime()) + 1.0f) * 0.5f; };
  ASSERT_TRUE(runtime.RunUntil([&] { return pulse() > 0.9f; }, 2.0));
  RenderFrame();
  KeepFrame("korvex-turn-drag.png");
  const PlayerCube& dragged = *Spawner().CurrentCube->LiveCubes().front();
  EXPECT_TRUE(IsBlue(Seen(FaceOf(dragged)))) << "the held group is drawn on the slot";
  const PlayerCube& inRow = *SlotAt(0, 1).OccupyingPlayerCube.Get();
  ASSERT_TRUE(inRow.IsColorAnimating());
  EXPECT_GT(inRow.ScalingWrapper->LocalPosition().y, 0.1f);
  const test::Rgb glowing = Seen(FaceOf(inRow));
  const test::Rgb resting = Seen(FaceOf(*SlotAt(1, 2).OccupyingPlayerCube.Get()));
  EXPECT_FALSE(Near(glowing, resting, 12)) << "the row that would merge stands out from the others";
}

TEST_F(TurnRenderTest, AMergedRowsCubesArcIntoTheMergeCubes) {
  PlayBoard(kBoard, 5);
  for (int x = 0; x < 4; ++x) PutCube(x, 1, 3);
  Offer("Single", 3);
  DropOfferOn(4, 1);
  runtime.RunFor(0.4);
  RenderFrame();
  KeepFrame("korvex-turn-merge.png");
  const PlayerCube& flying = *SlotAt(2, 1).OccupyingPlayerCube.Get();
  EXPECT_GT(flying.GetTransform().Position().y, 1.5f) << "in the air";
  EXPECT_TRUE(IsBlue(Seen(FaceOf(flying)))) << "and drawn there";
  EXPECT_TRUE(IsGolden(Seen(FaceOf(MergeCube(2))))) << "the merge cube waits below";
  runtime.RunFor(0.6);
  RenderFrame();
  KeepFrame("korvex-turn-merged.png");
  EXPECT_EQ(MergeCube(2).ValueText->Text, "4");
}

}  // namespace
