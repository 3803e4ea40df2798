// One frame of 10,000 idle objects with one component each, and the heap allocations it makes.

#include <benchmark/benchmark.h>

#include "engine/runtime/runtime.h"
#include "engine/runtime/scene_api.h"
#include "support/allocation_counter.h"

namespace {
struct Idle : engine::Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

void BM_IdleFrame10k(benchmark::State& state) {
  engine::Runtime runtime;
  for (int i = 0; i < 10000; ++i) engine::NewObject("idle").AddComponent<Idle>();
  runtime.RunFrames(3);
  const size_t before = test::AllocationCount();
  for (auto _ : state) runtime.Frame(engine::Runtime::kFixedStep);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(test::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_IdleFrame10k)->Unit(benchmark::kMicrosecond);

}  // namespace
