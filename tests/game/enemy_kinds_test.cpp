// The special enemy kinds: their templates (each an enemy cube with its kind component, its
// lives on top of everything it wears, meshes that face the right way, a name for every row of
// the kind table), the armour's shell and points, the bomb's eight cells and its chains, the
// present's golden cubes into every merge cube, the coins cube's pay and flying coins, the
// bonus cube that dresses up only for bonus levels, and that none of them does anything when
// a level load clears it. Then the real game scene: each authored level that introduces a kind
// puts it in its first row, and a board of every kind standing costs a frame nothing.

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/layer_mask.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/scene_api.h"
#include "engine/ui/world_text.h"
#include "game/board/player_cube.h"
#include "game/enemies/enemy_cube_armor.h"
#include "game/enemies/enemy_cube_bomb.h"
#include "game/enemies/enemy_cube_bonus.h"
#include "game/enemies/enemy_cube_colorizer.h"
#include "game/enemies/enemy_cube_gift.h"
#include "game/enemies/enemy_cube_golden.h"
#include "game/enemies/enemy_cube_horizontal_bomb.h"
#include "game/enemies/enemy_cube_life_text.h"
#include "game/enemies/enemy_cube_mgr.h"
#include "game/enemies/enemy_cube_normal.h"
#include "game/enemies/enemy_cube_unit_generator.h"
#include "game/enemies/enemy_cube_vertical_bomb.h"
#include "game/enemies/enemy_cubes_data.h"
#include "game/enemies/golden_coin.h"
#include "game/enemies/golden_cube_poolable.h"
#include "game/pools/pool_names.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/main_scene.h"
#include "support/allocation_counter.h"
#include "tests/game/enemy_kinds_fixture.h"

namespace {

// Failures name a case of a table by its name.
template <class Case>
  requires requires(const Case& c) { c.Name; }
// GoogleTest finds PrintTo by argument-dependent lookup, so the template has to sit in the same
// namespace as the case structs. The constraint keeps it away from types without a Name.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.Name;
}

using engine::GameObject;
using engine::Ref;
using game::EnemyCube;
using game::EnemyTemplates;
namespace PoolNames = game::PoolNames;

// Every pooled effect a kind may set off.
constexpr const char* kEffects[] = {PoolNames::BombExplosion, PoolNames::FireTrail, PoolNames::Confetti,
                                    PoolNames::GoldCoinBlast, PoolNames::GoldenCubePoolable};

// Asks the object itself and not its children, so a kind component on a child part would not
// count. Each instantiation fits the HasKind slot of KindCase.
template <class T>
bool Carries(const GameObject& object) {
  return object.GetComponent<T>() != nullptr;
}

// HasKind is called with the root object of a placed cube. Template is a C string, so code that
// compares it has to turn one side into a std::string first, or it would compare pointers.
struct KindCase {
  const char* Name;
  const char* Template;
  std::function<bool(const GameObject&)> HasKind;
};

// The order matters: FirstKindTest picks its kinds by index, with armour at 0, the bomb at 1, the
// two rockets at 2 and 3, the present at 4, the coins cube at 5 and the unit generator at 6. A row
// inserted before those shifts what its cases expect; one added at the end does not.
const KindCase kKinds[] = {
    {"Armor", EnemyTemplates::kArmor, Carries<game::EnemyCubeArmor>},
    {"Bomb", EnemyTemplates::kBomb, Carries<game::EnemyCubeBomb>},
    {"HorizontalBomb", EnemyTemplates::kHorizontalBomb, Carries<game::EnemyCubeHorizontalBomb>},
    {"VerticalBomb", EnemyTemplates::kVerticalBomb, Carries<game::EnemyCubeVerticalBomb>},
    {"Gift", EnemyTemplates::kGift, Carries<game::EnemyCubeGift>},
    {"Golden", EnemyTemplates::kGolden, Carries<game::EnemyCubeGolden>},
    {"UnitGenerator", EnemyTemplates::kUnitGenerator,
     [](const GameObject& o) {
       // Having the component is not enough here: a generator left at zero units would send
       // nobody, so it does not count as carrying its kind.
       const auto* generator = o.GetComponent<game::EnemyCubeUnitGenerator>();
       return generator && generator->UnitCount > 0;
     }},
    {"Bonus", EnemyTemplates::kBonus, Carries<game::EnemyCubeBonus>},
};

