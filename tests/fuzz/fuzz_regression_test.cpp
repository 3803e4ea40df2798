// Replays every kept crasher (crashers/<entry>/) and every seed (corpus/<entry>/) through the
// fuzz entry it was found with, in the ordinary suites: a fault the fuzzers found once stays
// fixed, and the release and sanitizer builds walk the same readers the fuzzers do. An entry
// aborts on a fault, so a failure here is a crash of the test with the entry's message.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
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

}  // namespace
