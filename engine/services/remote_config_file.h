#pragma once
// RemoteConfigFile: the local stand-in for the publisher's remote configuration — an optional
// JSON object of key -> value in the profile folder. No file means every lookup returns the
// caller's default; a file that is not a readable JSON object is one log line and the same.
// A value of the wrong kind for the lookup (text asked as a number, a fraction asked as an
// integer) is one log line per key and the default: a tuning file edited by hand must never
// stop the game.

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class RemoteConfigFile {
 public:
  explicit RemoteConfigFile(std::filesystem::path path) : path_(std::move(path)) {}

  // Reads the file the first time it is needed; later calls keep what was read.
  void Load();
  bool Loaded() const { return loaded_; }
  size_t ValueCount() const { return values_.size(); }

  std::string GetString(std::string_view key, std::string_view defaultValue);
  int32_t GetInt(std::string_view key, int32_t defaultValue);
  float GetFloat(std::string_view key, float defaultValue);

 private:
  const nlohmann::json* Find(std::string_view key);
  void WrongKind(std::string_view key, std::string_view wanted);

  std::filesystem::path path_;
  nlohmann::json values_ = nlohmann::json::object();
  std::set<std::string, std::less<>> reportedKeys_;
  bool loaded_ = false;
};

}  // namespace engine
