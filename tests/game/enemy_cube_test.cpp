// The enemy cube: its template, its lives and hits (the events before any life is taken, the
// punch, the throttled haptic, cubes that cannot be damaged), breaking once with its reward
// and sound or clearing without one, the neighbour links, and the normal cube's look (colour
// along the life gradient, height by lives under the level's cap, the lives on top).

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/null_audio_output.h"
#include "engine/core/layer_mask.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/world_text.h"
#include "game/audio/audio_manager.h"
#include "game/enemies/enemy_cube_colorizer.h"
#include "game/enemies/enemy_cube_normal.h"
#include "game/hud/object_scaler.h"
#include "game/util/game_settings.h"
#include "tests/game/enemy_board_fixture.h"

namespace {

// Failures name a case of a table by its name.
template <class Case>
  requires requires(const Case& c) { c.Name; }
// GoogleTest finds this overload by argument-dependent lookup, since the case structs live in the
// same unnamed namespace. The constraint keeps it away from types without a Name member.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.Name;
}

using engine::GameObject;
using game::EnemyCube;
using game::GMgr;
using game::Slot;
using game::SlotMgr;

// Each test starts on a freshly loaded empty board, three columns by five rows, so x runs 0 to 2
// and y runs 0 to 4 with larger y further up. Sound goes to a recording output and haptics to
// recorded calls, so the tests can count both.
class EnemyCubeTest : public test::EnemyBoardTest {
 protected:
  EnemyCubeTest() {
    engine::AudioClipRegistry clips;
    clips.Add({"Sounds/FX/BLOCK_DESTROY", {}, 0.4f});
    auto output = std::make_unique<engine::NullAudioOutput>(std::move(clips));
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards. The
    // runtime owns the output from then on.
    audio = output.get();
    runtime.SetAudio(std::move(output));
    engine::NewObject("GameSettings").AddComponent<game::GameSettings>();
    engine::NewObject("AudioManager").AddComponent<game::AudioManager>();
    // The stored level count and difficulty are both 0 here; a test that needs another level count
    // sets it before placing its cube.
    Load(AddEmptyLevel(3, 5, 2));
    // The haptic channels open one duration after the clock starts.
    runtime.RunFor(0.2);
  }

  // Counts break sounds since the fixture was built. It advances the game by one frame first, so a
  // cube destroyed just before the call is gone when it returns, and the tests that check for a
  // null Ref afterwards depend on that.
  size_t BreakSounds() {
    runtime.RunFrames(1);
    size_t count = 0;
    for (const engine::EffectPlay& play : audio->EffectPlays()) count += play.Clip == "Sounds/FX/BLOCK_DESTROY";
    return count;
  }
  // A running total for the whole test, so a check on one step compares it with an earlier
  // reading.
  size_t Transients() const { return haptics->Calls().Count("PlayTransient"); }

  // Takes the renderer found in the cube or its children and dereferences it unchecked, so the
  // cube must come from a template that has a body.
  static engine::MeshRenderer& Body(const EnemyCube& cube) {
    return *cube.GetGameObject().GetComponentInChildren<engine::MeshRenderer>();
  }
  static engine::WorldText& Label(const EnemyCube& cube) {
    return *cube.GetGameObject().GetComponentInChildren<engine::WorldText>();
  }
  // Expected colours are read from the same Const gradient the game uses, so retuning the asset
  // does not break the tests.
  static engine::Color GradientAt(float fraction) { return game::Const::Colors().EnemyCubeGradient.Evaluate(fraction); }

  // Not owned: valid only while the runtime keeps the output it was given.
  engine::NullAudioOutput* audio = nullptr;
};

// [SECTION] the template

TEST_F(EnemyCubeTest, TheNormalTemplateIsATriggerOnTheEnemyLayerWithItsBodyUnderTheScalingWrapper) {
  EnemyCube& cube = PlaceEnemy(*SlotMgr::GetSlot(1, 4), 5, 5);
  const GameObject& root = cube.GetGameObject();
  EXPECT_EQ(root.Layer(), engine::LayerMask::NameToLayer(EnemyCube::kLayerName));
  const auto* volume = root.GetComponent<engine::BoxCollider>();
  ASSERT_NE(volume, nullptr);
  EXPECT_TRUE(volume->IsTrigger());
  EXPECT_NE(root.GetComponent<game::ObjectScaler>(), nullptr) << "the punch scales the cube itself";
  // Fatal on failure, because the lines below dereference the wrapper.
  ASSERT_NE(cube.ScalingWrapper.Get(), nullptr);
  EXPECT_EQ(cube.ScalingWrapper->Parent(), &root.GetTransform());
  EXPECT_NE(cube.ScalingWrapper->GetGameObject().GetComponent<game::ObjectScaler>(), nullptr);
  EXPECT_TRUE(Body(cube).GetTransform().IsChildOf(*cube.ScalingWrapper.Get()));
  EXPECT_FALSE(Label(cube).GetTransform().IsChildOf(*cube.ScalingWrapper.Get())) << "the body's height must not squash it";
  EXPECT_GT(Label(cube).OutlineWidth, 0.0f);
}

