// What units and broken cubes leave behind, from the game pool: the coin pop-up's rise, hold
// and shrink, the hit splat's colours and lifetime, and the fragments' burst.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/runtime/scene_api.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/time.h"
#include "game/enemies/coin_popup.h"
#include "game/enemies/fractured_cube.h"
#include "game/enemies/splat.h"
#include "game/hud/object_scaler.h"
#include "game/pools/game_pool.h"
#include "game/pools/generic_poolable.h"
#include "game/pools/pool_names.h"
#include "game/scenes/unit_templates.h"
#include "game/util/const.h"
#include "game/util/scriptable_references.h"
#include "support/allocation_counter.h"
#include "tests/game/game_services_fixture.h"

namespace {

using engine::GameObject;
using game::PoolNames::CoinPopup;

// Takes effects from a real game pool, starts them and steps the runtime to see how they move,
// shrink and return. The fixture registers the templates and builds the shared references and the
// pool before a test spawns its first copy. A test then calls Initialize or StartAnimation on the
// copy, and IsOut asks the pool whether that copy is still lent. Times are checked a few frames to
// either side of a limit, with one frame taken as 1/60 s.
constexpr float kFrame = 1.0f / 60.0f;

class UnitEffectsTest : public test::GameServicesTest {
 protected:
  // The templates and the references are in place before the pool is created, and one frame runs
  // before a test asks for a copy.
  UnitEffectsTest() {
    game::UnitTemplates::Register(runtime.GetTemplates());
    engine::NewObject("ScriptableReferences").AddComponent<game::ScriptableReferences>(game::Const::Load());
    pool = &engine::NewObject("GamePool").AddComponent<game::GamePool>();
    runtime.RunFrames(1);
  }

  // Finds the copy by address among those listed under its name, so a copy must keep its pool
  // name. A copy the pool does not list also reads as not out.
  bool IsOut(const GameObject& copy) const {
    for (const game::PoolObject& entry : pool->Pool()->Copies(copy.Name()))
      if (entry.gob.Get() == &copy) return !entry.ready;
    return false;
  }

  game::GamePool* pool = nullptr;
};

// [SECTION] coin pop-up

TEST_F(UnitEffectsTest, ACoinRisesForSixTenthsOfASecondThenStaysAtItsTopUntilItShrinksAway) {
  GameObject& copy = *pool->Spawn(CoinPopup);
  auto& popup = *copy.GetComponent<game::CoinPopup>();
  const glm::vec3 start{4.0f, 0.0f, 20.0f};
  popup.Initialize(start);
  // The rise is read from the pop-up after Initialize and checked against its limits, so the later
  // checks work for whatever height this coin has.
  const float rise = popup.TargetOffset().y;
  EXPECT_GE(rise, game::CoinPopup::kLowestRise);
  EXPECT_LE(rise, game::CoinPopup::kHighestRise);
  EXPECT_EQ(copy.GetTransform().LocalScale(), popup.startScale);

  const auto height = [&] { return copy.GetTransform().Position().y - start.y; };
  runtime.RunFor(0.3);
  // The tolerance is one frame of a steady rise: 0.6 s is 36 frames, so 1/36 of the full height.
  EXPECT_NEAR(height(), rise * 0.5f, rise * kFrame / 0.6f);
  // Brings the total to 34 of the 36 frames, where the coin must still be below its top.
  runtime.RunFor(0.3 - 2.0 * kFrame);
  EXPECT_LT(height(), rise) << "two frames before the top";
  // Three more frames make 37, one past the end, so a rounding error in the summed time cannot
  // leave the coin short.
  runtime.RunFor(3.0 * kFrame);
  EXPECT_FLOAT_EQ(height(), rise);
  runtime.RunFor(0.1);
  EXPECT_FLOAT_EQ(height(), rise) << "past its top it stays there";
  EXPECT_FLOAT_EQ(copy.GetTransform().Position().x, start.x);
  EXPECT_FLOAT_EQ(copy.GetTransform().Position().z, start.z);
  EXPECT_LT(copy.GetTransform().LocalScale().x, popup.startScale.x) << "shrinking after 0.45 s";
  // The total is now about 0.77 s, past the end of the shrink but before the pool takes the copy
  // back.
  runtime.RunFor(0.05);
  EXPECT_FLOAT_EQ(copy.GetTransform().LocalScale().x, 0.0f) << "gone by 0.74 s";
  // A coin of zero size is still lent: its lifetime ends the loan, not its scale.
  EXPECT_TRUE(IsOut(copy));
  runtime.RunFor(0.1);
  EXPECT_FALSE(IsOut(copy)) << "its lifetime took it back";
}

TEST_F(UnitEffectsTest, ACoinTakenAgainStartsOverAtFullSizeFromItsNewPlace) {
  GameObject& copy = *pool->Spawn(CoinPopup);
  auto& popup = *copy.GetComponent<game::CoinPopup>();
  popup.Initialize({0.0f, 0.0f, 0.0f});
  // Longer than the whole life of a coin, so the first run has ended at scale 0 and the copy is
  // free.
  runtime.RunFor(1.0);
  ASSERT_FALSE(IsOut(copy));
  // Getting the same copy matters, because only a used one can show that Initialize restores the
  // scale and place.
  ASSERT_EQ(pool->Spawn(CoinPopup), &copy) << "the earliest copy is lent again";
  popup.Initialize({2.0f, 0.0f, 6.0f});
  EXPECT_EQ(copy.GetTransform().Position(), glm::vec3(2.0f, 0.0f, 6.0f));
  EXPECT_EQ(copy.GetTransform().LocalScale(), popup.startScale);
  runtime.RunFrames(1);
  EXPECT_GT(copy.GetTransform().Position().y, 0.0f);
}

// [SECTION] splat

// Cases print as their names in test listings and failures, not as raw bytes.
template <class Case>
  requires requires(const Case& c) { c.Name; }
// The constraint limits this to types with a Name, and gtest prints other types in its own way.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.Name;
}

