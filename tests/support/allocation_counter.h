#pragma once
// Counts heap allocations made through operator new while a scope is open, so tests and
// benchmarks can show that a steady-state frame allocates nothing.

#include <cstddef>

namespace test {

size_t AllocationCount();

class CountAllocations {
 public:
  CountAllocations();
  size_t Count() const { return AllocationCount() - start_; }

 private:
  size_t start_;
};

}  // namespace test
