// Replays every kept crasher (crashers/<entry>/) and every seed (corpus/<entry>/) through the
// fuzz entry it was found with, in the ordinary suites: a fault the fuzzers found once stays
// fixed, and the release and sanitizer builds walk the same readers the fuzzers do. A short,
// seeded fuzz of every entry runs here too (MutatedSeedTest). An entry aborts on a fault, so a
// failure here is a crash of the test with the entry's message.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "fuzz_entries.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

struct KeptInput {
  std::string Entry;
  fs::path File;
};

// How a case shows in test output: the entry and the file's name, not the struct's bytes.
void PrintTo(const KeptInput& input, std::ostream* out) { *out << input.Entry << "/" << input.File.filename().string(); }

// Every file below <folder>/<entry>/ for each entry, in name order.
std::vector<KeptInput> KeptInputs(const char* folder) {
  std::vector<KeptInput> inputs;
  for (const fuzz::FuzzEntry& entry : fuzz::Entries()) {
    const fs::path dir = fs::path(KORVEX_FUZZ_DIR) / folder / entry.Name;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    std::vector<fs::path> files;
    for (const fs::directory_entry& file : fs::directory_iterator(dir))
      if (file.is_regular_file()) files.push_back(file.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) inputs.push_back({std::string(entry.Name), file});
  }
  return inputs;
}

// "levels_crash_3f2a" from levels and crash-3f2a...: letters, digits and underscores only.
std::string CaseName(const testing::TestParamInfo<KeptInput>& info) {
  std::string name = info.param.Entry + "_" + info.param.File.filename().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

std::vector<uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzReplayTest : public testing::TestWithParam<KeptInput> {
 protected:
  ~FuzzReplayTest() override { fuzz::ScratchFolder::Remove(); }

  void Replay() {
    const fuzz::FuzzEntry* entry = fuzz::FindEntry(GetParam().Entry);
    ASSERT_NE(entry, nullptr);
    const std::vector<uint8_t> bytes = ReadBytes(GetParam().File);
    entry->Run(fuzz::Bytes(bytes.data(), bytes.size()));
  }
};

class KeptCrasherTest : public FuzzReplayTest {};
class SeedCorpusTest : public FuzzReplayTest {};

TEST_P(KeptCrasherTest, IsReadWithoutAFault) { Replay(); }
TEST_P(SeedCorpusTest, IsReadWithoutAFault) { Replay(); }

// A reader the fuzzers never broke keeps no crasher.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(KeptCrasherTest);
INSTANTIATE_TEST_SUITE_P(Fuzz, KeptCrasherTest, testing::ValuesIn(KeptInputs("crashers")), CaseName);
INSTANTIATE_TEST_SUITE_P(Fuzz, SeedCorpusTest, testing::ValuesIn(KeptInputs("corpus")), CaseName);

// A short fuzz of every entry in every test run, standing in for the libFuzzer runs of make fuzz
// (which need a clang build of their own): each seed of the entry, changed by a fixed sequence
// of byte flips, insertions, deletions, repeats and cuts, goes through the entry. Seeded, so a
// failure repeats; the mutations stay near the seeds, where a reader meets files that are
// almost right.
class MutatedSeedTest : public testing::TestWithParam<std::string> {
 protected:
  static constexpr int kMutations = 300;
  ~MutatedSeedTest() override { fuzz::ScratchFolder::Remove(); }

  static void Mutate(std::vector<uint8_t>& bytes, std::mt19937& random) {
    const auto pick = [&random](size_t below) {
      return below == 0 ? 0 : std::uniform_int_distribution<size_t>(0, below - 1)(random);
    };
    const auto byte = [&random] { return static_cast<uint8_t>(std::uniform_int_distribution<int>(0, 255)(random)); };
    switch (pick(5)) {
      case 0:
        if (!bytes.empty()) bytes[pick(bytes.size())] ^= static_cast<uint8_t>(1u << pick(8));
        break;
      case 1: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pick(bytes.size() + 1)), byte()); break;
      case 2:
        if (!bytes.empty()) {
          const size_t at = pick(bytes.size());
          const size_t length = 1 + pick(std::min<size_t>(16, bytes.size() - at));
          const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(at);
          bytes.erase(first, first + static_cast<std::ptrdiff_t>(length));
        }
        break;
      case 3:
        if (!bytes.empty()) {
          const size_t at = pick(bytes.size());
          const size_t length = 1 + pick(std::min<size_t>(32, bytes.size() - at));
          const std::vector<uint8_t> chunk(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                           bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
          bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pick(bytes.size() + 1)), chunk.begin(), chunk.end());
        }
        break;
      default: bytes.resize(pick(bytes.size() + 1)); break;
    }
  }
};

TEST_P(MutatedSeedTest, EveryMutationIsReadWithoutAFault) {
  const fuzz::FuzzEntry* entry = fuzz::FindEntry(GetParam());
  ASSERT_NE(entry, nullptr);
  std::vector<std::vector<uint8_t>> seeds;
  for (const KeptInput& input : KeptInputs("corpus"))
    if (input.Entry == GetParam()) seeds.push_back(ReadBytes(input.File));
  ASSERT_FALSE(seeds.empty()) << "no seed for " << GetParam();
  std::mt19937 random(20261225);
  for (int i = 0; i < kMutations; ++i) {
    std::vector<uint8_t> bytes = seeds[static_cast<size_t>(i) % seeds.size()];
    for (int step = 0; step <= i % 4; ++step) Mutate(bytes, random);
    entry->Run(fuzz::Bytes(bytes.data(), bytes.size()));
  }
}

std::vector<std::string> EntryNames() {
  std::vector<std::string> names;
  for (const fuzz::FuzzEntry& entry : fuzz::Entries()) names.emplace_back(entry.Name);
  return names;
}

std::string EntryCaseName(const testing::TestParamInfo<std::string>& entry) { return entry.param; }

INSTANTIATE_TEST_SUITE_P(Fuzz, MutatedSeedTest, testing::ValuesIn(EntryNames()), EntryCaseName);

}  // namespace
