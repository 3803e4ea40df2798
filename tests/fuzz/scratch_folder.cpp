/*
 * Puts fuzz inputs on disk for readers that take a path; writing and removing both go through
 * Path(), which makes the folder on demand, so writing works again after a removal.
 */
#include "scratch_folder.h"

#include <unistd.h>

#include <fstream>
#include <string>
#include <system_error>

namespace fuzz {

std::filesystem::path ScratchFolder::Path() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("korvex-fuzz-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

std::filesystem::path ScratchFolder::Write(const std::filesystem::path& relativePath, Bytes bytes) {
  const std::filesystem::path file = Path() / relativePath;
  std::filesystem::create_directories(file.parent_path());
  // Truncating keeps the tail of a longer earlier input out of a shorter one.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  FUZZ_EXPECT(out.good());
  return file;
}

void ScratchFolder::Remove() {
  // With an error code a failed removal does not throw, which matters in the test destructors that
  // call this.
  std::error_code ignored;
  std::filesystem::remove_all(Path(), ignored);
}

}  // namespace fuzz