// [SECTION] hits

struct HitCase {
  const char* Name;
  int Life;
  // Each hit deals one damage.
  int Hits;
  bool CanBeDamaged;
  int LifeAfter;  // when it survives
  bool Broken;
};

class EnemyCubeHitTest : public EnemyCubeTest, public testing::WithParamInterface<HitCase> {};

// Every hit must log two entries, both showing the lives from before it. Three lives and three
// hits give damage and hit at 3, then at 2, then at 1, and the third hit breaks the cube. A cube
// that cannot be damaged still raises both events: five hits at 3 lives log ten entries, all at 3.
TEST_P(EnemyCubeHitTest, EveryHitRaisesItsEventsBeforeAnyLifeIsTaken) {
  const HitCase& c = GetParam();
  EnemyCube& cube = PlaceEnemy(*SlotMgr::GetSlot(1, 4), c.Life, c.Life);
  cube.CanBeDamaged = c.CanBeDamaged;
  // The Ref reads null once the cube is gone, which the plain reference cannot show.
  const engine::Ref<EnemyCube> ref = &cube;
  std::vector<std::string> seen;
  cube.HitWithDamageEvent.Add(nullptr, "probe", [&](int32_t amount) {
    seen.push_back("damage " + std::to_string(amount) + " at " + std::to_string(ref->Life()));
  });
  cube.HitEvent.Add(nullptr, "probe", [&] { seen.push_back("hit at " + std::to_string(ref->Life())); });
  int destroyed = 0;
  // This event belongs to the class, not to one cube, so it would count any cube's end; the test
  // places just one.
  EnemyCube::CubeDestroyedEvent.Add(nullptr, "probe", [&](EnemyCube*) { ++destroyed; });

  std::vector<std::string> expected;
  for (int i = 0; i < c.Hits; ++i) {
    // Read before the hit, since Damage lowers the lives before it returns.
    const int before = cube.Life();
    expected.push_back("damage 1 at " + std::to_string(before));
    expected.push_back("hit at " + std::to_string(before));
    cube.Damage(1);
  }
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(destroyed, c.Broken ? 1 : 0);
  EXPECT_EQ(manager->CubesBrokenThisRound, c.Broken ? 1 : 0);
  // The reward is 1 per cube broken, whatever its lives: the three-life case pays the same as the
  // one-life case.
  EXPECT_EQ(GMgr::MoneyEarnedThisRound(), c.Broken ? 1 : 0);
  // Must come before the Ref check, because the frame run inside BreakSounds is what removes a
  // broken cube.
  EXPECT_EQ(BreakSounds(), c.Broken ? 1u : 0u);
  EXPECT_EQ(ref.Get() == nullptr, c.Broken);
  if (!c.Broken) {
    // Read only for a survivor; after a break the reference no longer names a live cube.
    EXPECT_EQ(cube.Life(), c.LifeAfter);
  }
}

// LifeAfter is 0 in the breaking rows and is not compared there.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyCubeHitTest,
    testing::Values(HitCase{"LastLifeBreaksOnTheFirstHit", 1, 1, true, 0, true},
                    HitCase{"TwoLivesSurviveOneHit", 2, 1, true, 1, false},
                    HitCase{"ThreeLivesBreakOnTheThirdHit", 3, 3, true, 0, true},
                    HitCase{"ACubeThatCannotBeDamagedKeepsItsLivesThroughFiveHits", 3, 5, false, 3, false},
                    HitCase{"EvenAtItsLastLife", 1, 5, false, 1, false}),
    test::CaseName<HitCase>);

