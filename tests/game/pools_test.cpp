// The pools: filling from the resource folder, lending the earliest free copy, growing when
// every copy is out, taking copies back once, parking copies that stay on, the menu pool's
// parenting, lifetimes, placement on spawn, the errors, and lending without allocating.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/scene_api.h"
#include "engine/core/transform.h"
#include "engine/runtime/time.h"
#include "game/pools/game_pool.h"
#include "game/pools/generic_poolable.h"
#include "game/pools/menu_pool.h"
#include "game/pools/object_pool.h"
#include "support/allocation_counter.h"
#include "support/runtime_fixture.h"

namespace {

using engine::GameObject;
using game::GamePool;
using game::MenuPool;

// Counts what the pool tells it.
struct Recorder final : game::PoolableObject {
  // Both counts sit on the copy itself and are not reset between loans, so they add up over its
  // whole life.
  int Spawned = 0;
  int Despawned = 0;
  void OnSpawned() override { ++Spawned; }
  void OnDespawned() override { ++Despawned; }
};

class PoolTest : public test::RuntimeTest {
 protected:
  // Registers a template whose root gets a Recorder, and lists it in the folder the pool fills
  // from. Call it before making the pool, which reads that folder while it is being created. The
  // lambda captures by value because it is kept by the registry after this call has returned.
  void AddTemplate(const char* folder, const char* name, int poolCount, bool deactivation = true) {
    runtime.GetTemplates().Register(name, [poolCount, deactivation](GameObject& root) {
      auto& recorder = root.AddComponent<Recorder>();
      recorder.poolCount = poolCount;
      recorder.poolDeactivation = deactivation;
    });
    runtime.GetTemplates().AddToFolder(folder, name);
  }
  GamePool& MakeGamePool() { return engine::NewObject("GamePool").AddComponent<GamePool>(); }
  MenuPool& MakeMenuPool() { return engine::NewObject("MenuPool").AddComponent<MenuPool>(); }
  // The copy must carry a Recorder, as those made from AddTemplate's templates do: the result of
  // GetComponent is dereferenced as it comes.
  static Recorder& Of(GameObject* copy) { return *copy->GetComponent<Recorder>(); }
};

TEST_F(PoolTest, LendsTheEarliestFreeCopyAndGrowsWhenAllAreOut) {
  AddTemplate(GamePool::TARGET_DIR, "Spark", 5);
  GamePool& pool = MakeGamePool();
  // No frame has run yet: the pool is filled as soon as its component has been added.
  ASSERT_EQ(pool.Pool()->Copies("Spark").size(), 5u);

  std::vector<GameObject*> out;
  // Five loans empty the pool and the sixth makes it grow by a single copy, from 5 to 6.
  for (int i = 0; i < 6; ++i) out.push_back(pool.Spawn("Spark"));
  EXPECT_EQ(pool.Pool()->Copies("Spark").size(), 6u);
  for (GameObject* copy : out) {
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(copy->Name(), "Spark");
  }
  for (size_t i = 1; i < out.size(); ++i) EXPECT_NE(out[i], out[i - 1]);

  // Given back in reverse, the first copy made is still the next one lent.
  for (auto it = out.rbegin(); it != out.rend(); ++it) pool.Despawn(**it);
  EXPECT_EQ(pool.Pool()->CopiesOut("Spark"), 0);
  EXPECT_EQ(pool.Spawn("Spark"), out[0]);
  EXPECT_EQ(pool.Spawn("Spark"), out[1]);
  // Here out[0] and out[1] are lent and out[2] to out[5] are free. Giving out[0] back makes it the
  // earliest free copy again, so it is lent before out[2].
  pool.Despawn(*out[0]);
  EXPECT_EQ(pool.Spawn("Spark"), out[0]);
  EXPECT_EQ(pool.Spawn("Spark"), out[2]);
}

TEST_F(PoolTest, ACopyHearsItIsBackOnceAtCreationAndOncePerReturn) {
  AddTemplate(GamePool::TARGET_DIR, "Spark", 1);
  GamePool& pool = MakeGamePool();
  GameObject* copy = pool.Spawn("Spark");
  // The copy was told it was back when the pool made it, so the count is 1 before any return.
  EXPECT_EQ(Of(copy).Despawned, 1);
  EXPECT_EQ(Of(copy).Spawned, 1);
  pool.Despawn(*copy);
  // A second return of the same copy, now through its transform, must change nothing: creation and
  // one return give 2, where a repeated notice would give 3.
  pool.Despawn(copy->GetTransform());
  EXPECT_EQ(Of(copy).Despawned, 2);
  EXPECT_FALSE(copy->ActiveSelf());
}

TEST_F(PoolTest, AGamePoolCopyThatStaysOnIsParkedFarAway) {
  AddTemplate(GamePool::TARGET_DIR, "Glow", 2, false);
  GamePool& pool = MakeGamePool();
  // With deactivation off, a free copy stays active, so being free shows in its position instead.
  for (const game::PoolObject& copy : pool.Pool()->Copies("Glow")) {
    EXPECT_TRUE(copy.gob->ActiveSelf());
    EXPECT_EQ(copy.gob->GetTransform().Position(), game::ObjectPool::kParkedPosition);
  }
  GameObject* copy = pool.Spawn("Glow", {1.0f, 2.0f, 3.0f}, {0.0f, 90.0f, 0.0f});
  EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
  // A quarter turn about the vertical axis sends its forward axis to +x.
  const glm::vec3 forward = copy->GetTransform().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
  EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
  pool.Despawn(*copy);
  EXPECT_TRUE(copy->ActiveSelf());
  EXPECT_EQ(copy->GetTransform().Position(), game::ObjectPool::kParkedPosition);
}

TEST_F(PoolTest, AMenuCopyIsARootWhileOutAndUnderThePoolWhileFree) {
  AddTemplate(MenuPool::TARGET_DIR, "Coins", 1);
  MenuPool& pool = MakeMenuPool();
  engine::Transform& home = pool.GetTransform();
  GameObject& parent = engine::NewObject("Canvas");
  GameObject* copy = pool.Spawn("Coins", parent.GetTransform());
  EXPECT_EQ(copy->GetTransform().Parent(), &parent.GetTransform());
  pool.Despawn(*copy);
  EXPECT_EQ(copy->GetTransform().Parent(), &home);
  EXPECT_FALSE(copy->ActiveSelf());
  // The free copy hangs under the pool, so a spawn without a parent has to detach it as well as
  // switch it on.
  copy = pool.Spawn("Coins");
  EXPECT_EQ(copy->GetTransform().Parent(), nullptr);
  EXPECT_TRUE(copy->ActiveSelf());
}

TEST_F(PoolTest, TemplatesWithoutCopiesAndUnknownObjectsAreLoggedErrors) {
  AddTemplate(GamePool::TARGET_DIR, "None", 0);
  AddTemplate(MenuPool::TARGET_DIR, "MenuNone", 0);
  runtime.GetTemplates().Register("Plain", [](GameObject&) {});
  runtime.GetTemplates().AddToFolder(GamePool::TARGET_DIR, "Plain");
  GamePool& game = MakeGamePool();
  MenuPool& menu = MakeMenuPool();
  EXPECT_TRUE(log.Contains("The class doesnt extend PoolableObject! Plain"));

  // A count of zero leaves no entry in the game pool but an empty one in the menu pool. Spawn
  // returns null either way.
  EXPECT_FALSE(game.Pool()->HasEntry("None"));
  EXPECT_EQ(game.Spawn("None"), nullptr);
  EXPECT_EQ(game.Spawn("Missing"), nullptr);
  EXPECT_TRUE(menu.Pool()->HasEntry("MenuNone"));
  EXPECT_EQ(menu.Spawn("MenuNone"), nullptr);
  // The opening quote in the searched text keeps a message about "MenuNone" from matching, so the
  // single hit belongs to the game pool's "None".
  EXPECT_EQ(log.Count("no template named \"None\""), 1u);

  GameObject& stranger = engine::NewObject("Stranger");
  game.Despawn(stranger);
  EXPECT_TRUE(log.Contains("\"Stranger\" was not made by this pool"));
  EXPECT_TRUE(stranger.ActiveSelf());
}

TEST_F(PoolTest, AGenericCopyGoesBackOnTheFirstFrameAfterItsLifetime) {
  runtime.GetTemplates().Register("Puff", [](GameObject& root) { root.AddComponent<game::GenericPoolable>().LifeTime = 0.5f; });
  runtime.GetTemplates().AddToFolder(GamePool::TARGET_DIR, "Puff");
  GamePool& pool = MakeGamePool();
  // These frames separate the copy's creation from its loan. A lifetime counted from creation
  // would run out three frames early and fail the check after 30 frames.
  runtime.RunFrames(3);
  const float spawnedAt = engine::Time::GameTime();
  GameObject* copy = pool.Spawn("Puff");
  // Frames of 1/60 s: 30 frames reach the lifetime exactly, which is not past it yet.
  runtime.RunFrames(30);
  EXPECT_NEAR(engine::Time::GameTime() - spawnedAt, 0.5f, 1e-4f);
  EXPECT_TRUE(copy->ActiveSelf());
  // Frame 31 brings the age to about 0.517 s, the first value past 0.5.
  runtime.RunFrames(1);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(pool.Pool()->CopiesOut("Puff"), 0);
}

TEST_F(PoolTest, LendingAndTakingBackAfterWarmUpAllocateNothing) {
  AddTemplate(GamePool::TARGET_DIR, "Spark", 5);
  GamePool& pool = MakeGamePool();
  // Sized up front, so that storing the lent pointers in the counted part allocates nothing
  // itself.
  std::vector<GameObject*> out(500, nullptr);
  // The warm-up: 500 loans grow the pool from 5 copies to 500, so the rounds below never need a
  // new one.
  for (auto& copy : out) copy = pool.Spawn("Spark");
  for (GameObject* copy : out) pool.Despawn(*copy);
  runtime.RunFrames(2);

  test::CountAllocations allocations;
  for (int round = 0; round < 3; ++round) {
    for (auto& copy : out) copy = pool.Spawn("Spark");
    // Frames run inside the counted part too, once with every copy out and once with every copy
    // back, so updating the copies must not allocate either.
    runtime.RunFrames(1);
    for (GameObject* copy : out) pool.Despawn(*copy);
    runtime.RunFrames(1);
  }
  EXPECT_EQ(allocations.Count(), 0u);
  EXPECT_EQ(pool.Pool()->Copies("Spark").size(), 500u);
}

}  // namespace
