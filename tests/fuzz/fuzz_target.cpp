// One libFuzzer target: built once per entry, with KORVEX_FUZZ_ENTRY naming it.

#include <cstdio>
#include <cstdlib>

#include "fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::FuzzEntry* entry = fuzz::FindEntry(KORVEX_FUZZ_ENTRY);
  if (!entry) {
    std::fprintf(stderr, "no fuzz entry named %s\n", KORVEX_FUZZ_ENTRY);
    std::abort();
  }
  entry->Run(fuzz::Bytes(data, size));
  return 0;
}