TEST_F(EnemyCubeTest, AHitPunchesTheCubeOnceWhileItRunsAndBuzzesThroughTheThrottle) {
  EnemyCube& cube = PlaceEnemy(*SlotMgr::GetSlot(1, 4), 50, 50);
  // Hits on such a cube still punch and buzz but take no life, so it can be hit at will and still
  // has its 50 at the end.
  cube.CanBeDamaged = false;
  engine::Transform& root = cube.GetTransform();
  const auto& punch = *cube.GetGameObject().GetComponent<game::ObjectScaler>();
  for (int i = 0; i < 5; ++i) cube.Damage(1);
  EXPECT_TRUE(punch.IsScaling());
  EXPECT_EQ(Transients(), 1u) << "five hits in one frame buzz once";

  runtime.RunFrames(3);
  // A snapshot of the punch's progress: a restart by the next hit would set it back, and no frame
  // runs between the two readings.
  const float climbed = punch.currentScaleTime;
  cube.Damage(1);
  EXPECT_FLOAT_EQ(punch.currentScaleTime, climbed) << "a hit during the punch starts none";
  runtime.RunFrames(2);  // 0.083 s: the way out lands
  EXPECT_FLOAT_EQ(root.LocalScale().x, EnemyCube::kPunchScale);
  runtime.RunFor(0.1);
  EXPECT_FALSE(punch.IsScaling());
  EXPECT_EQ(root.LocalScale(), glm::vec3(1.0f)) << "out to 1.15 and back";

  cube.Damage(1);
  EXPECT_TRUE(punch.IsScaling()) << "the next hit punches again";
  // The total covers the whole test: one from the opening five hits and one from this hit, none
  // from the hit during the punch.
  EXPECT_EQ(Transients(), 2u) << "0.15 s later the channel is open again";
  EXPECT_EQ(cube.Life(), 50);
}

// [SECTION] leaving the board

struct DestroyCase {
  const char* Name;
  // Passed straight to DestroyCube: true is a break that pays, buzzes and sounds, false a silent
  // removal.
  bool Killed;
};

class EnemyCubeDestroyTest : public EnemyCubeTest, public testing::WithParamInterface<DestroyCase> {};

TEST_P(EnemyCubeDestroyTest, DestroyingTwiceRaisesEachEventOnceAndOnlyABreakPays) {
  const bool killed = GetParam().Killed;
  Slot& slot = *SlotMgr::GetSlot(2, 3);
  EnemyCube& cube = PlaceEnemy(slot, 4, 4);
  const engine::Ref<EnemyCube> ref = &cube;
  std::vector<bool> before;
  cube.BeforeCubeDestroyedEvent.Add(nullptr, "probe", [&](bool k) {
    before.push_back(k);
    EXPECT_EQ(slot.OccupyingEnemyCube.Get(), ref.Get()) << "raised first, while the cube still holds its slot";
  });
  std::vector<EnemyCube*> destroyed;
  EnemyCube::CubeDestroyedEvent.Add(nullptr, "probe", [&](EnemyCube* c) { destroyed.push_back(c); });
  // A baseline, so that the later check measures just what the two destroy calls add.
  const size_t transientsBefore = Transients();

  cube.DestroyCube(killed);
  // Still the same frame, so the object exists and the call is valid, but it must raise no event
  // and pay nothing a second time.
  cube.DestroyCube(killed);
  EXPECT_EQ(before, std::vector<bool>{killed});
  // Compares addresses only; the slot is already released at this point, before any frame has run.
  EXPECT_EQ(destroyed, std::vector<EnemyCube*>{&cube});
  EXPECT_EQ(slot.OccupyingEnemyCube.Get(), nullptr);
  EXPECT_EQ(manager->CubesBrokenThisRound, killed ? 1 : 0);
  EXPECT_EQ(GMgr::MoneyEarnedThisRound(), killed ? 1 : 0);
  EXPECT_EQ(Transients() - transientsBefore, killed ? 1u : 0u) << "the break's haptic";
  // Runs the frame that the null check on the next line needs.
  EXPECT_EQ(BreakSounds(), killed ? 1u : 0u);
  EXPECT_EQ(ref.Get(), nullptr) << "gone at the end of the frame";
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyCubeDestroyTest,
                         testing::Values(DestroyCase{"BrokenByThePlayer", true}, DestroyCase{"ClearedAtALoad", false}),
                         test::CaseName<DestroyCase>);

// [SECTION] neighbours

