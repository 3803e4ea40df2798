// A steady frame with nothing happening must not touch the heap: a phone game that allocates
// every frame stutters when the allocator does.

#include "support/allocation_counter.h"
#include "support/runtime_fixture.h"

namespace {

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

class IdleFrameTest : public test::RuntimeTest {};

TEST_F(IdleFrameTest, SteadyFramesAllocateNothing) {
  for (int i = 0; i < 1000; ++i) engine::NewObject("idle").AddComponent<Idle>();
  engine::NewObject("waiter").AddComponent<Waiter>();
  runtime.RunFrames(3);  // starts, first routine steps, vectors at their size
  test::CountAllocations count;
  runtime.RunFrames(60);
  EXPECT_EQ(count.Count(), 0u);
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
