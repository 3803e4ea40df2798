// Physics: trigger contacts (who hears of them, when, how often), sweeps of fast movers,
// ray tests against layers, bodies under gravity and forces, and solid landings.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/layer_mask.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/broad_phase_grid.h"
#include "engine/runtime/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/physics.h"
#include "engine/runtime/time.h"
#include "support/allocation_counter.h"
#include "support/runtime_fixture.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Component;
using engine::ForceMode;
using engine::GameObject;
using engine::Rigidbody;
using engine::SphereCollider;

// Writes "receiver<-other" for every contact it hears of.
struct Hits : Component {
  explicit Hits(std::vector<std::string>& log) : log_(log) {}
  void OnTriggerEnter(Collider& other) override {
    log_.push_back(GetGameObject().Name() + "<-" + other.GetGameObject().Name());
    if (onHit) onHit(other);
  }
  std::function<void(Collider&)> onHit;

 private:
  std::vector<std::string>& log_;
};

// Hears through the handler of the class it derives from.
struct InheritedHits : Hits {
  using Hits::Hits;
};

struct Mover : Component {
  explicit Mover(glm::vec3 step) : step_(step) {}
  void Update() override { GetTransform().SetPosition(GetTransform().Position() + step_); }

 private:
  glm::vec3 step_;
};

class PhysicsTest : public test::RuntimeTest {
 protected:
  std::vector<std::string> hits;

  engine::PhysicsWorld& World() { return runtime.GetPhysics(); }

  // A marching unit: kinematic body and a small trigger ball, on the "Unit" layer.
  GameObject& MakeUnit(const std::string& name, glm::vec3 position, glm::vec3 step = glm::vec3(0.f),
                       float radius = 0.15f) {
    GameObject& go = engine::NewObject(name);
    go.GetTransform().SetPosition(position);
    go.SetLayer("Unit");
    go.AddComponent<Rigidbody>().SetKinematic(true);
    auto& ball = go.AddComponent<SphereCollider>();
    ball.SetRadius(radius);
    ball.SetTrigger(true);
    go.AddComponent<Hits>(hits);
    if (step != glm::vec3(0.f)) go.AddComponent<Mover>(step);
    return go;
  }

  GameObject& MakeBox(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = true,
                      const char* layer = "Cube") {
    GameObject& go = engine::NewObject(name);
    go.GetTransform().SetPosition(position);
    go.SetLayer(layer);
    auto& box = go.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    go.AddComponent<Hits>(hits);
    return go;
  }

  size_t Count(const std::string& entry) const { return static_cast<size_t>(std::count(hits.begin(), hits.end(), entry)); }
};

// [SECTION] trigger contacts

TEST_F(PhysicsTest, UnitMarchingThroughATriggerBoxRaisesOneContactOnEachSide) {
  MakeBox("cube", {0, 0, 0}, glm::vec3(1.6f));
  GameObject& unit = MakeUnit("unit", {0, 0, -2}, {0, 0, 0.05f});
  float zAtContact = 0;
  unit.GetComponent<Hits>()->onHit = [&](Collider&) { zAtContact = unit.GetTransform().Position().z; };
  runtime.RunFrames(100);  // from z -2 to +3, through the whole cube
  EXPECT_EQ(hits, (std::vector<std::string>{"cube<-unit", "unit<-cube"}));
  // Raised in the first step after the ball's front reached the cube's face at z -0.8.
  EXPECT_GE(zAtContact, -0.95f - 1e-4f);
  EXPECT_LT(zAtContact, -0.95f + 0.05f);
}

struct PairRuleCase {
  const char* Name;
  bool ATrigger, ABody, BTrigger, BBody;
  bool Touch;
};

TEST_F(PhysicsTest, AContactNeedsATriggerAndABody) {
  const PairRuleCase cases[] = {
      {"two static trigger volumes", true, false, true, false, false},
      {"static trigger and static solid", true, false, false, false, false},
      {"static solid and kinematic trigger", false, false, true, true, true},
      {"static trigger and kinematic solid", true, false, false, true, true},
      {"two solids with bodies", false, true, false, true, false},
      {"two kinematic triggers", true, true, true, true, true},
  };
  for (const auto& c : cases) {
    hits.clear();
    auto make = [&](const char* name, bool trigger, bool body, float x) {
      GameObject& go = engine::NewObject(name);
      go.GetTransform().SetPosition({x, 0, 0});
      if (body) go.AddComponent<Rigidbody>().SetKinematic(true);
      go.AddComponent<BoxCollider>().SetTrigger(trigger);
      go.AddComponent<Hits>(hits);
      return &go;
    };
    GameObject* a = make("a", c.ATrigger, c.ABody, 0.f);
    GameObject* b = make("b", c.BTrigger, c.BBody, 0.5f);  // overlapping from the start
    runtime.RunFrames(3);
    EXPECT_EQ(hits.size(), c.Touch ? 2u : 0u) << c.Name;
    engine::Destroy(*a);
    engine::Destroy(*b);
    runtime.RunFrames(1);
  }
}

TEST_F(PhysicsTest, ABodyOnAParentCountsAndItsObjectHearsTooEveryComponentIncluded) {
  GameObject& cube = MakeBox("cube", {0, 0, 0}, glm::vec3(1.f));
  cube.AddComponent<Hits>(hits).SetEnabled(false);  // a disabled component still hears of contacts
  GameObject& parent = engine::NewObject("parent");
  parent.AddComponent<Rigidbody>().SetKinematic(true);
  parent.AddComponent<Hits>(hits);
  GameObject& child = engine::NewObject("child", &parent.GetTransform());
  child.AddComponent<SphereCollider>().SetTrigger(false);
  child.AddComponent<Hits>(hits);
  child.AddComponent<InheritedHits>(hits);
  runtime.RunFrames(2);
  EXPECT_EQ(Count("cube<-child"), 2u);
  EXPECT_EQ(Count("child<-cube"), 2u);
  EXPECT_EQ(Count("parent<-cube"), 1u);
  EXPECT_EQ(hits.size(), 5u);
}

TEST_F(PhysicsTest, ABodyAddedRemovedOrReachedByReparentingChangesWhatTouches) {
  MakeBox("cube", {0, 0, 0}, glm::vec3(1.f));
  GameObject& crate = MakeBox("crate", {0, 0, 0}, glm::vec3(1.f));
  runtime.RunFrames(2);
  EXPECT_TRUE(hits.empty());
  auto& body = crate.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  runtime.RunFrames(1);
  EXPECT_EQ(Count("cube<-crate"), 1u);
  engine::Destroy(body);
  runtime.RunFrames(1);
  crate.GetTransform().SetPosition({0, 0, 5});
  runtime.RunFrames(1);
  crate.GetTransform().SetPosition({0, 0, 0});
  runtime.RunFrames(1);
  EXPECT_EQ(Count("cube<-crate"), 1u) << "without its body the crate is a static volume again";
  GameObject& holder = engine::NewObject("holder");
  holder.GetTransform().SetPosition({10, 0, 0});
  holder.AddComponent<Rigidbody>().SetKinematic(true);
  runtime.RunFrames(1);
  crate.GetTransform().SetParent(&holder.GetTransform());
  runtime.RunFrames(1);
  EXPECT_EQ(Count("cube<-crate"), 2u) << "under a body the crate takes part again";
}

TEST_F(PhysicsTest, AnOverlapThatEndsAndBeginsAgainRaisesAgainAndStayingInsideDoesNot) {
  MakeBox("cube", {0, 0, 0}, glm::vec3(1.f));
  GameObject& unit = MakeUnit("unit", {0, 0, -3});
  auto place = [&](float z) {
    unit.GetTransform().SetPosition({0, 0, z});
    runtime.RunFrames(1);
  };
  place(0.f);
  place(0.1f);
  place(0.2f);
  EXPECT_EQ(Count("cube<-unit"), 1u);
  place(5.f);  // the step that carries it out still touches
  place(5.1f);
  place(0.f);
  EXPECT_EQ(Count("cube<-unit"), 2u);
  // Switched off and on while inside: its old pair is gone, so the overlap is new.
  unit.SetActive(false);
  runtime.RunFrames(1);
  unit.SetActive(true);
  runtime.RunFrames(2);
  EXPECT_EQ(Count("cube<-unit"), 3u);
  EXPECT_EQ(Count("unit<-cube"), 3u);
}