TEST_F(EnemyCubeTest, ACubeLinksToTheCubesAroundItBothWaysWhenItIsInitialised) {
  EnemyCube& left = PlaceEnemy(*SlotMgr::GetSlot(0, 2), 3, 3);
  EnemyCube& right = PlaceEnemy(*SlotMgr::GetSlot(2, 2), 3, 3);
  EnemyCube& above = PlaceEnemy(*SlotMgr::GetSlot(1, 3), 3, 3);
  EnemyCube& below = PlaceEnemy(*SlotMgr::GetSlot(1, 1), 3, 3);
  // The corner stands above left and beside above, so its own initialisation has to make links in
  // two directions.
  EnemyCube& corner = PlaceEnemy(*SlotMgr::GetSlot(0, 3), 3, 3);
  EXPECT_EQ(corner.BottomNeighbor.Get(), &left) << "a link made by the later cube";
  EXPECT_EQ(left.TopNeighbor.Get(), &corner);

  // Placed last, with all four sides taken, so its initialisation alone must fill its own links
  // and the facing link of each neighbour.
  EnemyCube& centre = PlaceEnemy(*SlotMgr::GetSlot(1, 2), 3, 3);
  EXPECT_EQ(centre.LeftNeighbor.Get(), &left);
  EXPECT_EQ(centre.RightNeighbor.Get(), &right);
  EXPECT_EQ(centre.TopNeighbor.Get(), &above);
  EXPECT_EQ(centre.BottomNeighbor.Get(), &below);
  EXPECT_EQ(left.RightNeighbor.Get(), &centre);
  EXPECT_EQ(right.LeftNeighbor.Get(), &centre);
  EXPECT_EQ(above.BottomNeighbor.Get(), &centre);
  EXPECT_EQ(below.TopNeighbor.Get(), &centre);
  EXPECT_EQ(left.LeftNeighbor.Get(), nullptr) << "the board's edge";
  EXPECT_EQ(corner.RightNeighbor.Get(), &above);

  left.DestroyCube(true);
  // The cube object goes at the end of a frame; after that the Ref held by centre reads null.
  runtime.RunFrames(1);
  EXPECT_EQ(centre.LeftNeighbor.Get(), nullptr) << "a broken neighbour reads as empty";
}

// [SECTION] the normal cube's look

struct HeightCase {
  const char* Name;
  int LevelTotal;
  int Life;
  int MaxLife;
  // Expected vertical scale of the ScalingWrapper, not a world height.
  float Height;
};

class EnemyCubeHeightTest : public EnemyCubeTest, public testing::WithParamInterface<HeightCase> {};

