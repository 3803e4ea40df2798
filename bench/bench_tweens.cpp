// One tween update (frame step 6) with 10,000 running move tweens on 10,000 objects, and the
// heap allocations it makes; and the same inside a whole frame.

#include <benchmark/benchmark.h>

#include "engine/runtime/runtime.h"
#include "engine/runtime/scene_api.h"
#include "engine/runtime/tweens.h"
#include "support/allocation_counter.h"

namespace {
constexpr int TweenCount = 10000;

void StartMoves() {
  for (int i = 0; i < TweenCount; ++i) {
    engine::Transform& t = engine::NewObject("mover").GetTransform();
    t.SetPosition({static_cast<float>(i % 100), 0.0f, static_cast<float>(i / 100)});
    // Endless, so none finishes while the benchmark runs; durations vary so cycles do not line up.
    engine::Tweens::Move(t, {0.0f, 3.0f, 0.0f}, 0.5f + static_cast<float>(i % 7) * 0.1f)
        .SetRelative()
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::OutQuad);
  }
}

void BM_TweenUpdate10k(benchmark::State& state) {
  engine::Runtime runtime;
  runtime.GetTweens().SetCapacity(TweenCount);
  StartMoves();
  runtime.RunFrames(3);  // every tween started, vectors at their size
  const float dt = static_cast<float>(engine::Runtime::kFixedStep);
  const size_t before = test::AllocationCount();
  for (auto _ : state) runtime.GetTweens().Update(dt, dt);
  state.counters["allocs_per_update"] = benchmark::Counter(
      static_cast<double>(test::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TweenUpdate10k)->Unit(benchmark::kMicrosecond);

void BM_FrameWith10kTweens(benchmark::State& state) {
  engine::Runtime runtime;
  runtime.GetTweens().SetCapacity(TweenCount);
  StartMoves();
  runtime.RunFrames(3);
  const size_t before = test::AllocationCount();
  for (auto _ : state) runtime.Frame(engine::Runtime::kFixedStep);
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(test::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameWith10kTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