TEST_F(PhysicsTest, AUnitInsideManyVolumesAtOnceHearsOfEachOnce) {
  std::vector<GameObject*> boxes;
  for (int k = 0; k < 5; ++k) boxes.push_back(&MakeBox("box" + std::to_string(k), {0, 0, 0}, glm::vec3(2.f)));
  MakeUnit("unit", {0, 0, -0.5f}, {0, 0, 0.02f});
  runtime.RunFrames(10);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Count("unit<-box" + std::to_string(k)), 1u) << k;
  // One of them leaves for a step and comes back: only that one begins again.
  for (int k : {1, 4}) {
    boxes[static_cast<size_t>(k)]->GetTransform().SetPosition({0, 50, 0});
    runtime.RunFrames(2);  // the step of the jump still sweeps through the unit
    boxes[static_cast<size_t>(k)]->GetTransform().SetPosition({0, 0, 0});
    runtime.RunFrames(2);
  }
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Count("unit<-box" + std::to_string(k)), k == 1 || k == 4 ? 2u : 1u) << k;
  EXPECT_EQ(hits.size(), 14u);
}

TEST_F(PhysicsTest, TheColliderRegisteredFirstHearsFirst) {
  MakeUnit("unit", {0, 0, 0});
  MakeBox("cube", {0, 0, 0}, glm::vec3(1.f));
  MakeBox("later", {0, 0, 0}, glm::vec3(1.f));
  runtime.RunFrames(1);
  EXPECT_EQ(hits, (std::vector<std::string>{"unit<-cube", "cube<-unit", "unit<-later", "later<-unit"}));
}

struct CrowdCase {
  const char* Name;
  int Volumes;
};

// A unit keeps the volumes it touched in two places of its own and the rest in a shared table,
// and takes the cubes of its cell eight at a time: counts on each side of both edges, and a
// heap of them. Each one begins once, in the order the volumes were registered, and one that
// leaves and comes back begins again, whichever of the two it was kept in.
TEST_F(PhysicsTest, AUnitInsideAnyNumberOfVolumesHearsOfEachOnceInTheirOrder) {
  const CrowdCase cases[] = {
      {"one", 1}, {"two: the unit's own places", 2}, {"three: one in the shared table", 3},
      {"eight: one full batch", 8}, {"nine: a batch and one", 9}, {"sixty", 60},
  };
  for (const auto& c : cases) {
    hits.clear();
    std::vector<GameObject*> boxes;
    std::vector<std::string> expected;
    for (int k = 0; k < c.Volumes; ++k) {
      const std::string name = "box" + std::to_string(k);
      boxes.push_back(&MakeBox(name, {0, 0, 0}, glm::vec3(2.f)));
      expected.push_back(name + "<-unit");
      expected.push_back("unit<-" + name);
    }
    MakeUnit("unit", {0, 0, -0.5f}, {0, 0, 0.02f});
    runtime.RunFrames(10);
    EXPECT_EQ(hits, expected) << c.Name;
    for (GameObject* leaving : {boxes.front(), boxes.back()}) {
      hits.clear();
      leaving->GetTransform().SetPosition({0, 50, 0});
      leaving->GetComponent<BoxCollider>()->ResetMotion();
      runtime.RunFrames(2);
      leaving->GetTransform().SetPosition({0, 0, 0});
      leaving->GetComponent<BoxCollider>()->ResetMotion();
      runtime.RunFrames(3);
      const std::string name = leaving->Name();
      EXPECT_EQ(hits, (std::vector<std::string>{name + "<-unit", "unit<-" + name})) << c.Name;
    }
    for (const auto& go : runtime.GetWorld().Objects())
      if (go) engine::Destroy(*go);
    runtime.RunFrames(1);
  }
}

// Units entering together are heard of in the order they are held, each pair's first
// registered side first.
TEST_F(PhysicsTest, UnitsEnteringTogetherAreHeardOfInTheOrderTheyCame) {
  const int unitLayer = engine::LayerMask::NameToLayer("Unit");
  World().SetLayerCollision(unitLayer, unitLayer, false);
  GameObject& u0 = MakeUnit("u0", {0, 0, -2});
  MakeBox("cube", {0, 0, 0}, glm::vec3(1.f));
  GameObject& u1 = MakeUnit("u1", {0, 0, -2});
  GameObject& u2 = MakeUnit("u2", {0, 0, -2});
  runtime.RunFrames(1);
  for (GameObject* unit : {&u2, &u0, &u1}) {
    unit->GetTransform().SetPosition({0, 0, 0});
    unit->GetComponent<SphereCollider>()->ResetMotion();
  }
  runtime.RunFrames(1);
  EXPECT_EQ(hits, (std::vector<std::string>{"u0<-cube", "cube<-u0", "cube<-u1", "u1<-cube", "cube<-u2", "u2<-cube"}));
}

struct HandlerChangeCase {
  const char* Name;
  // Done by the cube's handler when the newcomer's contact reaches it.
  std::function<void(std::vector<GameObject*>& units)> Change;
  std::vector<std::string> Heard;  // from the newcomer's step on, in the next three steps too
  std::function<void(std::vector<GameObject*>& units)> Undo;  // then, if any
  std::vector<std::string> HeardAfterUndo;
};

// Four units stand inside a cube and have long heard of it; a newcomer arrives, and the cube's
// handler changes the physics world's tables mid-step. Colliders swap places in them, come and
// go: none of the pairs left standing may begin again, nor any new one be lost.
TEST_F(PhysicsTest, ChangesMadeInATriggerHandlerLeaveEveryOtherPairAsItWas) {
  const int unitLayer = engine::LayerMask::NameToLayer("Unit");
  World().SetLayerCollision(unitLayer, unitLayer, false);
  const int otherLayer = engine::LayerMask::NameToLayer("Slot");
  World().SetLayerCollision(otherLayer, engine::LayerMask::NameToLayer("Cube"), false);
  World().SetLayerCollision(otherLayer, unitLayer, false);
  using Units = std::vector<GameObject*>;
  auto ball = [](GameObject* unit) { return unit->GetComponent<SphereCollider>(); };
  const std::vector<std::string> newcomer = {"cube<-new", "new<-cube"};
  const HandlerChangeCase cases[] = {
      {"the first unit switched off", [&](Units& u) { ball(u[0])->SetEnabled(false); }, newcomer,
       [&](Units& u) { ball(u[0])->SetEnabled(true); }, {"cube<-u0", "u0<-cube"}},
      {"the first unit deactivated", [](Units& u) { u[0]->SetActive(false); }, newcomer,
       [](Units& u) { u[0]->SetActive(true); }, {"cube<-u0", "u0<-cube"}},
      {"a later unit destroyed", [](Units& u) { engine::Destroy(*u[3]); }, newcomer, nullptr, {}},
      {"the newcomer switched off", [&](Units& u) { ball(u[4])->SetEnabled(false); }, {"cube<-new"},
       [&](Units& u) { ball(u[4])->SetEnabled(true); }, newcomer},
      {"the newcomer's body removed", [](Units& u) { engine::Destroy(*u[4]->GetComponent<Rigidbody>()); },
       newcomer, nullptr, {}},
      {"a unit made inside the cube",
       [&](Units& u) { u.push_back(&MakeUnit("made", {0, 0, 0.2f}, {0, 0, 0.001f})); },
       {"cube<-new", "new<-cube", "cube<-made", "made<-cube"}, nullptr, {}},
      {"the first unit put on a layer the cube ignores", [&](Units& u) { u[0]->SetLayer(otherLayer); }, newcomer,
       [](Units& u) { u[0]->SetLayer("Unit"); }, {"cube<-u0", "u0<-cube"}},
      {"the first unit teleported out", [&](Units& u) {
         u[0]->GetTransform().SetPosition({0, 0, 9});
         ball(u[0])->ResetMotion();
       },
       newcomer,
       [&](Units& u) {
         u[0]->GetTransform().SetPosition({0, 0, 0});
         ball(u[0])->ResetMotion();
       },
       {"cube<-u0", "u0<-cube"}},
  };
  for (const auto& c : cases) {
    GameObject& cube = MakeBox("cube", {0, 0, 0}, glm::vec3(2.f));
    std::vector<GameObject*> units;
    for (int k = 0; k < 4; ++k)
      units.push_back(&MakeUnit("u" + std::to_string(k), {0, 0, -0.3f + 0.2f * static_cast<float>(k)}, {0, 0, 0.001f}));
    runtime.RunFrames(2);
    hits.clear();
    cube.GetComponent<Hits>()->onHit = [&](Collider& other) {
      if (other.GetGameObject().Name() == "new") c.Change(units);
    };
    units.push_back(&MakeUnit("new", {0, 0, 0.5f}));
    runtime.RunFrames(4);
    EXPECT_EQ(hits, c.Heard) << c.Name;
    cube.GetComponent<Hits>()->onHit = nullptr;
    if (c.Undo) {
      hits.clear();
      c.Undo(units);
      runtime.RunFrames(3);
      EXPECT_EQ(hits, c.HeardAfterUndo) << c.Name;
    }
    for (const auto& go : runtime.GetWorld().Objects())
      if (go) engine::Destroy(*go);
    runtime.RunFrames(1);
  }
}

