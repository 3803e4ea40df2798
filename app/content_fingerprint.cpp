/*
 * Reduces the content folder's .json files to one number, which is handed to RecordedRun when a
 * run is recorded or replayed.
 */
#include "app/content_fingerprint.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "game/devtools/fnv1a64.h"

namespace app {

uint64_t ContentFingerprint(const std::filesystem::path& assetDir) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // A folder that cannot be opened sets ec, which ends the loop without an exception.
  for (std::filesystem::directory_iterator it(assetDir / "content", ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  // Directory iteration has no specified order; unsorted, equal folders could hash differently.
  std::sort(files.begin(), files.end());
  game::Fnv1a64 hash;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    hash.AddText(file.filename().string());
    hash.AddText(bytes);
  }
  return hash.Value();
}

}  // namespace app