// Expected points to a member and not to a value, so the colour is looked up when the test runs
// and not when the cases are listed.
struct SplatCase {
  const char* Name;
  int ColorId;
  engine::Color game::constants::Colors::*Expected;  // null: the template's own colour
};

class SplatColorTest : public UnitEffectsTest, public ::testing::WithParamInterface<SplatCase> {};

TEST_P(SplatColorTest, PlaysInTheColourOfItsIdAndAnyOtherIdKeepsItsOwn) {
  const SplatCase& c = GetParam();
  GameObject& copy = *pool->Spawn(game::PoolNames::Splat);
  auto& particles = *copy.GetComponent<engine::ParticleSystem>();
  // Must be read before Initialize, which may overwrite it.
  const engine::Color authored = particles.StartColor;
  copy.GetComponent<game::Splat>()->Initialize(c.ColorId);
  // For id 1 the pointer selects GoldSplashColor from the loaded constants. For id 7 it is null,
  // and the colour read before Initialize must remain.
  EXPECT_EQ(particles.StartColor, c.Expected ? game::Const::Colors().*c.Expected : authored);
  EXPECT_TRUE(particles.IsPlaying());
}

// Ids 0 to 3 have a colour each, while 7 and -1 try both sides of that range.
INSTANTIATE_TEST_SUITE_P(
    Colors, SplatColorTest,
    ::testing::Values(SplatCase{"Blue", 0, &game::constants::Colors::BlueSplashColor},
                      SplatCase{"Gold", 1, &game::constants::Colors::GoldSplashColor},
                      SplatCase{"Pink", 2, &game::constants::Colors::PinkSplashColor},
                      SplatCase{"Red", 3, &game::constants::Colors::RedSplashColor},
                      SplatCase{"SevenKeepsItsOwn", 7, nullptr}, SplatCase{"MinusOneKeepsItsOwn", -1, nullptr}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST_F(UnitEffectsTest, ASplatGoesBackOnceItsLifetimeIsOver) {
  GameObject& copy = *pool->Spawn(game::PoolNames::Splat);
  const float lifetime = copy.GetComponent<game::Splat>()->LifeTime;
  // Stops two frames before the end, and the three frames below then go one frame past it.
  runtime.RunFor(lifetime - 2.0f * kFrame);
  EXPECT_TRUE(IsOut(copy));
  runtime.RunFor(3.0f * kFrame);
  EXPECT_FALSE(IsOut(copy));
}

// [SECTION] fragments

TEST_F(UnitEffectsTest, FragmentsFlyStraightOutFromTheCentreAndOneAtTheCentreGetsNoPush) {
  runtime.GetTemplates().Register("ThreeFragments", [](GameObject& root) {
    auto& fractured = root.AddComponent<game::FracturedCube>();
    fractured.Force = 6.0f;
    // One part sits at the centre, one at distance 1 and one at distance 2, so the pushes show
    // whether distance plays a role.
    for (const glm::vec3 at : {glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 2.0f, 0.0f)}) {
      GameObject& part = engine::NewObject("Part", &root.GetTransform());
      part.GetTransform().SetLocalPosition(at);
      auto& body = part.AddComponent<engine::Rigidbody>();
      // Without gravity the push is the only thing that sets the velocity.
      body.UseGravity = false;
      // The three lists belong together by index, so each part adds its object, body and scaler in
      // the same pass.
      fractured.Parts.emplace_back(&part);
      fractured.PartsRBs.emplace_back(&body);
      fractured.PartsScalers.emplace_back(&part.AddComponent<game::ObjectScaler>());
    }
  });
  GameObject& cube = *engine::Instantiate("ThreeFragments");
  auto& fractured = *cube.GetComponent<game::FracturedCube>();
  // Where a first burst left them does not matter to the next one.
  fractured.StartAnimation({0.0f, 0.0f, 0.0f});
  // Long enough for the parts to have moved and begun to shrink, so the second start has something
  // to reset.
  runtime.RunFor(0.3);

  const glm::vec3 centre{6.0f, 0.0f, 8.0f};
  fractured.StartAnimation(centre);
  const std::vector<glm::vec3> offsets{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}};
  // The part at distance 2 gets 6 and not 12: the direction has length 1 before Force multiplies
  // it. The part at the centre has no direction and gets zero.
  const std::vector<glm::vec3> pushes{{0.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}, {0.0f, 6.0f, 0.0f}};
  for (size_t i = 0; i < pushes.size(); ++i) {
    const engine::Transform& part = fractured.Parts[i]->GetTransform();
    // Checked before a frame runs, so this is the push itself, with the parts still at full size
    // and in their places.
    EXPECT_LT(glm::distance(fractured.PartsRBs[i]->Velocity, pushes[i]), 1e-5f) << "fragment " << i;
    EXPECT_EQ(part.LocalScale(), glm::vec3(1.0f));
    EXPECT_LT(glm::distance(part.Position(), centre + offsets[i]), 1e-4f) << "fragment " << i;
    EXPECT_TRUE(fractured.PartsScalers[i]->IsScaling());
  }
  // Two spare frames cover rounding in the summed frame times.
  runtime.RunFor(game::FracturedCube::kShrinkSeconds + 2.0f * kFrame);
  for (size_t i = 0; i < pushes.size(); ++i)
    EXPECT_EQ(fractured.Parts[i]->GetTransform().LocalScale(), glm::vec3(0.0f)) << "fragment " << i;
}