// [SECTION] sweeps

TEST_F(PhysicsTest, ABodyMovingTenTimesItsSizePerFrameStillHitsAThinVolume) {
  MakeBox("wall", {0, 0, 0}, {1.f, 1.f, 0.2f});
  MakeUnit("bullet", {0, 0, -5}, {0, 0, 2.f}, 0.1f);  // stands at -5, -3, -1, 1, 3: never inside
  GameObject& fragment = engine::NewObject("fragment");
  fragment.GetTransform().SetPosition({0.3f, 0, -5});
  auto& body = fragment.AddComponent<Rigidbody>();
  body.UseGravity = false;
  body.Velocity = {0, 0, 120.f};  // 2 per frame
  for (int k = 0; k < 2; ++k) {
    auto& ball = fragment.AddComponent<SphereCollider>();
    ball.SetRadius(0.1f);
    ball.SetTrigger(true);
  }
  fragment.AddComponent<Hits>(hits);
  runtime.RunFrames(6);
  EXPECT_EQ(Count("wall<-bullet"), 1u);
  EXPECT_EQ(Count("bullet<-wall"), 1u);
  EXPECT_EQ(Count("wall<-fragment"), 2u);  // each of its two balls
}

struct SweepCase {
  const char* Name;
  float LineOffset;  // the path is x + z = 1 + offset; its distance to the corner (0.5, 0.5) is offset / sqrt 2
  bool Touch;
};

// A ball passing a box's corner diagonally: its path crosses the box grown by the radius,
// yet stays farther than the radius from the corner, so only an exact sweep tells them apart.
TEST_F(PhysicsTest, SweepsPastACornerAreExact) {
  const float radius = 0.2f;
  const SweepCase cases[] = {
      {"passes 0.25 from the corner", 0.25f * std::sqrt(2.f), false},
      {"grazes 0.15 from the corner", 0.15f * std::sqrt(2.f), true},
  };
  for (const auto& c : cases) {
    hits.clear();
    GameObject& cube = MakeBox("cube", {0, 0, 0}, glm::vec3(1.f));
    const float sum = 1.f + c.LineOffset;
    GameObject& ball = MakeUnit("ball", {-1.f, 0, sum + 1.f}, glm::vec3(0.f), radius);
    runtime.RunFrames(1);
    ball.GetTransform().SetPosition({sum + 1.f, 0, -1.f});
    runtime.RunFrames(1);
    EXPECT_EQ(Count("cube<-ball"), c.Touch ? 1u : 0u) << c.Name;
    engine::Destroy(cube);
    engine::Destroy(ball);
    runtime.RunFrames(1);
  }
}

TEST_F(PhysicsTest, ResetMotionMakesAJumpATeleport) {
  MakeBox("cube", {0, 0, 0}, glm::vec3(1.f));
  GameObject& unit = MakeUnit("unit", {0, 0, -5});
  runtime.RunFrames(1);
  unit.GetTransform().SetPosition({0, 0, 5});
  unit.GetComponent<SphereCollider>()->ResetMotion();
  runtime.RunFrames(1);
  EXPECT_TRUE(hits.empty());
  unit.GetTransform().SetPosition({0, 0, -5});
  runtime.RunFrames(1);
  EXPECT_EQ(Count("cube<-unit"), 1u);
}

// [SECTION] destruction and deactivation

TEST_F(PhysicsTest, AContactWithAnObjectDestroyedByAnEarlierHandlerIsNeverRaised) {
  GameObject& cube = MakeBox("cube", {0, 0, 0}, glm::vec3(1.f));
  GameObject& first = MakeUnit("first", {0, 0, 0});
  GameObject& second = MakeUnit("second", {0, 0, 0.1f});
  cube.GetComponent<Hits>()->onHit = [&](Collider&) { engine::Destroy(second); };
  runtime.RunFrames(3);
  EXPECT_EQ(hits, (std::vector<std::string>{"cube<-first", "first<-cube"}));
  EXPECT_EQ(World().ColliderCount(), 2u);
  (void)first;
}

TEST_F(PhysicsTest, AHandlerThatDestroysOrPoolsTheOtherSideSilencesThatSide) {
  GameObject& cube = MakeBox("cube", {0, 0, 0}, glm::vec3(1.f));
  GameObject& a = MakeUnit("a", {0, 0, 0});
  GameObject& b = MakeUnit("b", {0, 0, 0});
  cube.GetComponent<Hits>()->onHit = [&](Collider& other) {
    if (&other.GetGameObject() == &a) engine::Destroy(a);
    else other.GetGameObject().SetActive(false);  // back to the pool
  };
  cube.AddComponent<Hits>(hits);  // after the handler: it must not hear of a unit already gone
  runtime.RunFrames(2);
  EXPECT_EQ(hits, (std::vector<std::string>{"cube<-a", "cube<-b"}));
  // Out of the pool again, still inside the cube: a new overlap.
  b.SetActive(true);
  runtime.RunFrames(1);
  EXPECT_EQ(Count("cube<-b"), 2u);
}

TEST_F(PhysicsTest, DestroyedCollidersLeaveTheWorldAndNothingTouchesThemAfterwards) {
  GameObject& cube = MakeBox("cube", {0, 0, 0}, glm::vec3(1.f));
  GameObject& unit = MakeUnit("unit", {0, 0, 0}, {0, 0, 0.01f});
  runtime.RunFrames(2);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(World().ColliderCount(), 2u);
  EXPECT_EQ(World().BodyCount(), 1u);
  engine::Destroy(cube);
  runtime.RunFrames(1);
  engine::Destroy(unit);
  EXPECT_EQ(World().ColliderCount(), 1u);
  MakeBox("cube2", {0, 0, 0}, glm::vec3(1.f));  // made in the frame the unit is destroyed in
  runtime.RunFrames(3);
  EXPECT_EQ(hits.size(), 2u);
  EXPECT_EQ(World().ColliderCount(), 1u);
  EXPECT_EQ(World().BodyCount(), 0u);
}

// [SECTION] kept shapes and the static grid

struct StaticChangeCase {
  const char* Name;
  std::function<void(GameObject& box, GameObject& unit)> Change;
  const char* Touched;  // what the unit touches at the next step, if anything
};

