// A steady frame with nothing happening must not touch the heap: a phone game that allocates
// every frame stutters when the allocator does.

#include "engine/core/notification.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "support/allocation_counter.h"
#include "support/runtime_fixture.h"

namespace {

using engine::GameObject;

struct Idle : engine::Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

struct Waiter : engine::Component {
  engine::Routine Loop() {
    for (;;) co_await engine::WaitForSeconds(10.f);
  }
  void Start() override { StartRoutine(Loop()); }
};

// Raises its notification every frame; its listener counts in LateUpdate what it heard.
struct Ticker : engine::Component {
  engine::Notification<int> Tick;
  int frame = 0;
  void Update() override { Tick.Invoke(++frame); }
};
struct TickListener : engine::Component {
  engine::Ref<Ticker> source;
  int heard = 0;
  int checked = 0;
  void Awake() override { source->Tick.Add(this, &TickListener::OnTick); }
  void OnDestroy() override {
    if (Ticker* t = source.Get()) t->Tick.Remove(this, &TickListener::OnTick);
  }
  void OnTick(int frame) { heard = frame; }
  void LateUpdate() override { checked = heard; }
};
struct Walker : engine::Component {
  void Update() override {
    glm::vec3 p = GetTransform().Position();
    p.z = p.z > 12.f ? -1.f : p.z + 0.05f;
    GetTransform().SetPosition(p);
  }
};

class IdleFrameTest : public test::RuntimeTest {};

TEST_F(IdleFrameTest, SteadyFramesAllocateNothing) {
  for (int i = 0; i < 1000; ++i) engine::NewObject("idle").AddComponent<Idle>();
  engine::NewObject("waiter").AddComponent<Waiter>();
  runtime.RunFrames(3);  // starts, first routine steps, vectors at their size
  test::CountAllocations count;
  runtime.RunFrames(60);
  EXPECT_EQ(count.Count(), 0u);
}

// A board of static volumes under one parent, units walking through it, a notification
// raised and heard every frame: nothing of it touches the heap once it runs.
TEST_F(IdleFrameTest, ABoardWithWalkingUnitsAndNotificationsAllocatesNothing) {
  GameObject& board = engine::NewObject("board");
  for (int x = 0; x < 5; ++x) {
    for (int z = 0; z < 6; ++z) {
      GameObject& slot = engine::NewObject("slot", &board.GetTransform());
      slot.GetTransform().SetLocalPosition({2.f * static_cast<float>(x), 0.f, 2.f * static_cast<float>(z)});
      slot.AddComponent<engine::BoxCollider>().SetTrigger(true);
    }
  }
  for (int i = 0; i < 40; ++i) {
    GameObject& unit = engine::NewObject("unit");
    unit.GetTransform().SetPosition({2.f * static_cast<float>(i % 5), 0.f, 0.3f * static_cast<float>(i)});
    unit.AddComponent<engine::Rigidbody>().SetKinematic(true);
    unit.AddComponent<engine::SphereCollider>().SetRadius(0.15f);
    unit.AddComponent<Walker>();
  }
  auto& ticker = engine::NewObject("ticker").AddComponent<Ticker>();
  GameObject& listener = engine::NewObject("listener");
  listener.SetActive(false);  // its fields are set before Awake subscribes it
  auto& heard = listener.AddComponent<TickListener>();
  heard.source = &ticker;
  listener.SetActive(true);
  runtime.RunFrames(300);  // every unit round the board once: contacts remembered, buffers grown
  test::CountAllocations count;
  runtime.RunFrames(120);
  EXPECT_EQ(count.Count(), 0u);
  EXPECT_EQ(heard.checked, ticker.frame);
  EXPECT_EQ(runtime.GetPhysics().LastStepStats().StaticGridBuilds, 0u);
}

TEST_F(IdleFrameTest, DestroyingAndMakingObjectsSettlesBackToZero) {
  for (int i = 0; i < 100; ++i) engine::NewObject("a").AddComponent<Idle>();
  runtime.RunFrames(2);
  for (auto* idle : engine::FindObjectsOfType<Idle>()) engine::Destroy(idle->GetGameObject());
  runtime.RunFrames(2);
  EXPECT_EQ(runtime.GetWorld().ObjectCount(), 0u);
  test::CountAllocations count;
  runtime.RunFrames(10);
  EXPECT_EQ(count.Count(), 0u);
}

}  // namespace
