// The unit components a scene may place on its own: the refilling unit stock, the fixed unit
// pool, the counter label and the formation mover.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/runtime/scene_api.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/runtime/time.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/units/formation_mover.h"
#include "game/units/unit.h"
#include "game/units/unit_generator.h"
#include "game/units/unit_pool.h"
#include "game/units/units_counter.h"
#include "support/runtime_fixture.h"

namespace {

using engine::GameObject;
using engine::NewObject;

// Builds each component by hand on a bare object and checks it through its public fields and
// calls, without a game scene. The generator and the mover depend on game time, so those tests
// step the runtime. The pool and the counter are checked straight after the calls, with no frame
// run. Time checks stop just short of a limit before crossing it.
class UnitComponentsTest : public test::RuntimeTest {};

TEST_F(UnitComponentsTest, TheGeneratorRefillsOneUnitWhenGameTimePassesItsNextMoment) {
  GameObject& object = NewObject("Generator");
  auto& fill = NewObject("Fill", &object.GetTransform()).AddComponent<engine::UiImage>();
  auto& count = NewObject("Count", &object.GetTransform()).AddComponent<engine::UiText>();
  auto& generator = object.AddComponent<game::UnitGenerator>();
  generator.FillImage = &fill;
  generator.UnitCount = &count;
  generator.Interval = 0.5f;
  int added = 0;
  generator.UnitAddedEvent.Add(static_cast<const engine::Object*>(nullptr), "count", [&] { ++added; });

  runtime.RunFrames(1);
  EXPECT_EQ(generator.AvailableUnits, 1) << "game time is past 0 on the first frame";
  EXPECT_EQ(added, 1);
  // The first refill plans the next one at 0 + 0.5 s, and after that the interval is the steady 2
  // s.
  EXPECT_FLOAT_EQ(generator.nextActionTime, 0.5f) << "the authored interval counts once";
  EXPECT_FLOAT_EQ(generator.Interval, game::UnitGenerator::kSteadyInterval);
  EXPECT_EQ(count.Text, "1");

  // With the frame above this makes 29 frames, about 0.483 s, just short of the next moment.
  runtime.RunFor(0.5 - 2.0 / 60.0);
  EXPECT_EQ(generator.AvailableUnits, 1) << "not yet past 0.5 s";
  // The bar is measured against the steady 2 s, so at about 0.48 s it stands near 0.24.
  EXPECT_NEAR(fill.FillAmount, generator.timer / 2.0f, 1e-6f);
  EXPECT_GT(fill.FillAmount, 0.2f);
  ASSERT_TRUE(runtime.RunUntil([&] { return generator.AvailableUnits == 2; }, 3.0 / 60.0));
  EXPECT_GT(engine::Time::GameTime(), 0.5f);
  // 0.5 + 2.0: the next moment counts from the planned one, not from the frame that noticed it, so
  // lateness does not add up.
  EXPECT_FLOAT_EQ(generator.nextActionTime, 2.5f);
  EXPECT_FLOAT_EQ(fill.FillAmount, 0.0f) << "the bar starts over with the refill";

  EXPECT_TRUE(generator.TrySpawningUnit());
  EXPECT_TRUE(generator.TrySpawningUnit());
  EXPECT_FALSE(generator.TrySpawningUnit()) << "the stock is empty";
  EXPECT_EQ(generator.AvailableUnits, 0);
  generator.AddAvailableUnit();
  // Two timed refills and this call make three. Taking units out does not raise the event.
  EXPECT_EQ(added, 3);
  EXPECT_TRUE(generator.TrySpawningUnit());
}

TEST_F(UnitComponentsTest, TheUnitPoolLendsSwitchedOffUnitsAndParksWhatComesBack) {
  GameObject& poolObject = NewObject("UnitPool");
  auto& pool = poolObject.AddComponent<game::UnitPool>();
  std::vector<game::Unit*> units;
  for (int i = 0; i < 2; ++i) {
    GameObject& unit = NewObject("Unit");
    units.push_back(&unit.AddComponent<game::Unit>());
    pool.Units.emplace_back(units.back());
  }
  units[0]->GetGameObject().SetActive(false);
  EXPECT_EQ(pool.Spawn(), units[0]) << "the first one that is off";
  EXPECT_TRUE(units[0]->GetGameObject().ActiveSelf());
  // The second unit was never switched off, so the pool treats it as lent.
  EXPECT_EQ(pool.Spawn(), nullptr) << "every unit is out";

  pool.Despawn(*units[1]);
  EXPECT_FALSE(units[1]->GetGameObject().ActiveSelf());
  EXPECT_EQ(units[1]->GetTransform().Position(), game::UnitPool::kParkedPosition);
  EXPECT_EQ(pool.Spawn(), units[1]);
}

TEST_F(UnitComponentsTest, TheCounterFindsItsOwnLabel) {
  GameObject& object = NewObject("UnitsCounter");
  auto& label = object.AddComponent<engine::UiText>();
  // The label must be on the object first, since it is looked up as soon as the counter is added.
  EXPECT_EQ(object.AddComponent<game::UnitsCounter>().CountText.Get(), &label);
}

TEST_F(UnitComponentsTest, TheFormationMovesAlongItsOwnForwardOnceActivatedByCallOrByQ) {
  for (const bool byKey : {false, true}) {
    GameObject& object = NewObject("Formation");
    object.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // forward is world +x
    auto& mover = object.AddComponent<game::FormationMover>();
    mover.Speed = 3.0f;
    runtime.RunFor(0.5);
    EXPECT_EQ(object.GetTransform().Position(), glm::vec3(0.0f)) << "still until activated";
    if (byKey) {
      runtime.GetInput().InjectKey(engine::KeyCode::Q, true);
      runtime.RunFrames(1);
      // The key is released after one frame, so the rest of the way shows that the mover keeps
      // going by itself.
      runtime.GetInput().InjectKey(engine::KeyCode::Q, false);
      // One frame less, so both ways move for 60 frames: 3 units per second for 1 s gives x = 3.
      runtime.RunFor(1.0 - 1.0 / 60.0);
    } else {
      mover.Activate();
      runtime.RunFor(1.0);
    }
    EXPECT_TRUE(mover.isMoving);
    const glm::vec3 at = object.GetTransform().Position();
    EXPECT_NEAR(at.x, 3.0f, 1e-3f) << (byKey ? "by key" : "by call");
    EXPECT_NEAR(at.z, 0.0f, 1e-3f);
    engine::Destroy(object);
    // Lets the destruction take effect before the next round builds its own formation.
    runtime.RunFrames(1);
  }
}

}  // namespace