// The highest point of a renderer's mesh in the world.
float Top(const engine::MeshRenderer& renderer) {
  // Works on the eight corners of the local bounds, not on the vertices. For a rotated part the
  // box can reach higher than the mesh itself, so the result is never too low, and a label above
  // it is above the mesh as well.
  const engine::Bounds& bounds = renderer.GetMesh()->LocalBounds();
  const glm::mat4 world = renderer.GetTransform().LocalToWorldMatrix();
  float top = -1e9f;
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of the corner number chooses the maximum or minimum on one axis. Corner 5 is binary
    // 101: maximum x, minimum y, maximum z.
    const glm::vec3 local{corner & 1 ? bounds.Max().x : bounds.Min().x, corner & 2 ? bounds.Max().y : bounds.Min().y,
                          corner & 4 ? bounds.Max().z : bounds.Min().z};
    top = std::max(top, glm::vec3(world * glm::vec4(local, 1.0f)).y);
  }
  return top;
}

// Returning a set means that several renderers sharing one mesh name count once, and that the
// template test can take one cube's names away from another's.
std::set<std::string> MeshNames(const GameObject& object) {
  std::set<std::string> names;
  for (const engine::MeshRenderer* renderer : object.GetComponentsInChildren<engine::MeshRenderer>(true))
    names.insert(renderer->GetMesh()->Name());
  return names;
}

// Shared ground for the kind tests: a board on which each test places its own cubes, hits them and
// reads the results.
class EnemyKindsBoardTest : public test::EnemyKindsTest {
 protected:
  EnemyKindsBoardTest() {
    // Five columns and seven rows, with enemies from row 2 up. Tests that need another board call
    // Load again in their body.
    Load(AddEmptyLevel(5, 7, 2));
    // The haptic channels open one duration after the clock starts.
    runtime.RunFor(0.2);
  }

  // Hits one life at a time, so an armoured cube first uses up its shell and then its lives.
  // Life() is read once more after the fatal hit, so the cube object must still exist at that
  // point; the callers run no frame in between.
  static void Break(EnemyCube& cube) {
    while (cube.Life() > 0) cube.Damage(1);
  }
  // Copies the numbers in the order of MergeCubes, which the tests index by column. A list taken
  // before an action therefore stays unchanged for comparison afterwards.
  static std::vector<int> MergeValues() {
    std::vector<int> values;
    for (const Ref<game::MergeCube>& merge : game::LevelLoader::Instance()->MergeCubes)
      values.push_back(merge->PlayerCube->Value);
    return values;
  }
};

// [SECTION] the templates

class KindTemplateTest : public EnemyKindsBoardTest, public testing::WithParamInterface<KindCase> {};

TEST_P(KindTemplateTest, EveryKindIsAnEnemyCubeThatCarriesItsKindAndWearsItsLivesAboveEverything) {
  const KindCase& c = GetParam();
  EnemyCube& cube = Place(2, 5, 7, c.Template);
  const GameObject& root = cube.GetGameObject();
  runtime.RunFor(0.3);
  EXPECT_TRUE(c.HasKind(root));
  EXPECT_EQ(root.Layer(), engine::LayerMask::NameToLayer(EnemyCube::kLayerName));
  ASSERT_NE(cube.ScalingWrapper.Get(), nullptr);
  const auto* lifeText = root.GetComponent<game::EnemyCubeLifeText>();
  ASSERT_NE(lifeText, nullptr);
  // The label's height is compared with the tops of the worn parts below, so a part added to a
  // template that rises past the number fails here under its own name.
  const engine::WorldText& label = *lifeText->Text.Get();
  EXPECT_EQ(label.Text, "7");
  // Nothing the cube wears may stand in front of its number.
  for (const engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>())
    EXPECT_GT(label.GetTransform().Position().y, Top(*renderer)) << renderer->GetGameObject().Name();

  // A shape of its own, not only a colour: parts the normal cube does not have.
  if (c.Template != std::string(EnemyTemplates::kBonus)) {
    // The plain cube goes to column 0 so that it does not share a slot with the kind under test.
    // Its mesh names are then erased from the kind's, and at least one must remain. The bonus cube
    // is exempt because outside bonus levels it plays as a normal cube.
    const std::set<std::string> normal = MeshNames(Place(0, 5, 7).GetGameObject());
    std::set<std::string> own = MeshNames(root);
    for (const std::string& name : normal) own.erase(name);
    EXPECT_FALSE(own.empty());
  }
}