// A static box that stood still long enough to have its shape kept and its grid place built,
// then changed in one of the ways game code can change it. A second static volume, "other",
// registered after it, takes its place in the physics world's tables when the box leaves;
// a unit that walks into it must still find it there.
TEST_F(PhysicsTest, EveryChangeOfAStaticColliderIsSeenByTheNextStep) {
  auto box = [](GameObject& go) -> BoxCollider& { return *go.GetComponent<BoxCollider>(); };
  auto walkTo = [](GameObject& unit, glm::vec3 p) {
    unit.GetTransform().SetPosition(p);
    unit.GetComponent<SphereCollider>()->ResetMotion();
  };
  const glm::vec3 otherPlace{0, 0, 9};
  const StaticChangeCase cases[] = {
      {"moved onto the unit", [](GameObject& b, GameObject&) { b.GetTransform().SetPosition({0, 0, 0}); }, "box"},
      {"moved by its parent",
       [](GameObject& b, GameObject&) { b.GetTransform().Parent()->SetPosition({-6, 0, 0}); }, "box"},
      {"re-parented under an object at the unit",
       [](GameObject& b, GameObject&) {
         GameObject& holder = engine::NewObject("holder");
         holder.GetTransform().SetPosition({-6, 0, 0});
         b.GetTransform().SetParent(&holder.GetTransform(), false);  // keeps its local offset of 6
       },
       "box"},
      {"scaled up to the unit", [](GameObject& b, GameObject&) { b.GetTransform().SetLocalScale(glm::vec3(5.f)); },
       "box"},
      {"resized to the unit", [&](GameObject& b, GameObject&) { box(b).SetSize(glm::vec3(5.f)); }, "box"},
      {"its centre moved to the unit", [&](GameObject& b, GameObject&) { box(b).SetCenter({-2, 0, 0}); }, "box"},
      {"turned to reach the unit",  // long along z, so that once turned it reaches the origin along x
       [&](GameObject& b, GameObject&) {
         box(b).SetSize({1, 1, 3.8f});
         runtime.RunFrames(1);
         b.GetTransform().SetEulerAngles({0, 90, 0});
       },
       "box"},
      {"switched on again after a step away",
       [&](GameObject& b, GameObject&) {
         box(b).SetEnabled(false);
         runtime.RunFrames(1);
         b.GetTransform().SetPosition({0, 0, 0});
         box(b).SetEnabled(true);
       },
       "box"},
      {"switched off", [&](GameObject& b, GameObject& u) {
         box(b).SetEnabled(false);
         walkTo(u, otherPlace);
       },
       "other"},
      {"deactivated", [&](GameObject& b, GameObject& u) {
         b.SetActive(false);
         walkTo(u, otherPlace);
       },
       "other"},
      {"destroyed", [&](GameObject& b, GameObject& u) {
         engine::Destroy(b);
         runtime.RunFrames(1);
         walkTo(u, otherPlace);
       },
       "other"},
      {"standing, while the unit leaves and comes back",  // "other" moves into the unit's table place
       [&](GameObject&, GameObject& u) {
         u.SetActive(false);
         u.SetActive(true);
         walkTo(u, otherPlace);
       },
       "other"},
      {"given a body (it must not meet its own old self)",
       [](GameObject& b, GameObject&) { b.AddComponent<Rigidbody>().SetKinematic(true); }, nullptr},
      {"moved away, the unit walking into its old place",
       [&](GameObject& b, GameObject& u) {
         b.GetTransform().SetPosition({0, 0, -9});
         runtime.RunFrames(1);
         walkTo(u, {2, 0, 0});
       },
       nullptr},
  };
  for (const auto& c : cases) {
    hits.clear();
    GameObject& parent = engine::NewObject("parent");
    parent.GetTransform().SetPosition({-4, 0, 0});
    GameObject& b = MakeBox("box", {2, 0, 0}, glm::vec3(1.f));
    b.GetTransform().SetParent(&parent.GetTransform());
    GameObject& unit = MakeUnit("unit", {0, 0, 0});
    MakeBox("other", otherPlace, glm::vec3(1.f));  // registered last: it moves into the box's place
    runtime.RunFrames(3);
    ASSERT_TRUE(hits.empty()) << c.Name;
    ASSERT_EQ(World().LastStepStats().ShapesDerived, 0u) << c.Name;
    c.Change(b, unit);
    runtime.RunFrames(1);
    std::vector<std::string> expected;
    if (c.Touched) expected = {std::string(c.Touched) + "<-unit", "unit<-" + std::string(c.Touched)};
    std::sort(hits.begin(), hits.end());  // who hears first depends on who registered first
    EXPECT_EQ(hits, expected) << c.Name;
    for (const auto& go : runtime.GetWorld().Objects())
      if (go) engine::Destroy(*go);
    runtime.RunFrames(1);
  }
}

struct UnitChangeCase {
  const char* Name;
  std::function<void(GameObject& unit)> Change;
  bool Touches;  // the box, at the next step
};

// A marching unit keeps its ball while only its position moves on. Every other change of it
// must be seen by the next step: its transform's rotation, scale and parent, its fields, its
// layer, and a teleport.
TEST_F(PhysicsTest, EveryChangeOfAMarchingUnitsBallIsSeenByTheNextStep) {
  const int otherLayer = engine::LayerMask::NameToLayer("Slot");
  World().SetLayerCollision(otherLayer, engine::LayerMask::NameToLayer("Cube"), false);
  auto ball = [](GameObject& u) -> SphereCollider& { return *u.GetComponent<SphereCollider>(); };
  auto holderAt = [](glm::vec3 p) -> engine::Transform& {
    GameObject& holder = engine::NewObject("holder");
    holder.GetTransform().SetPosition(p);
    return holder.GetTransform();
  };
  const UnitChangeCase cases[] = {
      {"standing where it was", [](GameObject&) {}, false},
      {"scaled short of the box", [](GameObject& u) { u.GetTransform().SetLocalScale(glm::vec3(9.f)); }, false},
      {"scaled up to the box", [](GameObject& u) { u.GetTransform().SetLocalScale(glm::vec3(11.f)); }, true},
      {"its radius grown to the box", [&](GameObject& u) { ball(u).SetRadius(1.6f); }, true},
      {"its centre moved onto the box", [&](GameObject& u) { ball(u).SetCenter({2, 0, 0}); }, true},
      {"turned, its lifted centre swinging onto the box",
       [&](GameObject& u) {
         ball(u).SetCenter({0, 0, 2});
         runtime.RunFrames(1);
         u.GetTransform().SetEulerAngles({0, 90, 0});
       },
       true},
      {"turned the other way", [&](GameObject& u) {
         ball(u).SetCenter({0, 0, 2});
         runtime.RunFrames(1);
         u.GetTransform().SetEulerAngles({0, -90, 0});
       },
       false},
      {"placed under a parent at the box",
       [&](GameObject& u) { u.GetTransform().SetParent(&holderAt({2, 0, 0}), false); }, true},
      {"carried to the box by its parent",
       [&](GameObject& u) {
         engine::Transform& holder = holderAt({0, 0, 0});
         u.GetTransform().SetParent(&holder);
         runtime.RunFrames(1);
         holder.SetPosition({2, 0, 0});
       },
       true},
      {"swept past the box in one step", [](GameObject& u) { u.GetTransform().SetPosition({4, 0, 0}); }, true},
      {"teleported past the box", [&](GameObject& u) {
         u.GetTransform().SetPosition({4, 0, 0});
         ball(u).ResetMotion();
       },
       false},
      {"teleported into the box", [&](GameObject& u) {
         u.GetTransform().SetPosition({2, 0, 0});
         ball(u).ResetMotion();
       },
       true},
      {"moved into the box on a layer the box ignores", [&](GameObject& u) {
         u.SetLayer(otherLayer);
         u.GetTransform().SetPosition({2, 0, 0});
       },
       false},
      // Marked outside a frame: the next step comes before the destruction step.
      {"moved into the box and destroyed", [](GameObject& u) {
         u.GetTransform().SetPosition({2, 0, 0});
         engine::Destroy(u);
       },
       false},
      {"moved into the box, its ball destroyed", [&](GameObject& u) {
         u.GetTransform().SetPosition({2, 0, 0});
         engine::Destroy(ball(u));
       },
       false},
      {"inside, given back a layer the box meets",
       [&](GameObject& u) {
         u.SetLayer(otherLayer);
         u.GetTransform().SetPosition({2, 0, 0});
         runtime.RunFrames(1);
         u.SetLayer("Unit");
       },
       true},
  };
  for (const auto& c : cases) {
    hits.clear();
    MakeBox("box", {2, 0, 0}, glm::vec3(1.f));  // reaches x = 1.5; the unit's ball, 0.15
    GameObject& unit = MakeUnit("unit", {0, 0, 0});
    runtime.RunFrames(3);
    ASSERT_TRUE(hits.empty()) << c.Name;
    c.Change(unit);
    runtime.RunFrames(1);
    const std::vector<std::string> expected =
        c.Touches ? std::vector<std::string>{"box<-unit", "unit<-box"} : std::vector<std::string>{};
    EXPECT_EQ(hits, expected) << c.Name;
    runtime.RunFrames(2);
    EXPECT_EQ(hits, expected) << c.Name << ": heard once only";
    for (const auto& go : runtime.GetWorld().Objects())
      if (go) engine::Destroy(*go);
    runtime.RunFrames(1);
  }
}

