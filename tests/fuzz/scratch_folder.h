#pragma once
// ScratchFolder: the folder of this process where the entries put the bytes they are given
// as a file, since the readers read files. One per process, so parallel fuzzers and test
// runs never share a file.

#include <filesystem>
#include <string_view>

#include "fuzz_entries.h"

namespace fuzz {

class ScratchFolder {
 public:
  // <temp>/korvex-fuzz-<pid>; made when missing.
  static std::filesystem::path Path();
  // Writes the bytes as Path()/relativePath, making its folders.
  static std::filesystem::path Write(const std::filesystem::path& relativePath, Bytes bytes);
  static void Remove();
};

}  // namespace fuzz