// Compares the winding of each triangle with its stored normals. With a = (0,0,0), b = (1,0,0), d
// = (0,1,0) the cross product is (0,0,1), which agrees with normals along +z; swapping b and d
// turns the sign. A triangle without area gives 0 and fails too.
TEST_P(KindTemplateTest, EveryMeshAKindWearsFacesAlongItsNormals) {
  const GameObject& root = Place(2, 5, 7, GetParam().Template).GetGameObject();
  for (const engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    const engine::Mesh& mesh = *renderer->GetMesh();
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    // Without indices the loop below would run zero times and the mesh would pass unchecked.
    ASSERT_FALSE(idx.empty()) << mesh.Name();
    for (size_t i = 0; i < idx.size(); i += 3) {
      const glm::vec3 a = v[idx[i]].Position, b = v[idx[i + 1]].Position, d = v[idx[i + 2]].Position;
      // The sum needs no normalising, because only the sign of the dot product is used.
      const glm::vec3 n = v[idx[i]].Normal + v[idx[i + 1]].Normal + v[idx[i + 2]].Normal;
      ASSERT_GT(glm::dot(glm::cross(b - a, d - a), n), 0.0f) << mesh.Name() << " triangle " << i / 3;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindTemplateTest, testing::ValuesIn(kKinds), test::CaseName<KindCase>);

// The rows come from the content file through Load, so a kind added to the file without a
// registered template fails here, with no list in the test to keep up to date.
TEST_F(EnemyKindsBoardTest, EveryKindTheTableNamesHasATemplateOfItsOwn) {
  for (const game::EnemyCubeData& row : game::EnemyCubesData::Load())
    EXPECT_TRUE(runtime.GetTemplates().Has(row.Template)) << row.Template;
}

// [SECTION] armour

struct ArmourCase {
  const char* Name;
  int Life;
  // Four tenths of the lives with the fraction dropped: 10 gives 4, 5 gives 2, 3 gives 1 (from
  // 1.2) and 2 gives 0 (from 0.8).
  int Armor;
  // Counts the breaking hit itself. It equals the armour points, except that it is 1 when there
  // are none, since the shell still has to be knocked off.
  int HitsToBreakTheShell;
};

class ArmourTest : public EnemyKindsBoardTest, public testing::WithParamInterface<ArmourCase> {};

TEST_P(ArmourTest, TheShellTakesFourTenthsOfTheLivesAndTheHitThatBreaksItAlreadyTakesALife) {
  const ArmourCase& c = GetParam();
  EnemyCube& cube = Place(2, 5, c.Life, EnemyTemplates::kArmor);
  // The Ref goes empty once the cube is destroyed, so the later steps can ask whether there is
  // still a cube to hit.
  const Ref<EnemyCube> ref = &cube;
  auto& armour = *cube.GetGameObject().GetComponent<game::EnemyCubeArmor>();
  auto& body = *armour.Renderer.Get();
  const auto shellMaterial = body.GetMaterial();
  runtime.RunFrames(1);
  EXPECT_EQ(armour.Armor, c.Armor);
  EXPECT_EQ(armour.ArmorText->Text, std::to_string(c.Armor));
  // The flag shields the lives, not the shell: Damage is still called below while it is false, and
  // those hits wear the armour down.
  EXPECT_FALSE(cube.CanBeDamaged);

  int hits = 0;
  // Stops one hit early, which is three hits for ten lives. Where a single hit breaks the shell
  // the loop does not run, and the checks below look at an untouched cube.
  for (; hits < c.HitsToBreakTheShell - 1; ++hits) cube.Damage(1);
  EXPECT_FALSE(armour.ShellBroken()) << "one hit short";
  EXPECT_TRUE(armour.ArmorModel->ActiveSelf());
  EXPECT_EQ(cube.Life(), c.Life);
  EXPECT_EQ(body.GetMaterial(), shellMaterial);

  // One call does both: it breaks the shell and passes on to the lives, so ten lives become nine.
  // The model, the armour number, the material and the damage flag must all have changed when it
  // returns, as no frame is run.
  cube.Damage(1);
  ++hits;
  EXPECT_TRUE(armour.ShellBroken());
  EXPECT_EQ(cube.Life(), c.Life - 1) << "the breaking hit takes a life";
  EXPECT_FALSE(armour.ArmorModel->ActiveSelf());
  EXPECT_FALSE(armour.ArmorText->GetGameObject().ActiveSelf());
  EXPECT_EQ(body.GetMaterial(), armour.NormalMat);
  EXPECT_TRUE(cube.CanBeDamaged);
  cube.Damage(1);
  ++hits;
  // The two-life cube falls to this very hit (2, then 1, then 0), hence the check. The expected
  // colour is the gradient at the share of lives held when the hit landed: 9 / 10 for ten lives.
  if (ref) {
    EXPECT_EQ(body.PropertyBlock().BaseColor(),
              game::Const::Colors().EnemyCubeGradient.Evaluate(static_cast<float>(c.Life - 1) / c.Life))
        << "the life colours are back";
  }
  while (ref && ref->Life() > 0) {
    ref->Damage(1);
    ++hits;
  }
  // The breaking hit counts towards the shell and the lives, so one is subtracted: 4 + 10 - 1 = 13
  // hits for ten lives.
  EXPECT_EQ(hits, c.HitsToBreakTheShell + c.Life - 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArmourTest,
                         testing::Values(ArmourCase{"TenLivesTakeFourPointsAndThirteenHitsInAll", 10, 4, 4},
                                         ArmourCase{"FiveLivesTakeTwo", 5, 2, 2},
                                         ArmourCase{"ThreeLivesTakeOne", 3, 1, 1},
                                         ArmourCase{"TwoLivesTakeNoneButTheShellStillTakesAHit", 2, 0, 1}),
                         test::CaseName<ArmourCase>);

// Eight lives give three armour points (3.2 with the fraction dropped), and the neighbouring blast
// uses up exactly those. It shows that Armor at 0 and a broken shell are two separate states: the
// shell goes only with the next hit.
TEST_F(EnemyKindsBoardTest, ABombBesideArmourThreeLeavesItStandingWithNoArmourAndItsShellOn) {
  EnemyCube& armoured = Place(2, 5, 8, EnemyTemplates::kArmor);
  EnemyCube& bomb = Place(1, 5, 1, EnemyTemplates::kBomb);
  runtime.RunFrames(1);
  auto& armour = *armoured.GetGameObject().GetComponent<game::EnemyCubeArmor>();
  ASSERT_EQ(armour.Armor, 3);
  Break(bomb);
  runtime.RunFrames(1);
  ASSERT_EQ(At(2, 5), &armoured);
  EXPECT_EQ(armour.Armor, 0);
  EXPECT_FALSE(armour.ShellBroken());
  EXPECT_TRUE(armour.ArmorModel->ActiveSelf());
  EXPECT_EQ(armoured.Life(), 8);
  armoured.Damage(1);
  EXPECT_TRUE(armour.ShellBroken()) << "the next hit breaks the shell";
  EXPECT_EQ(armoured.Life(), 7) << "and takes a life";
}

// [SECTION] the bomb

struct BombCase {
  const char* Name;
  int X;
  int Y;
  // The neighbours that must go, without the bomb itself. At (0, 6) they are (1, 6), (0, 5) and
  // (1, 5); there is no row above 6 on this board.
  size_t Broken;
};

class BombTest : public EnemyKindsBoardTest, public testing::WithParamInterface<BombCase> {};

TEST_P(BombTest, ABombBreaksTheCubesInTheCellsAroundItAndNoOthers) {
  const BombCase& c = GetParam();
  // The filling starts at row 1 because row 0 holds the merge cubes. The neighbours get five lives
  // each, so a blast that only took one life from them would fail.
  const game::Level& level = game::LevelLoader::CurrentLevel;
  for (int y = 1; y < level.Height; ++y)
    for (int x = 0; x < level.Width; ++x)
      if (x != c.X || y != c.Y) Place(x, y, 5);
  EnemyCube& bomb = Place(c.X, c.Y, 1, EnemyTemplates::kBomb);
  // Read before the bomb breaks, as the explosion is checked against the place where the bomb
  // stood.
  const glm::vec3 where = bomb.GetTransform().Position();
  Break(bomb);

  size_t broken = 0;
  for (int y = 1; y < level.Height; ++y)
    for (int x = 0; x < level.Width; ++x) {
      if (x == c.X && y == c.Y) continue;
      // Diagonals count: around (2, 4) the cube at (3, 5) is near, while (4, 4) is two columns
      // away and must stay.
      const bool near = std::abs(x - c.X) <= 1 && std::abs(y - c.Y) <= 1;
      EXPECT_EQ(At(x, y) == nullptr, near) << "cell " << x << ", " << y;
      broken += At(x, y) == nullptr;
    }
  EXPECT_EQ(broken, c.Broken);
  // The bomb is counted among the broken cubes too, so the middle case gives 8 + 1 = 9.
  EXPECT_EQ(manager->CubesBrokenThisRound, static_cast<int>(c.Broken) + 1);

  const std::vector<GameObject*> blasts = OutCopies(PoolNames::BombExplosion);
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->GetTransform().Position(), where + glm::vec3(0.0f, 2.0f, 0.0f));
  EXPECT_NEAR(blasts[0]->GetTransform().Forward().y, 1.0f, 1e-4f) << "turned -90 degrees about x: it bursts upward";
  EXPECT_TRUE(blasts[0]->GetComponent<engine::ParticleSystem>()->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Cases, BombTest,
                         testing::Values(BombCase{"InACornerOnlyThreeNeighbours", 0, 6, 3},
                                         BombCase{"AtAnEdgeFive", 2, 6, 5}, BombCase{"InTheMiddleEight", 2, 4, 8}),
                         test::CaseName<BombCase>);

// The first bomb, at x 1, reaches x 0 to 2; the second, at x 2, carries on to x 3. The cube at x 4
// is out of reach of both. No frame runs between the break and the checks, so the chain must
// finish inside the one call.
TEST_F(EnemyKindsBoardTest, ABombThatBreaksABombSetsItOffWithinTheSameExplosion) {
  Place(0, 4, 5);
  EnemyCube& first = Place(1, 4, 1, EnemyTemplates::kBomb);
  Place(2, 4, 1, EnemyTemplates::kBomb);
  Place(3, 4, 5);
  Place(4, 4, 5);
  Break(first);
  EXPECT_EQ(At(0, 4), nullptr);
  EXPECT_EQ(At(2, 4), nullptr);
  EXPECT_EQ(At(3, 4), nullptr) << "the second bomb's cell, at once";
  EXPECT_NE(At(4, 4), nullptr);
  EXPECT_EQ(CopiesOut(PoolNames::BombExplosion), 2);
  // The cubes at x 0 to 3. The second blast also covers the first bomb's cell, and neither the
  // count nor the two explosions may grow because of it.
  EXPECT_EQ(manager->CubesBrokenThisRound, 4);
}

// [SECTION] the present box

TEST_F(EnemyKindsBoardTest, BreakingAPresentOnASixWideBoardRaisesAllSixMergeCubesByThree) {
  Load(AddEmptyLevel(6, 7, 2));
  const std::vector<int> before = MergeValues();
  ASSERT_EQ(before.size(), 6u);
  EnemyCube& gift = Place(1, 5, 1, EnemyTemplates::kGift);
  const glm::vec3 where = gift.GetTransform().Position();
  Break(gift);
  EXPECT_EQ(CopiesOut(PoolNames::GoldenCubePoolable), 6);
  const std::vector<GameObject*> confetti = OutCopies(PoolNames::Confetti);
  ASSERT_EQ(confetti.size(), 1u);
  // The confetti takes x and z from the present but always bursts at height 2, whatever the height
  // of the cube.
  EXPECT_EQ(confetti[0]->GetTransform().Position(), glm::vec3(where.x, 2.0f, where.z));
  EXPECT_EQ(game::GMgr::MoneyEarnedThisRound(), 1) << "a present pays no coins of its own";

  // Long enough for the last column: at 0.05 s a column, column 5 leaves at 0.25 s and lands 0.65
  // s later, at 0.9 s.
  runtime.RunFor(1.0);
  std::vector<int> after = before;
  for (int& value : after) value += 3;
  EXPECT_EQ(MergeValues(), after);
  EXPECT_EQ(CopiesOut(PoolNames::GoldenCubePoolable), 0) << "every golden cube went back";
}

TEST_F(EnemyKindsBoardTest, TheGoldenCubeForColumnThreeLeavesThreeStaggersAfterColumnZeroAndRaisesItOnLanding) {
  Load(AddEmptyLevel(6, 7, 2));
  const int startValue = MergeValues()[3];
  Break(Place(1, 5, 1, EnemyTemplates::kGift));
  const std::vector<GameObject*> golden = OutCopies(PoolNames::GoldenCubePoolable);
  ASSERT_EQ(golden.size(), 6u);
  // The height before any frame has run, used below to tell a cube that is still waiting from one
  // that has taken off.
  const float ground = golden[3]->GetTransform().Position().y;
  EXPECT_EQ(golden[3]->GetComponent<game::GoldenCubePoolable>()->AmountText->Text, "+3");

  runtime.RunFrames(8);  // 0.133 s
  EXPECT_GT(golden[0]->GetTransform().Position().y, ground) << "column 0 left at once";
  EXPECT_FLOAT_EQ(golden[3]->GetTransform().Position().y, ground) << "column 3 waits 0.15 s";
  runtime.RunFrames(2);  // 0.167 s
  EXPECT_GT(golden[3]->GetTransform().Position().y, ground);

  runtime.RunFrames(36);  // 0.767 s: column 3 lands at 0.15 + 0.65 s
  EXPECT_EQ(MergeValues()[3], startValue);
  // The landing at 0.80 s lies between the 46 frames run before the previous check and the 49 run
  // by now, so the merge cube may not rise at take-off nor later than the landing.
  runtime.RunFrames(3);  // 0.817 s
  EXPECT_EQ(MergeValues()[3], startValue + 3);
  const glm::vec3 mergeCube = game::LevelLoader::Instance()->MergeCubes[3]->GetTransform().Position();
  // The pointer can still be read because a returned copy is switched off and kept by its pool,
  // not destroyed.
  EXPECT_EQ(golden[3]->ActiveSelf(), false) << "back in the pool";
  EXPECT_NEAR(golden[3]->GetTransform().Position().x, mergeCube.x, 1e-3f) << "it landed on its merge cube";
}

// [SECTION] the coins cube

TEST_F(EnemyKindsBoardTest, BreakingTheCoinsCubePaysTenInAllAndItsCoinsFlyUpOutOfIt) {
  EnemyCube& golden = Place(2, 5, 1, EnemyTemplates::kGolden);
  const glm::vec3 where = golden.GetTransform().Position();
  std::vector<Ref<game::GoldenCoin>> coins;
  // Held as Refs because the test has to see both that the coins are still there after the cube
  // breaks and that they are gone later.
  for (game::GoldenCoin* coin : golden.GetGameObject().GetComponentsInChildren<game::GoldenCoin>()) coins.emplace_back(coin);
  ASSERT_FALSE(coins.empty());
  std::vector<glm::vec3> starts;
  for (const Ref<game::GoldenCoin>& coin : coins) starts.push_back(coin->GetTransform().Position());

  Break(golden);
  EXPECT_EQ(game::GMgr::MoneyEarnedThisRound(), 10);
  const std::vector<GameObject*> blast = OutCopies(PoolNames::GoldCoinBlast);
  ASSERT_EQ(blast.size(), 1u);
  EXPECT_EQ(blast[0]->GetTransform().Position(), where + glm::vec3(0.0f, 1.5f, 0.0f));

  runtime.RunFrames(28);  // 0.467 s: at the top of their flight
  for (size_t i = 0; i < coins.size(); ++i) {
    ASSERT_TRUE(coins[i]) << "a coin outlives its cube";
    // A coin must let go of the cube before the cube is destroyed, or it would be destroyed along
    // with it as a child.
    EXPECT_EQ(coins[i]->GetTransform().Parent(), nullptr);
    const float rise = coins[i]->GetTransform().Position().y - starts[i].y;
    EXPECT_GE(rise, game::GoldenCoin::kMinRise - 1e-3f);
    EXPECT_LE(rise, game::GoldenCoin::kMaxRise + 1e-3f);
  }
  // Together with the 28 frames before, 50 frames make 0.83 s, and the six that follow make 0.93
  // s. The two checks close in on the 0.9 s from both sides.
  runtime.RunFrames(22);  // 0.83 s
  EXPECT_TRUE(std::all_of(coins.begin(), coins.end(), [](const auto& coin) { return static_cast<bool>(coin); }));
  runtime.RunFrames(6);  // 0.93 s
  EXPECT_TRUE(std::none_of(coins.begin(), coins.end(), [](const auto& coin) { return static_cast<bool>(coin); }))
      << "gone 0.9 s after they let go";
}

// [SECTION] the bonus cube

struct BonusCase {
  const char* Name;
  int LevelTotal;
  bool Dressed;
};

class BonusCubeTest : public EnemyKindsBoardTest, public testing::WithParamInterface<BonusCase> {};

TEST_P(BonusCubeTest, TheBonusCubeDressesUpOnBonusLevelsAndOtherwiseIsANormalCube) {
  const BonusCase& c = GetParam();
  // Set before the cube is placed, since the decoration is checked straight after placing, with no
  // frame in between.
  game::Storage::LevelTotal.Set(c.LevelTotal);
  EnemyCube& bonus = Place(2, 5, 6, EnemyTemplates::kBonus);
  const EnemyCube& normal = Place(3, 5, 6);
  EXPECT_EQ(bonus.GetGameObject().GetComponent<game::EnemyCubeBonus>()->Decoration->ActiveSelf(), c.Dressed);
  bonus.Damage(3);
  runtime.RunFor(0.3);
  EXPECT_EQ(bonus.ScalingWrapper->LocalScale(), normal.ScalingWrapper->LocalScale()) << "it shrinks like one";
  Break(bonus);
  EXPECT_EQ(game::GMgr::MoneyEarnedThisRound(), 1);
  for (const char* effect : kEffects) EXPECT_EQ(CopiesOut(effect), 0) << effect;
}

INSTANTIATE_TEST_SUITE_P(Cases, BonusCubeTest,
                         testing::Values(BonusCase{"BonusLevelFour", 4, true}, BonusCase{"NormalLevelFive", 5, false},
                                         BonusCase{"NormalLevelThree", 3, false}),
                         test::CaseName<BonusCase>);

// [SECTION] cleared at a level load

class ClearedKindTest : public EnemyKindsBoardTest, public testing::WithParamInterface<KindCase> {};

TEST_P(ClearedKindTest, AKindClearedAtALevelLoadDoesNothingSpecial) {
  // A real wave manager is used here because it is what clears the previous level's cubes at a
  // load. It has to exist, with its template set, before the first Load.
  auto& waves = engine::NewObject("EnemyCubeMgr").AddComponent<game::EnemyCubeMgr>();
  waves.EnemyCubeTemplate = EnemyTemplates::kEnemyCube;
  const int level = AddEmptyLevel(5, 7, 2);
  Load(level);
  // Neighbours in the row, in the column and on a diagonal of (2, 3), so a blast or a sweep set
  // off by the clearing would have something to hit.
  for (const auto& [x, y] : {std::pair{1, 3}, {3, 3}, {2, 2}, {2, 4}, {1, 2}})
    waves.DebugSpawnCube(EnemyTemplates::kEnemyCube, game::SlotMgr::GetSlot(x, y));
  waves.DebugSpawnCube(GetParam().Template, game::SlotMgr::GetSlot(2, 3));
  runtime.RunFor(1.2);
  // Taken just before the second load, so the later comparison covers only what that load sets
  // off.
  const size_t transients = haptics->Calls().Count("PlayTransient");
  const std::vector<int> merge = MergeValues();

  Load(level);
  // The golden cubes of a present would need up to 0.9 s to land, so a present that went off by
  // mistake would show in the merge values by now.
  runtime.RunFor(1.0);
  EXPECT_EQ(manager->CubesBrokenThisRound, 0);
  EXPECT_EQ(game::GMgr::MoneyEarnedThisRound(), 0);
  for (const char* effect : kEffects) EXPECT_EQ(CopiesOut(effect), 0) << effect;
  EXPECT_TRUE(engine::FindObjectsOfType<game::GoldenCoin>().empty()) << "its coins go with it";
  EXPECT_EQ(haptics->Calls().Count("PlayTransient"), transients);
  EXPECT_EQ(MergeValues(), merge);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClearedKindTest, testing::ValuesIn(kKinds), test::CaseName<KindCase>);

// [SECTION] steady frames

TEST_F(EnemyKindsBoardTest, ABoardOfEveryKindStandingCostsAFrameNothing) {
  // Eight kinds fill row 3 with five cubes and row 4 with three.
  int x = 0;
  int y = 3;
  for (const KindCase& kind : kKinds) {
    Place(x, y, 9, kind.Template);
    if (++x == 5) {
      x = 0;
      ++y;
    }
  }
  // Lets the cubes finish their opening animations first. The counter starts where it is
  // constructed, so it has to come after this wait.
  runtime.RunFor(2.0);
  const test::CountAllocations allocations;
  runtime.RunFrames(120);
  EXPECT_EQ(allocations.Count(), 0u);
}

// [SECTION] the game scene

struct FirstKindCase {
  const char* Name;
  int LevelTotal;
  KindCase Kind;
};

// Builds on the services fixture and not on the board one, because the real scene brings its own
// level, slots and wave manager.
class FirstKindTest : public test::GameServicesTest, public testing::WithParamInterface<FirstKindCase> {};

TEST_P(FirstKindTest, TheLevelThatIntroducesAKindSendsItThirdInItsFirstRow) {
  const FirstKindCase& c = GetParam();
  // Stored before the scene loads, as the scene opens the level that this number names.
  game::Storage::LevelTotal.Set(c.LevelTotal);
  game::RegisterGameScenes(runtime);
  ASSERT_TRUE(runtime.GetScenes().LoadSceneNow(game::kMainSceneName, runtime.GetWorld()));
  ASSERT_TRUE(runtime.RunUntil(
      [] { return game::EnemyCubeMgr::Instance() && !game::EnemyCubeMgr::Instance()->EnemyCubes.empty(); }, 2.0));
  const game::Level& level = game::LevelLoader::CurrentLevel;
  // Column 2 of the top row is the third cube sent, the place that a level's forced kind takes.
  const EnemyCube* third = game::SlotMgr::GetSlot(2, level.Height - 1)->OccupyingEnemyCube.Get();
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->GetGameObject().Name(), c.Kind.Template);
  EXPECT_TRUE(c.Kind.HasKind(third->GetGameObject()));
  // A kind without a template is replaced by a normal cube and reported in the log, so this line
  // in the log would mean the level lost its special cube.
  EXPECT_FALSE(log.Contains("has no template yet"));
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstKindTest,
                         testing::Values(FirstKindCase{"BombOnLevelTwo", 2, kKinds[1]},
                                         FirstKindCase{"RowRocketOnLevelFive", 5, kKinds[2]},
                                         FirstKindCase{"ColumnRocketOnLevelSix", 6, kKinds[3]},
                                         FirstKindCase{"PresentOnLevelThirteen", 13, kKinds[4]},
                                         FirstKindCase{"ArmourOnLevelEighteen", 18, kKinds[0]},
                                         FirstKindCase{"CoinsCubeOnLevelTwentyTwo", 22, kKinds[5]},
                                         FirstKindCase{"EvilCubeOnLevelTwentySix", 26, kKinds[6]}),
                         test::CaseName<FirstKindCase>);

}  // namespace