TEST_F(PhysicsTest, AVolumeMadeATriggerOrMovedToAMatchingLayerTouchesAtTheNextStep) {
  GameObject& wall = MakeBox("wall", {0, 0, 0}, glm::vec3(1.f), false);
  GameObject& crate = engine::NewObject("crate");
  crate.AddComponent<Rigidbody>().SetKinematic(true);
  crate.AddComponent<BoxCollider>();
  crate.AddComponent<Hits>(hits);
  GameObject& ghost = MakeBox("ghost", {0, 0, 0}, glm::vec3(1.f), true, "Slot");
  World().SetLayerCollision(engine::LayerMask::NameToLayer("Slot"), engine::LayerMask::NameToLayer("Default"), false);
  // The body's side too: a solid crate standing in a solid post is made a trigger.
  MakeBox("post", {5, 0, 0}, glm::vec3(1.f), false);
  GameObject& sensor = engine::NewObject("sensor");
  sensor.GetTransform().SetPosition({5, 0, 0});
  sensor.AddComponent<Rigidbody>().SetKinematic(true);
  sensor.AddComponent<BoxCollider>();
  sensor.AddComponent<Hits>(hits);
  runtime.RunFrames(2);
  EXPECT_TRUE(hits.empty());
  wall.GetComponent<BoxCollider>()->SetTrigger(true);
  ghost.SetLayer("Cube");
  sensor.GetComponent<BoxCollider>()->SetTrigger(true);
  runtime.RunFrames(1);
  EXPECT_EQ(Count("crate<-wall"), 1u);
  EXPECT_EQ(Count("crate<-ghost"), 1u);
  EXPECT_EQ(Count("sensor<-post"), 1u);
}

// Marked for destruction outside a frame, the board is gone for the very next step.
TEST_F(PhysicsTest, ASolidBoardMarkedForDestructionHoldsNothingUpAnyMore) {
  GameObject& board = MakeBox("board", {0, -0.1f, 0}, {20, 0.2f, 20}, false, "Default");
  GameObject& crate = engine::NewObject("crate");
  crate.GetTransform().SetPosition({0, 1, 0});
  crate.AddComponent<Rigidbody>();
  crate.AddComponent<BoxCollider>().SetSize(glm::vec3(0.5f));
  runtime.RunFor(2.0);
  ASSERT_NEAR(crate.GetTransform().Position().y, 0.25f, 1e-3f);
  engine::Destroy(board);
  runtime.RunFrames(1);
  EXPECT_LT(crate.GetTransform().Position().y, 0.25f - 1e-3f);
}

struct KeptChainCase {
  const char* Name;
  int Depth;  // transforms from the collider's own up to its root
  uint32_t ShapesPerIdleStep;
};

// Shapes are kept for chains of up to four transforms; deeper ones are derived every step.
TEST_F(PhysicsTest, AnIdleBoardDerivesNoShapesAndKeepsItsGrid) {
  const KeptChainCase cases[] = {
      {"roots", 1, 0},
      {"four deep", 4, 0},
      {"five deep", 5, 10},
  };
  for (const auto& c : cases) {
    GameObject* root = nullptr;
    std::vector<GameObject*> slots;
    for (int i = 0; i < 10; ++i) {
      GameObject* holder = nullptr;
      for (int level = 1; level < c.Depth; ++level) {
        GameObject& link = engine::NewObject("link", holder ? &holder->GetTransform() : nullptr);
        if (!root) root = &link;
        holder = &link;
      }
      GameObject& slot = MakeBox("slot", {2.f * static_cast<float>(i), 0, 0}, glm::vec3(1.6f), false, "Slot");
      if (holder) slot.GetTransform().SetParent(&holder->GetTransform());
      slots.push_back(&slot);
    }
    MakeUnit("idle unit", {0, 0, 5});
    runtime.RunFrames(3);
    const engine::PhysicsStepStats idle = World().LastStepStats();
    EXPECT_EQ(idle.ShapesDerived, c.ShapesPerIdleStep) << c.Name;
    EXPECT_EQ(idle.StaticGridBuilds, 0u) << c.Name;
    EXPECT_EQ(idle.BodiesIntegrated, 0u) << c.Name;
    // One slot moves for one step: its shape is derived and the grid rebuilt, and once more
    // the step after, when its swept box shrinks back to where it stands.
    slots[3]->GetTransform().SetPosition({6, 0, 1});
    std::vector<engine::PhysicsStepStats> after;
    for (int k = 0; k < 3; ++k) {
      runtime.RunFrames(1);
      after.push_back(World().LastStepStats());
    }
    EXPECT_EQ(after[0].ShapesDerived, c.ShapesPerIdleStep == 0 ? 1u : c.ShapesPerIdleStep) << c.Name;
    EXPECT_EQ(after[0].StaticGridBuilds, 1u) << c.Name;
    EXPECT_EQ(after[1].StaticGridBuilds, 1u) << c.Name;
    EXPECT_EQ(after[2].StaticGridBuilds, 0u) << c.Name;
    EXPECT_EQ(after[2].ShapesDerived, c.ShapesPerIdleStep) << c.Name;
    for (const auto& go : runtime.GetWorld().Objects())
      if (go) engine::Destroy(*go);
    runtime.RunFrames(1);
  }
}

TEST_F(PhysicsTest, MarchingUnitsDeriveTheirOwnShapesOnly) {
  for (int i = 0; i < 5; ++i) MakeBox("cube", {2.f * static_cast<float>(i), 0, 4}, glm::vec3(1.6f));
  for (int i = 0; i < 8; ++i) MakeUnit("unit", {0, 0, -0.1f * static_cast<float>(i)}, {0, 0, 0.05f});
  for (int i = 0; i < 3; ++i) MakeUnit("waiting", {4, 0, -0.1f * static_cast<float>(i)});
  runtime.RunFrames(3);
  EXPECT_EQ(World().LastStepStats().ShapesDerived, 8u);
  EXPECT_EQ(World().LastStepStats().StaticGridBuilds, 0u);
  EXPECT_EQ(World().LastStepStats().BodiesIntegrated, 0u);
}

TEST_F(PhysicsTest, AKinematicBodyIsSkippedUnlessAForceWasAddedToIt) {
  GameObject& go = engine::NewObject("kinematic");
  auto& body = go.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  GameObject& falling = engine::NewObject("dynamic");
  falling.AddComponent<Rigidbody>();
  runtime.RunFrames(2);
  EXPECT_EQ(World().LastStepStats().BodiesIntegrated, 1u);
  body.AddForce({0, 0, 5});
  runtime.RunFrames(1);
  EXPECT_EQ(World().LastStepStats().BodiesIntegrated, 2u) << "its force is dropped";
  runtime.RunFrames(1);
  EXPECT_EQ(World().LastStepStats().BodiesIntegrated, 1u);
  // Made dynamic again, it starts from rest: the dropped force is gone for good.
  body.SetKinematic(false);
  body.UseGravity = false;
  runtime.RunFrames(1);
  EXPECT_EQ(body.Velocity, glm::vec3(0.f));
  EXPECT_EQ(World().LastStepStats().BodiesIntegrated, 2u);
  // Made kinematic while moving, it stands where it is.
  body.Velocity = {0, 0, 5};
  runtime.RunFrames(1);
  body.SetKinematic(true);
  const glm::vec3 stood = go.GetTransform().Position();
  runtime.RunFrames(2);
  EXPECT_EQ(go.GetTransform().Position(), stood);
  EXPECT_EQ(World().LastStepStats().BodiesIntegrated, 1u);
}