// The table fits a full height of 1 plus 0.1 for every four whole levels, capped at 1.5, and a
// line from 0.25 at no lives up to that full height. Level 19 gives 1.4. Level 20 with 5 of 10
// lives gives 0.25 + 0.5 * 1.25 = 0.875. Lives above the maximum count as full, so 12 of 10 gives
// 1.0.
TEST_P(EnemyCubeHeightTest, AFullCubeGrowsWithTheLevelUpToItsCapAndShrinksWithItsLives) {
  const HeightCase& c = GetParam();
  // Set before the cube is placed, so that every height it works out uses this count. The board
  // itself is not reloaded.
  game::Storage::LevelTotal.Set(c.LevelTotal);
  const EnemyCube& cube = PlaceEnemy(*SlotMgr::GetSlot(1, 4), c.Life, c.MaxLife);
  runtime.RunFor(0.25);
  EXPECT_NEAR(cube.ScalingWrapper->LocalScale().y, c.Height, 1e-4f);
  // Lives change the height alone; the width stays at 1.
  EXPECT_FLOAT_EQ(cube.ScalingWrapper->LocalScale().x, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyCubeHeightTest,
                         testing::Values(HeightCase{"FirstLevelFull", 0, 8, 8, 1.0f},
                                         HeightCase{"LevelThreeFull", 3, 8, 8, 1.0f},
                                         HeightCase{"LevelFourFullIsOneStepTaller", 4, 8, 8, 1.1f},
                                         HeightCase{"LevelNineteenFull", 19, 8, 8, 1.4f},
                                         HeightCase{"LevelTwentyFullReachesTheCap", 20, 8, 8, 1.5f},
                                         HeightCase{"LevelTwentyOneFull", 21, 8, 8, 1.5f},
                                         HeightCase{"LevelFortyFullStaysAtTheCap", 40, 8, 8, 1.5f},
                                         HeightCase{"FirstLevelOneOfTen", 0, 1, 10, 0.325f},
                                         HeightCase{"LevelTwentyHalf", 20, 5, 10, 0.875f},
                                         HeightCase{"NoLivesKeepsTheLowestHeight", 0, 0, 10, 0.25f},
                                         HeightCase{"MoreLivesThanTheRowsLargestIsFull", 0, 12, 10, 1.0f}),
                         test::CaseName<HeightCase>);

TEST_F(EnemyCubeTest, TheColourFollowsTheLivesOneHitBehindAndTheLabelShowsThemAtOnce) {
  EnemyCube& cube = PlaceEnemy(*SlotMgr::GetSlot(1, 4), 4, 4);
  const engine::MeshRenderer& body = Body(cube);
  EXPECT_EQ(body.PropertyBlock().BaseColor(), GradientAt(1.0f)) << "a full cube wears the gradient's end";
  // The label is read after a frame, while the colour is checked straight after each hit.
  runtime.RunFrames(1);
  EXPECT_EQ(Label(cube).Text, "4");

  // Hit listeners see the lives from before the hit: the colour trails by one.
  cube.Damage(1);
  // The cube has 3 lives now, but the colour was worked out from the 4 it had before the hit: 4 /
  // 4 = 1.
  EXPECT_EQ(body.PropertyBlock().BaseColor(), GradientAt(1.0f));
  cube.Damage(1);
  // Again from the lives before the hit: 3 / 4 = 0.75, with 2 left.
  EXPECT_EQ(body.PropertyBlock().BaseColor(), GradientAt(0.75f));
  runtime.RunFrames(1);
  EXPECT_EQ(Label(cube).Text, "2") << "the number is never behind";

  cube.GetGameObject().GetComponent<game::EnemyCubeNormal>()->DisableColorChange = true;
  cube.Damage(1);
  // Without the flag this hit would have painted 2 / 4 = 0.5.
  EXPECT_EQ(body.PropertyBlock().BaseColor(), GradientAt(0.75f)) << "a shell keeps the colour";
}

TEST_F(EnemyCubeTest, TheLabelLiesOnTopOfTheBodyAsItShrinksAndNarrowsForLongNumbers) {
  EnemyCube& cube = PlaceEnemy(*SlotMgr::GetSlot(1, 4), 150, 150);
  runtime.RunFor(0.25);
  const engine::WorldText& label = Label(cube);
  // Copied, because label is a live reference whose Size changes as the number gets shorter.
  const float fullSize = label.Size;
  // The body's top in the cube's own space: its unscaled size times the wrapper's vertical scale.
  const float top = game::EnemyTemplates::kCubeSize * cube.ScalingWrapper->LocalScale().y;
  EXPECT_EQ(label.Text, "150");
  // Three digits shrink the text to two thirds of the normal size; the two digits of "10" below
  // get the full size back.
  EXPECT_FLOAT_EQ(fullSize, game::EnemyTemplates::kLabelSize * 2.0f / 3.0f);

  // All 140 hits land in one frame and leave 10 lives; the wait after them lets the height and the
  // punch settle before measuring.
  for (int i = 0; i < 140; ++i) cube.Damage(1);
  runtime.RunFor(0.25);
  const float lowTop = game::EnemyTemplates::kCubeSize * cube.ScalingWrapper->LocalScale().y;
  EXPECT_LT(lowTop, top);
  EXPECT_EQ(label.Text, "10");
  EXPECT_FLOAT_EQ(label.Size, game::EnemyTemplates::kLabelSize);
  EXPECT_NEAR(label.GetTransform().LocalPosition().y - lowTop, game::EnemyTemplates::kLabelLift, 1e-4f);
  // Flat on the top, its letters' up along the lanes: an upright number above a tall cube
  // covered the one of the cube behind it.
  EXPECT_FALSE(label.FaceCamera);
  // A dot product of 1 between unit vectors means the label's up direction points along world z.
  EXPECT_NEAR(glm::dot(label.GetTransform().Up(), glm::vec3(0.0f, 0.0f, 1.0f)), 1.0f, 1e-4f);
}

// Builds a cube by hand with a bare renderer and no EnemyCubeNormal, so the colorizer is the only
// painter under test.
TEST_F(EnemyCubeTest, TheColorizerPaintsTheLivesOfACubeThatKeepsItsShape) {
  GameObject& object = engine::NewObject("Kind");
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  EnemyCube& cube = object.AddComponent<EnemyCube>();
  auto& colorizer = object.AddComponent<game::EnemyCubeColorizer>();
  // No template fills this field here, so it is wired by hand before the cube is initialised.
  colorizer._renderer = &renderer;
  // Only the cube's side of the link is made; the slot is not told about the cube, unlike in
  // PlaceEnemy.
  cube.ConnectedSlot = SlotMgr::GetSlot(0, 4);
  cube.Initialize(10, 10);
  EXPECT_EQ(renderer.PropertyBlock().BaseColor(), GradientAt(1.0f));
  cube.Damage(4);
  cube.Damage(1);
  // The first hit takes 10 lives to 6 and the second paints from those 6 before taking one more,
  // hence 6 / 10 with 5 lives left.
  EXPECT_EQ(renderer.PropertyBlock().BaseColor(), GradientAt(0.6f));
  EXPECT_EQ(cube.Life(), 5);
}

}  // namespace
