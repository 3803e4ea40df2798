// Per-scene singletons, configuration assets, the Const accessors and GameSettings.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/persistence/storage.h"
#include "game/util/const.h"
#include "game/util/game_settings.h"
#include "game/util/scene_singleton.h"
#include "game/util/scriptable_references.h"
#include "game/util/singleton_asset.h"
#include "support/runtime_fixture.h"

namespace {

using engine::GameObject;
using engine::NewObject;

// A manager whose own creation step runs after the base step, as every manager's does.
class TestMgr final : public game::SceneSingleton<TestMgr> {
 public:
  // The counter belongs to the fixture and is shared by the managers a test makes, so it still
  // counts after one of them has been destroyed.
  explicit TestMgr(int& awakeSteps) : awakeSteps_(awakeSteps) {}
  void Awake() override {
    // The base step registers the manager or marks its object for destruction. It cannot return on
    // behalf of this method, so the line below runs for a rejected newcomer as well.
    SceneSingleton::Awake();
    ++awakeSteps_;
  }

 private:
  int& awakeSteps_;
};

class SceneSingletonTest : public test::RuntimeTest {
 protected:
  int awakeSteps = 0;
  // The creation step has run by the time AddComponent returns, so Instance can be checked right
  // after a call to Make.
  TestMgr& Make(const char* name) { return NewObject(name).AddComponent<TestMgr>(awakeSteps); }
};

TEST_F(SceneSingletonTest, FirstRegistersAndASecondDestroysItself) {
  TestMgr& first = Make("first");
  EXPECT_EQ(TestMgr::Instance(), &first);

  TestMgr& second = Make("second");
  // A Ref reads as empty once its object is gone, which lets the test look again after the frame;
  // a plain pointer would dangle.
  engine::Ref<GameObject> secondObject = &second.GetGameObject();
  EXPECT_EQ(TestMgr::Instance(), &first);
  EXPECT_TRUE(secondObject->IsDestroying());
  EXPECT_EQ(awakeSteps, 2) << "the newcomer's own creation step still runs";

  runtime.RunFrames(1);
  EXPECT_FALSE(secondObject) << "its whole scene object is gone at the end of the frame";
  EXPECT_EQ(TestMgr::Instance(), &first);
  EXPECT_FALSE(first.GetGameObject().IsDestroying());
}

TEST_F(SceneSingletonTest, InstanceReadsNoneOnceDestroyedAndTheNextOneRegisters) {
  TestMgr& first = Make("first");
  // Destruction takes two stages: the object is marked now and removed when the frame ends. Until
  // then the slot stays taken, so a replacement has to wait for the frame below.
  engine::Destroy(first.GetGameObject());
  // Marked but still there until the end of the frame: it still counts.
  EXPECT_EQ(TestMgr::Instance(), &first);
  runtime.RunFrames(1);
  EXPECT_EQ(TestMgr::Instance(), nullptr);

  TestMgr& next = Make("next");
  EXPECT_EQ(TestMgr::Instance(), &next);
  EXPECT_FALSE(next.GetGameObject().IsDestroying());
}

TEST_F(SceneSingletonTest, ANewlyLoadedSceneRegistersItsOwnManager) {
  runtime.GetScenes().Register("Level", [this] { Make("manager"); });
  ASSERT_TRUE(runtime.GetScenes().LoadSceneNow("Level", runtime.GetWorld()));
  engine::Ref<TestMgr> old = TestMgr::Instance();
  ASSERT_TRUE(old);

  // This load is a request carried out during the next frame, unlike LoadSceneNow above. The old
  // manager must have left the slot before the new scene makes its own, or the new one would
  // destroy itself as a duplicate.
  ASSERT_TRUE(engine::LoadScene("Level"));
  runtime.RunFrames(1);
  EXPECT_FALSE(old);
  ASSERT_NE(TestMgr::Instance(), nullptr);
  EXPECT_FALSE(TestMgr::Instance()->GetGameObject().IsDestroying());
}

TEST_F(SceneSingletonTest, SetInstanceIsRespected) {
  TestMgr& first = Make("first");
  // Empties the slot by hand while the first manager lives on. The second then finds no rival and
  // registers, and neither of them is destroyed.
  TestMgr::SetInstance(nullptr);
  TestMgr& second = Make("second");
  EXPECT_EQ(TestMgr::Instance(), &second);
  EXPECT_FALSE(second.GetGameObject().IsDestroying());
  EXPECT_FALSE(first.GetGameObject().IsDestroying());
}

// [SECTION] configuration assets

class TestAsset final : public game::SingletonAsset<TestAsset> {
 public:
  // Constructing the asset is all it takes to make it findable, and destroying it takes it out
  // again. The id merely tells the instances apart.
  explicit TestAsset(int id) : Id(id) {}
  int Id;
};

// Trace: with 1 and 2 loaded the answer is 1; once 1 is gone it is 2, although 3 was made
// meanwhile; 4 changes nothing; with 2 and 3 gone it is 4, then none.
TEST(SingletonAssetTest, FindsTheFirstLoadedAssetAndCachesIt) {
  EXPECT_EQ(TestAsset::Instance(), nullptr);
  auto a = std::make_unique<TestAsset>(1);
  auto b = std::make_unique<TestAsset>(2);
  EXPECT_EQ(TestAsset::Instance(), a.get());

  auto c = std::make_unique<TestAsset>(3);
  // Destroys the very asset that was cached by the line before the making of the third, so the
  // cache has to notice and search again.
  a.reset();
  EXPECT_EQ(TestAsset::Instance(), b.get()) << "the first of those still loaded";
  auto d = std::make_unique<TestAsset>(4);
  EXPECT_EQ(TestAsset::Instance(), b.get()) << "cached while it lives";
  b.reset();
  c.reset();
  EXPECT_EQ(TestAsset::Instance(), d.get());
  d.reset();
  EXPECT_EQ(TestAsset::Instance(), nullptr);
}

class ConstAccessTest : public test::RuntimeTest {};

TEST_F(ConstAccessTest, AccessorsReadTheAssetTheSceneKeepsLoaded) {
  auto asset = std::make_shared<game::Const>();
  asset->colors.PlayerColor = engine::Color(0.1f, 0.2f, 0.3f);
  asset->templates.buttonGlow = "Glow";
  GameObject& references = NewObject("ScriptableReferences");
  references.AddComponent<game::ScriptableReferences>(asset);
  asset.reset();  // the scene component is now its only owner

  EXPECT_EQ(game::Const::Colors().PlayerColor, engine::Color(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(game::Const::Templates().buttonGlow, "Glow");
  // An empty log shows that the values came from the loaded asset and not from the fallback
  // checked at the end.
  EXPECT_TRUE(log.Lines().empty());

  // Removing the object drops the last owner, so the asset goes with it. From then on an accessor
  // gives default values and logs its own name instead of failing.
  engine::Destroy(references);
  runtime.RunFrames(1);
  EXPECT_EQ(game::Const::Instance(), nullptr);
  EXPECT_EQ(game::Const::Colors().PlayerColor, engine::Color());
  EXPECT_TRUE(log.Contains("Const.Colors: no Const asset is loaded"));
}

TEST_F(ConstAccessTest, SharedWaitsLastWhatTheyAreNamed) {
  EXPECT_FLOAT_EQ(game::Const::WFS::POINT_ONE_SECOND.Seconds, 0.1f);
  EXPECT_FLOAT_EQ(game::Const::WFS::POINT_SEVEN_SECOND.Seconds, 0.7f);
  EXPECT_FLOAT_EQ(game::Const::WFS::SECOND.Seconds, 1.0f);

  struct Waiter : engine::Component {
    bool done = false;
    engine::Routine Wait() {
      co_await game::Const::WFS::POINT_THREE_SECOND;
      done = true;
    }
  };
  Waiter& waiter = NewObject("w").AddComponent<Waiter>();
  waiter.StartRoutine(waiter.Wait());
  // 0.25 s is short of the 0.3 s wait, and the further 0.1 s brings the total to 0.35 s, past it.
  runtime.RunFor(0.25);
  EXPECT_FALSE(waiter.done);
  runtime.RunFor(0.1);
  EXPECT_TRUE(waiter.done);
}

// [SECTION] run-time settings

class GameSettingsTest : public test::RuntimeTest {};

TEST_F(GameSettingsTest, CopiesTheStoredSettingsWhenMade) {
  // Stored before the component is made, because the copy is taken at its creation. Vibration is
  // left alone and so arrives as its default, true.
  game::Storage::SoundEnabled.SetValue(false);
  game::GameSettings& settings = NewObject("GameSettings").AddComponent<game::GameSettings>();
  EXPECT_FALSE(settings.SoundEnabled);
  EXPECT_TRUE(settings.VibrationEnabled);
  EXPECT_EQ(game::GameSettings::Instance(), &settings);

  // The copy is the run-time value: changing the store later does not reach it.
  game::Storage::VibrationEnabled.SetValue(false);
  EXPECT_TRUE(settings.VibrationEnabled);

  // GameSettings follows the rule of the scene singletons above: the newcomer is marked for
  // destruction and the first keeps the slot.
  game::GameSettings& second = NewObject("GameSettings").AddComponent<game::GameSettings>();
  EXPECT_TRUE(second.GetGameObject().IsDestroying());
  EXPECT_EQ(game::GameSettings::Instance(), &settings);
}

}  // namespace