TEST_F(UnitEffectsTest, TheCubeAndBoxFragmentsArePooledWithABodyAndAScalerPerFragment) {
  for (const char* name : {game::PoolNames::FracturedCube, game::PoolNames::WoodenBoxFractured}) {
    GameObject& copy = *pool->Spawn(name);
    const auto& fractured = *copy.GetComponent<game::FracturedCube>();
    // Must hold first, because three empty lists would pass the size checks below.
    ASSERT_FALSE(fractured.Parts.empty()) << name;
    EXPECT_EQ(fractured.PartsRBs.size(), fractured.Parts.size()) << name;
    EXPECT_EQ(fractured.PartsScalers.size(), fractured.Parts.size()) << name;
    EXPECT_NE(copy.GetComponent<game::GenericPoolable>(), nullptr) << name;
  }
}

// [SECTION] reuse

TEST_F(UnitEffectsTest, OnceWarmTheEffectsGoOutAndComeBackWithoutAllocating) {
  // One full round: take each effect, start it and let it go back to the pool.
  const auto useEach = [&] {
    pool->Spawn(CoinPopup)->GetComponent<game::CoinPopup>()->Initialize({0.0f, 0.0f, 4.0f});
    pool->Spawn(game::PoolNames::Splat)->GetComponent<game::Splat>()->Initialize(game::Splat::kGold);
    pool->Spawn(game::PoolNames::WoodenBoxFractured)->GetComponent<game::FracturedCube>()->StartAnimation({2.0f, 0.0f, 6.0f});
    runtime.RunFor(1.5);  // every one of them back by its lifetime
  };
  // Fragments fly a little differently every time: the physics grids grow to the widest burst.
  for (int i = 0; i < 3; ++i) useEach();
  // Counting starts after three rounds, so the measured round should find its copies and buffers
  // already made.
  test::CountAllocations allocations;
  useEach();
  EXPECT_EQ(allocations.Count(), 0u);
  // Shows that the measured round included the returns and not just the spawns.
  for (const char* name : {CoinPopup, game::PoolNames::Splat, game::PoolNames::WoodenBoxFractured})
    EXPECT_EQ(pool->Pool()->CopiesOut(name), 0) << name;
}

}  // namespace
