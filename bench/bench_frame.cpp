// One frame of 10,000 idle objects with one component each, and the heap allocations it makes.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/scene_api.h"
#include "engine/runtime/runtime.h"

namespace {
std::atomic<size_t> gAllocations{0};

struct Idle : engine::Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

void BM_IdleFrame10k(benchmark::State& state) {
  engine::Runtime runtime;
  for (int i = 0; i < 10000; ++i) engine::NewObject("idle").AddComponent<Idle>();
  runtime.RunFrames(3);
  const size_t before = gAllocations.load();
  for (auto _ : state) runtime.Frame(engine::Runtime::kFixedStep);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_IdleFrame10k)->Unit(benchmark::kMicrosecond);

}  // namespace

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
