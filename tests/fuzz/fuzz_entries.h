#pragma once
// The fuzzed readers of outside input, one entry each: the authored content files, the
// profile's store file, the remote configuration file, the command line and the replay reader
// (the recording a --replay plays back). An entry hands
// the bytes to the real reader the game uses and returns for every input, good or bad; a
// fault is a crash, a sanitizer report, an exception the reader should have turned into its
// own error, or a broken promise the entry checks (FUZZ_EXPECT), which aborts.
//
// The libFuzzer targets (fuzz_target.cpp) and the regression test that replays the kept
// crashers and the seed corpus (fuzz_regression_test.cpp) call the same entries.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

using Bytes = std::span<const uint8_t>;

struct FuzzEntry {
  std::string_view Name;  // also the target's name (fuzz_<Name>) and its folders' name
  void (*Run)(Bytes input);
};

std::span<const FuzzEntry> Entries();
// Null for a name no entry has.
const FuzzEntry* FindEntry(std::string_view name);

// Aborts with the broken promise on standard error: libFuzzer keeps the input as a crasher.
[[noreturn]] void Broken(const char* promise, const char* file, int line);

}  // namespace fuzz

#define FUZZ_EXPECT(condition) \
  do {                         \
    if (!(condition)) ::fuzz::Broken(#condition, __FILE__, __LINE__); \
  } while (false)