// The grid under the contact search: every query must offer each box it meets exactly once,
// whatever cells the two span. Boxes touching a query's faces meet it; boxes spanning more
// cells than the grid puts in cells, and queries covering more cells than it scans, take the
// grid's other paths.
TEST(BroadPhaseGridTest, EveryBoxAQueryMeetsIsOfferedOnceAndNoOther) {
  engine::Random::InitState(99);
  auto any = [](float range) { return engine::Random::Range(-range, range); };
  // Cells of two sizes, each without a one-cell reach and with three: small queries then look
  // in the cell of their centre only, and those exactly at the reach or just past it are
  // there on both sides of that edge.
  const float reaches[] = {0.f, 0.25f, 0.5f, 1.f};
  for (int round = 0; round < 8; ++round) {
    std::vector<engine::Bounds> boxes;
    engine::BroadPhaseGrid grid;
    const float gridReach = reaches[round / 2];
    grid.Begin(round % 2 == 0 ? 1.f : 2.f, gridReach);
    for (uint32_t i = 0; i < 60; ++i) {
      const float scale = i % 20 == 0 ? 25.f : 1.f;  // a few span the whole region
      // Every fifth sits on the unit lattice, face to face with its neighbours.
      const glm::vec3 center = i % 5 == 0 ? glm::round(glm::vec3(any(8.f), 0.f, any(8.f))) + 0.5f
                                          : glm::vec3(any(8.f), any(1.f), any(8.f));
      const glm::vec3 extents = i % 5 == 0 ? glm::vec3(0.5f) : glm::abs(glm::vec3(any(1.5f), any(1.5f), any(1.5f))) * scale;
      boxes.push_back({center, extents});
      grid.Add(i, boxes.back());
    }
    grid.Build();
    for (int q = 0; q < 300; ++q) {
      const float reach = q % 60 == 0 ? 20.f : 1.f;  // now and then one covering most cells
      engine::Bounds query{{any(9.f), any(1.f), any(9.f)}, glm::abs(glm::vec3(any(1.f), any(1.f), any(1.f))) * reach};
      // Every third a lattice cube of its own, touching the lattice boxes face to face.
      if (q % 3 == 0) query = {glm::round(glm::vec3(any(8.f), 0.f, any(8.f))) + 0.5f, glm::vec3(0.5f)};
      if (q % 3 == 1 && q % 2 == 0) query.Extents = glm::vec3(q % 4 == 0 ? gridReach : 1.0001f * gridReach + 1e-4f);
      std::vector<int> offered(boxes.size(), 0);
      grid.Query(query, [&](uint32_t id) { ++offered[id]; });
      for (size_t i = 0; i < boxes.size(); ++i)
        ASSERT_EQ(offered[i], boxes[i].Intersects(query) ? 1 : 0) << "round " << round << ", query " << q << ", box " << i;
    }
  }
}

// [SECTION] layers

TEST_F(PhysicsTest, TheLayerMatrixSwitchesPairsOff) {
  const int unitLayer = engine::LayerMask::NameToLayer("Unit");
  const int cubeLayer = engine::LayerMask::NameToLayer("Cube");
  EXPECT_TRUE(World().GetLayerCollision(unitLayer, unitLayer));
  MakeUnit("u1", {0, 0, 0});
  MakeUnit("u2", {0, 0, 0.1f});
  MakeBox("cube", {3, 0, 0}, glm::vec3(1.f));
  GameObject& u3 = MakeUnit("u3", {3, 0, 0});
  World().SetLayerCollision(unitLayer, unitLayer, false);
  engine::Physics::IgnoreLayerCollision(cubeLayer, unitLayer);
  EXPECT_FALSE(World().GetLayerCollision(cubeLayer, unitLayer));
  runtime.RunFrames(2);
  EXPECT_TRUE(hits.empty());
  World().SetLayerCollision(unitLayer, cubeLayer, true);
  runtime.RunFrames(1);
  EXPECT_EQ(hits, (std::vector<std::string>{"cube<-u3", "u3<-cube"}));
  // Units meet again once the matrix allows it.
  World().SetLayerCollision(unitLayer, unitLayer, true);
  runtime.RunFrames(1);
  EXPECT_EQ(Count("u1<-u2"), 1u);
  EXPECT_EQ(Count("u2<-u1"), 1u);
  (void)u3;
}

// [SECTION] ray tests

struct RayCase {
  const char* Name;
  glm::vec3 Origin, Direction;
  float MaxDistance;
  std::vector<std::string_view> Layers;
  bool HitTriggers;
  const char* Expect;  // object name, or nullptr for no hit
  float Distance;
  glm::vec3 Normal;
};

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderOnTheAskedLayers) {
  MakeBox("cube", {0, 0, 5}, glm::vec3(2.f), true, "Cube");
  MakeBox("slot", {0, 0, 10}, glm::vec3(2.f), false, "Slot");
  GameObject& ball = engine::NewObject("ball");
  ball.SetLayer("Slot");
  ball.GetTransform().SetPosition({0, 0, 20});
  ball.AddComponent<SphereCollider>().SetRadius(1.f);
  const float inf = engine::PhysicsWorld::kInfinity;
  const RayCase cases[] = {
      {"slot behind a nearer cube", {0, 0, 0}, {0, 0, 1}, inf, {"Slot"}, true, "slot", 9.f, {0, 0, -1}},
      {"cube on its own layer", {0, 0, 0}, {0, 0, 1}, inf, {"Cube"}, true, "cube", 4.f, {0, 0, -1}},
      {"nearest of both", {0, 0, 0}, {0, 0, 1}, inf, {"Cube", "Slot"}, true, "cube", 4.f, {0, 0, -1}},
      {"triggers left out", {0, 0, 0}, {0, 0, 1}, inf, {"Cube", "Slot"}, false, "slot", 9.f, {0, 0, -1}},
      {"too short", {0, 0, 0}, {0, 0, 1}, 8.5f, {"Slot"}, true, nullptr, 0, {}},
      {"long direction", {0, 0, 0}, {0, 0, 7}, inf, {"Slot"}, true, "slot", 9.f, {0, 0, -1}},
      {"from inside a box it leaves", {0, 0, 10}, {0, 0, 1}, inf, {"Slot"}, true, "ball", 9.f, {0, 0, -1}},
      {"down onto the box top", {0.5f, 5, 10}, {0, -1, 0}, inf, {"Slot"}, true, "slot", 4.f, {0, 1, 0}},
      {"sphere from the side", {5, 0, 20}, {-1, 0, 0}, inf, {"Slot"}, true, "ball", 4.f, {1, 0, 0}},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, inf, {"Slot"}, true, nullptr, 0, {}},
      {"pointing away", {0, 0, 0}, {0, 0, -1}, inf, {"Cube", "Slot"}, true, nullptr, 0, {}},
  };
  for (const auto& c : cases) {
    uint32_t mask = 0;
    for (auto layer : c.Layers) mask |= 1u << engine::LayerMask::NameToLayer(layer);
    auto hit = engine::Physics::Raycast({c.Origin, c.Direction}, c.MaxDistance, mask, c.HitTriggers);
    if (!c.Expect) {
      EXPECT_FALSE(hit.has_value()) << c.Name;
      continue;
    }
    ASSERT_TRUE(hit.has_value()) << c.Name;
    EXPECT_EQ(hit->Collider->GetGameObject().Name(), c.Expect) << c.Name;
    EXPECT_NEAR(hit->Distance, c.Distance, 1e-4f) << c.Name;
    const glm::vec3 point = c.Origin + glm::normalize(c.Direction) * c.Distance;
    EXPECT_NEAR(glm::distance(hit->Point, point), 0.f, 1e-4f) << c.Name;
    EXPECT_NEAR(glm::distance(hit->Normal, c.Normal), 0.f, 1e-4f) << c.Name;
  }
}

