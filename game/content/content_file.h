#pragma once
// ContentFile: one authored JSON file below the asset folder, read whole at start. It owns
// the parsed document and remembers which fields the readers asked for, so that a field the
// game does not know (usually a misspelt name) is reported instead of silently ignored.
//
//   ContentFile file = ContentFile::Open("content/const.json");
//   engine::Color c = file.Root().Field("colors").Field("PlayerColor").AsColor();
//   file.RejectUnreadFields();
//
// Every problem is a ContentError naming the file, the field and what is wrong.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/content/content_value.h"

namespace game {

class ContentFile {
 public:
  // The folder content paths are relative to: the build tree's copy of assets/ unless the
  // app names another one (an installed game, a test's scratch folder).
  static void SetAssetFolder(std::filesystem::path folder);
  static const std::filesystem::path& AssetFolder();

  // Reads and parses AssetFolder() / relativePath. A missing, unreadable or malformed file
  // is a ContentError whose file is relativePath.
  static ContentFile Open(const std::string& relativePath);
  // The same from text already in memory; `name` stands for the file in messages.
  static ContentFile FromText(std::string name, std::string_view text);

  // Values point into the file, so it stays where it was made.
  ContentFile(const ContentFile&) = delete;
  ContentFile& operator=(const ContentFile&) = delete;

  const std::string& Name() const { return name_; }
  ContentValue Root() const;

  // Throws for the first object field (in file order, depth first) that no reader asked for.
  void RejectUnreadFields() const;

 private:
  friend class ContentValue;
  ContentFile(std::string name, nlohmann::ordered_json document);

  void MarkRead(const std::string& path) const { read_.insert(path); }
  void RejectUnread(const nlohmann::ordered_json& node, const std::string& path) const;

  std::string name_;
  nlohmann::ordered_json document_;
  mutable std::set<std::string, std::less<>> read_;
};

}  // namespace game
