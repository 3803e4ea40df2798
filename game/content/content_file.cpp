/*
 * Loads a JSON file from under the asset folder and hands out its root as a ContentValue, turning
 * a missing, unreadable or malformed file into a ContentError. Open only fetches the text;
 * FromText does the parsing. RejectUnreadFields compares the document with the paths in read_, so
 * it belongs after the last read.
 */
#include "game/content/content_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "game/content/content_error.h"

namespace game {
namespace {

// Built on first use, so the folder can be set or asked for at any point of start-up.
std::filesystem::path& Folder() {
  static std::filesystem::path folder = KORVEX_DEFAULT_ASSET_DIR;
  return folder;
}

// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; the rest (line,
// column, what was expected) is what an author needs.
std::string ParseProblem(const nlohmann::ordered_json::exception& e) {
  std::string text = e.what();
  if (const size_t close = text.find("] "); !text.empty() && text.front() == '[' && close != std::string::npos)
    text.erase(0, close + 2);
  return "not valid JSON: " + text;
}

}  // namespace

void ContentFile::SetAssetFolder(std::filesystem::path folder) { Folder() = std::move(folder); }

const std::filesystem::path& ContentFile::AssetFolder() { return Folder(); }

ContentFile ContentFile::Open(const std::string& relativePath) {
  const std::filesystem::path full = AssetFolder() / relativePath;
  // With an error code the check does not throw: a path that cannot be examined counts as missing,
  // as a directory does.
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(full, ignored))
    throw ContentError(relativePath, "", fmt::format("the file is missing (looked for {})", full.string()));
  // Cleared first because a success need not reset errno, and an old error would be reported as
  // this one.
  errno = 0;
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    // Kept at once, since building the message could change errno.
    const int error = errno;
    throw ContentError(relativePath, "",
                       fmt::format("cannot open {} ({})", full.string(), error ? std::strerror(error) : "unreadable"));
  }
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file passes here and fails in the parser instead.
  if (in.bad()) throw ContentError(relativePath, "", fmt::format("cannot read {}", full.string()));
  return FromText(relativePath, text.str());
}

ContentFile ContentFile::FromText(std::string name, std::string_view text) {
  nlohmann::ordered_json document;
  try {
    document = nlohmann::ordered_json::parse(text.begin(), text.end());
  } catch (const nlohmann::ordered_json::exception& e) {
    // Not only parse errors: a number too large for a double ("1e400") is an out_of_range.
    throw ContentError(name, "", ParseProblem(e));
  }
  return ContentFile(std::move(name), std::move(document));
}

ContentFile::ContentFile(std::string name, nlohmann::ordered_json document)
    : name_(std::move(name)), document_(std::move(document)) {}

ContentValue ContentFile::Root() const { return ContentValue(*this, document_, ""); }

void ContentFile::RejectUnreadFields() const { RejectUnread(document_, ""); }

// Walks the tree depth first, a field before its children. Paths must be spelt as in read_: index
// 1 of "themes" gives "themes[1]", and its key "land" gives "themes[1].land". Array elements are
// not looked up themselves, only the fields inside them.
void ContentFile::RejectUnread(const nlohmann::ordered_json& node, const std::string& path) const {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      const std::string fieldPath = path.empty() ? key : path + "." + key;
      if (!read_.contains(fieldPath))
        throw ContentError(name_, fieldPath, "unknown field (misspelt, or not used by the game)");
      RejectUnread(value, fieldPath);
    }
  } else if (node.is_array()) {
    for (size_t i = 0; i < node.size(); ++i) RejectUnread(node[i], fmt::format("{}[{}]", path, i));
  }
}

}  // namespace game