TEST_F(PhysicsTest, RaycastSeesTransformsAsTheyAreNowAndSkipsSwitchedOffColliders) {
  GameObject& near = MakeBox("near", {0, 0, 5}, glm::vec3(2.f));
  MakeBox("far", {0, 0, 10}, glm::vec3(2.f));
  near.GetTransform().SetPosition({0, 0, 3});  // no physics step in between
  auto hit = engine::Physics::Raycast({{0, 0, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->Distance, 2.f, 1e-5f);
  near.SetActive(false);
  hit = engine::Physics::Raycast({{0, 0, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->Collider->GetGameObject().Name(), "far");
}

// [SECTION] shapes in the world

TEST_F(PhysicsTest, WorldBoundsFollowPositionRotationAndLossyScale) {
  GameObject& parent = engine::NewObject("parent");
  parent.GetTransform().SetLocalPosition({1, 0, 0});
  parent.GetTransform().SetLocalScale({2, 1, 1});
  GameObject& scaled = engine::NewObject("scaled", &parent.GetTransform());
  auto& box = scaled.AddComponent<BoxCollider>();
  box.SetSize(glm::vec3(2.f));
  box.SetCenter({0.5f, 1, 0});
  const engine::Bounds b = box.WorldBounds();
  EXPECT_NEAR(glm::distance(b.Center, glm::vec3(2, 1, 0)), 0.f, 1e-5f);
  EXPECT_NEAR(glm::distance(b.Extents, glm::vec3(2, 1, 1)), 0.f, 1e-5f);

  GameObject& turned = engine::NewObject("turned");
  turned.GetTransform().SetEulerAngles({0, 45, 0});
  auto& turnedBox = turned.AddComponent<BoxCollider>();
  turnedBox.SetSize(glm::vec3(2.f));
  EXPECT_NEAR(glm::distance(turnedBox.WorldBounds().Extents, glm::vec3(std::sqrt(2.f), 1, std::sqrt(2.f))), 0.f, 1e-5f);

  GameObject& stretched = engine::NewObject("stretched");
  stretched.GetTransform().SetLocalScale({1, 3, 2});
  auto& ball = stretched.AddComponent<SphereCollider>();
  ball.SetCenter({0, 0, 1});
  const engine::WorldShape s = ball.ComputeWorldShape();
  EXPECT_NEAR(glm::distance(s.Center, glm::vec3(0, 0, 2)), 0.f, 1e-5f);
  EXPECT_FLOAT_EQ(s.Radius, 1.5f);
}

// [SECTION] bodies

TEST_F(PhysicsTest, ADynamicBodyFallsUnderGravityBySemiImplicitEuler) {
  GameObject& go = engine::NewObject("falling");
  go.GetTransform().SetPosition({0, 10, 0});
  auto& body = go.AddComponent<Rigidbody>();
  runtime.RunFrames(60);
  // v_n = n g dt and y_n = y0 - g dt^2 n (n + 1) / 2.
  const float dt = 1.f / 60.f;
  EXPECT_NEAR(body.Velocity.y, -9.81f, 1e-3f);
  EXPECT_NEAR(go.GetTransform().Position().y, 10.f - 9.81f * dt * dt * 60 * 61 / 2, 1e-3f);
  // A frozen game moves no body.
  engine::Time::SetTimeScale(0.f);
  runtime.RunFrames(1);
  const float frozenAt = go.GetTransform().Position().y;
  runtime.RunFrames(10);
  EXPECT_EQ(go.GetTransform().Position().y, frozenAt);
  // A kinematic body ignores gravity and its velocity.
  engine::Time::SetTimeScale(1.f);
  body.SetKinematic(true);
  runtime.RunFrames(10);
  EXPECT_EQ(go.GetTransform().Position().y, frozenAt);
}

struct ForceCase {
  ForceMode Mode;
  glm::vec3 Push;
  glm::vec3 VelocityAtOnce;      // before any step
  glm::vec3 VelocityAfterStep;   // after one step of 1/60 s
};

TEST_F(PhysicsTest, ForceModesScaleByMassAndTimeAsNamed) {
  const float dt = 1.f / 60.f;
  const ForceCase cases[] = {
      {ForceMode::VelocityChange, {0, 0, 6}, {0, 0, 6}, {0, 0, 6}},
      {ForceMode::Impulse, {0, 0, 6}, {0, 0, 3}, {0, 0, 3}},
      {ForceMode::Force, {0, 0, 6}, {0, 0, 0}, {0, 0, 3 * dt}},
      {ForceMode::Acceleration, {0, 0, 6}, {0, 0, 0}, {0, 0, 6 * dt}},
  };
  for (const auto& c : cases) {
    GameObject& go = engine::NewObject("body");
    auto& body = go.AddComponent<Rigidbody>();
    body.Mass = 2.f;
    body.UseGravity = false;
    body.AddForce(c.Push, c.Mode);
    EXPECT_NEAR(glm::distance(body.Velocity, c.VelocityAtOnce), 0.f, 1e-6f) << static_cast<int>(c.Mode);
    runtime.RunFrames(1);
    EXPECT_NEAR(glm::distance(body.Velocity, c.VelocityAfterStep), 0.f, 1e-6f) << static_cast<int>(c.Mode);
    runtime.RunFrames(1);  // a force lasts one step only
    EXPECT_NEAR(glm::distance(body.Velocity, c.VelocityAfterStep), 0.f, 1e-6f) << static_cast<int>(c.Mode);
    engine::Destroy(go);
  }
}

TEST_F(PhysicsTest, TorqueSpinsABodyUpToItsLimit) {
  GameObject& go = engine::NewObject("spinner");
  auto& body = go.AddComponent<Rigidbody>();
  body.UseGravity = false;
  body.AngularDrag = 0.f;
  body.AddTorque({0, 1, 0}, ForceMode::VelocityChange);
  runtime.RunFrames(30);  // half a second at 1 rad/s about y
  EXPECT_NEAR(go.GetTransform().EulerAngles().y, glm::degrees(0.5f), 1e-2f);
  body.AddTorque({0, 0, 90}, ForceMode::Impulse);
  runtime.RunFrames(1);
  EXPECT_NEAR(glm::length(body.AngularVelocity), body.MaxAngularVelocity, 1e-4f);
}

struct LandingCase {
  const char* Name;
  glm::vec3 StartVelocity;
};

TEST_F(PhysicsTest, ADynamicBoxLandsAndRestsOnASolidBoardEvenWhenFast) {
  const LandingCase cases[] = {
      {"dropped", {0, 0, 0}},
      {"thrown down faster than the board is thick per frame", {0, -200, 0}},
      {"sliding in", {3, 0, 0}},
  };
  for (const auto& c : cases) {
    GameObject& board = MakeBox("board", {0, -0.1f, 0}, {20, 0.2f, 20}, false, "Default");
    GameObject& crate = engine::NewObject("crate");
    crate.GetTransform().SetPosition({0, 2, 0});
    auto& body = crate.AddComponent<Rigidbody>();
    body.Velocity = c.StartVelocity;
    crate.AddComponent<BoxCollider>().SetSize(glm::vec3(0.5f));
    runtime.RunFor(3.0);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.25f, 1e-3f) << c.Name;
    EXPECT_NEAR(glm::length(body.Velocity), 0.f, 1e-3f) << c.Name;
    engine::Destroy(board);
    engine::Destroy(crate);
    runtime.RunFrames(1);
  }
  EXPECT_TRUE(hits.empty()) << "solid against solid is a landing, not a contact";
}

// [SECTION] static volumes that keep changing

// Nudges its object up and down by a hair at every frame: a cube that keeps being punched or
// bobs, and so never stands still for the static grid.
struct Jitter : Component {
  void Update() override {
    glm::vec3 p = GetTransform().Position();
    p.y += up_ ? 1e-3f : -1e-3f;
    up_ = !up_;
    GetTransform().SetPosition(p);
  }

 private:
  bool up_ = true;
};

struct LooseOrderCase {
  const char* Name;
  float UnitRadius;  // 0.15 looks in the one cell of its centre, 2 walks many cells
  std::vector<int> Moving;  // which volumes keep changing, by registration
};

// Volumes that keep changing are tested beside the grid, not in it; a unit that arrives among
// them must still hear of every one in the order the grid gives when all stand still: the
// board-wide volume (too large for cells) first, then by cells and registration.
TEST_F(PhysicsTest, VolumesThatKeepChangingAreHeardOfInTheOrderOfStillOnes) {
  const LooseOrderCase cases[] = {
      {"a small unit, nothing moving", 0.15f, {}},
      {"a small unit, one cube moving", 0.15f, {2}},
      {"a small unit, the board-wide volume moving", 0.15f, {1}},
      {"a small unit, everything moving", 0.15f, {0, 1, 2, 3}},
      {"a large unit, the first cube moving", 2.f, {0}},
      {"a large unit, everything moving", 2.f, {0, 1, 2, 3}},
  };
  auto teleport = [](GameObject& go, glm::vec3 p) {
    go.GetTransform().SetPosition(p);
    go.GetComponent<SphereCollider>()->ResetMotion();
  };
  for (const auto& c : cases) {
    // Each cube holds the origin; from a large unit's cells they come in another order than
    // they were registered in.
    std::vector<GameObject*> volumes = {
        &MakeBox("c0", {0.3f, 0, 0.3f}, glm::vec3(1.2f)),
        &MakeBox("wide", {0, 0, 0}, {40.f, 1.f, 1.f}),
        &MakeBox("c2", {-0.3f, 0, -0.3f}, glm::vec3(1.2f)),
        &MakeBox("c3", {0.3f, 0, -0.3f}, glm::vec3(1.2f)),
    };
    GameObject& unit = MakeUnit("unit", {0, 0, -30}, glm::vec3(0.f), c.UnitRadius);
    runtime.RunFrames(3);
    auto arrive = [&] {
      hits.clear();
      teleport(unit, {0, 0, 0});
      runtime.RunFrames(1);
      std::vector<std::string> heard = hits;
      teleport(unit, {0, 0, -30});
      runtime.RunFrames(2);
      return heard;
    };
    const std::vector<std::string> still = arrive();
    ASSERT_EQ(still.size(), 8u) << c.Name;
    for (int k : c.Moving) volumes[static_cast<size_t>(k)]->AddComponent<Jitter>();
    runtime.RunFrames(static_cast<int>(engine::PhysicsWorld::kSteadyChangeSteps) + 2);
    EXPECT_EQ(World().LooseStaticCount(), c.Moving.size()) << c.Name;
    EXPECT_EQ(arrive(), still) << c.Name;
    EXPECT_EQ(World().LastStepStats().StaticGridBuilds, 0u) << c.Name;
    for (const auto& go : runtime.GetWorld().Objects())
      if (go) engine::Destroy(*go);
    runtime.RunFrames(1);
  }
}

// A unit marching into a cube that keeps changing hears of it in the same frame as a unit
// marching into a still one, and a cube that slides off a standing unit and back is heard of
// again when it returns.
TEST_F(PhysicsTest, AVolumeThatKeepsChangingIsHitWhenAStillOneWouldBe) {
  MakeBox("still", {0, 0, 0}, glm::vec3(1.f));
  MakeBox("moving", {4, 0, 0}, glm::vec3(1.f)).AddComponent<Jitter>();
  GameObject& a = MakeUnit("a", {0, 0, -3.02f}, {0, 0, 0.1f});
  GameObject& b = MakeUnit("b", {4, 0, -3.02f}, {0, 0, 0.1f});
  std::vector<int> heardAt(2, -1);
  int frame = 0;
  a.GetComponent<Hits>()->onHit = [&](Collider&) { heardAt[0] = frame; };
  b.GetComponent<Hits>()->onHit = [&](Collider&) { heardAt[1] = frame; };
  for (frame = 1; frame <= 40; ++frame) runtime.RunFrames(1);
  EXPECT_EQ(World().LooseStaticCount(), 1u);
  EXPECT_GT(heardAt[0], 10);
  EXPECT_EQ(heardAt[1], heardAt[0]);

  // The sliding cube: off the standing unit for three frames, then back on it.
  GameObject& slider = MakeBox("slider", {8, 0, 0}, glm::vec3(1.f));
  MakeUnit("standing", {8, 0, 0});
  const float path[] = {8.f, 8.f, 8.f, 8.2f, 8.4f, 9.5f, 11.f, 11.f, 9.5f, 8.4f, 8.2f, 8.1f};
  std::vector<size_t> heardSteps;
  for (size_t k = 0; k < std::size(path); ++k) {
    hits.clear();
    slider.GetTransform().SetPosition({path[k], 0, 0});
    runtime.RunFrames(1);
    if (Count("standing<-slider") == 1) heardSteps.push_back(k);
  }
  // Met at its arrival and touching all the way to 9.5 (its sweep from 8.4 starts on the
  // unit), gone at 11, met again at 8.4 on the way back, by then long loose.
  EXPECT_EQ(heardSteps, (std::vector<size_t>{0, 9}));
}

struct HandOverCase {
  const char* Name;
  int Movers;         // cubes that keep changing
  int MovingSteps;    // for so many steps, then they stand still
  std::vector<uint32_t> Builds;  // grid builds in each step from the first one they move in
};

// Every change of a still volume rebuilds the grid until it has changed kSteadyChangeSteps
// steps in a row; from then on it is loose while there is room for it, and back in the grid
// once it has stood still for kSettleSteps. Moving n steps is n + 1 changes: the step after
// the last move its swept box shrinks back to where it stands.
TEST_F(PhysicsTest, VolumesGoLooseAndBackIntoTheGridOnEachSideOfTheirBounds) {
  constexpr int kBound = static_cast<int>(engine::PhysicsWorld::kLooseStatics);
  constexpr int kSteady = static_cast<int>(engine::PhysicsWorld::kSteadyChangeSteps);
  constexpr int kSettle = static_cast<int>(engine::PhysicsWorld::kSettleSteps);
  auto builds = [](int rebuilding, int quiet, int tail) {
    std::vector<uint32_t> b(static_cast<size_t>(rebuilding), 1u);
    b.insert(b.end(), static_cast<size_t>(quiet), 0u);
    if (tail >= 0) b.push_back(static_cast<uint32_t>(tail));
    return b;
  };
  const HandOverCase cases[] = {
      {"one cube, one change short of going loose", 1, kSteady - 2, builds(kSteady - 1, 3, -1)},
      {"one cube, just long enough to go loose", 1, kSteady - 1, builds(kSteady - 1, kSettle, 1)},
      {"as many cubes as fit", kBound, 2 * kSteady, builds(kSteady - 1, kSteady + 1 + kSettle, 1)},
      {"one more than fit", kBound + 1, 2 * kSteady, builds(2 * kSteady + 1, 3, -1)},
  };
  for (const auto& c : cases) {
    std::vector<GameObject*> movers;
    for (int k = 0; k < kBound + 1; ++k)
      movers.push_back(&MakeBox("cube", {2.f * static_cast<float>(k), 0, 0}, glm::vec3(1.f)));
    MakeUnit("unit", {0, 0, -5});
    runtime.RunFrames(3);
    ASSERT_EQ(World().LastStepStats().StaticGridBuilds, 0u) << c.Name;
    std::vector<uint32_t> seen;
    for (size_t step = 0; step < c.Builds.size(); ++step) {
      if (static_cast<int>(step) < c.MovingSteps)
        for (int k = 0; k < c.Movers; ++k)
          movers[static_cast<size_t>(k)]->GetTransform().Translate({0, 0, 0.01f});
      runtime.RunFrames(1);
      seen.push_back(World().LastStepStats().StaticGridBuilds);
    }
    EXPECT_EQ(seen, c.Builds) << c.Name;
    EXPECT_EQ(World().LooseStaticCount(), 0u) << c.Name;
    for (const auto& go : runtime.GetWorld().Objects())
      if (go) engine::Destroy(*go);
    runtime.RunFrames(1);
  }
}

// [SECTION] cost

struct Counter : Component {
  int contacts = 0;
  void OnTriggerEnter(Collider&) override { ++contacts; }
};

TEST_F(PhysicsTest, SteadyMarchingAllocatesNothing) {
  World().SetLayerCollision(engine::LayerMask::NameToLayer("Unit"), engine::LayerMask::NameToLayer("Unit"), false);
  for (int i = 0; i < 10; ++i) {
    GameObject& cube = engine::NewObject("cube");
    cube.SetLayer("Cube");
    cube.GetTransform().SetPosition({0, 0, 2.f * static_cast<float>(i)});
    cube.AddComponent<BoxCollider>().SetSize(glm::vec3(1.6f));
    cube.GetComponent<BoxCollider>()->SetTrigger(true);
  }
  Counter* counter = nullptr;
  for (int i = 0; i < 300; ++i) {
    GameObject& unit = engine::NewObject("unit");
    unit.SetLayer("Unit");
    // Spread over the whole board from the start, so the number of overlaps only falls.
    unit.GetTransform().SetPosition({0, 0, 20.f - 0.07f * static_cast<float>(i)});
    unit.AddComponent<Rigidbody>().SetKinematic(true);
    auto& ball = unit.AddComponent<SphereCollider>();
    ball.SetRadius(0.15f);
    ball.SetTrigger(true);
    unit.AddComponent<Mover>(glm::vec3(0, 0, 0.05f));
    counter = &unit.AddComponent<Counter>();
  }
  runtime.RunFrames(60);
  test::CountAllocations count;
  runtime.RunFrames(120);
  EXPECT_EQ(count.Count(), 0u);
  EXPECT_GT(counter->contacts, 0);
}

}  // namespace
