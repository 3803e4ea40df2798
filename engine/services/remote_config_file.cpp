/*
 * Answers typed lookups from a JSON file that is read on the first lookup or an explicit Load.
 * Each getter goes through Find, checks the kind and range of the value, and falls back to the
 * caller's default, with WrongKind logging a mismatch.
 */
#include "engine/services/remote_config_file.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

void RemoteConfigFile::Load() {
  if (loaded_) return;
  // Set before anything can fail, so a missing or broken file is tried once and not on every
  // lookup.
  loaded_ = true;
  std::error_code ec;
  // The error_code overload reports failure without throwing; an absent file is normal and logs
  // nothing.
  if (path_.empty() || !std::filesystem::exists(path_, ec)) return;
  std::ifstream in(path_, std::ios::binary);
  nlohmann::json parsed = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (!in.is_open() || parsed.is_discarded() || !parsed.is_object()) {
    Log::Warning("remote config: {} is not a JSON object of values; using the defaults", path_.string());
    return;
  }
  // Reached only with an object; on the earlier returns values_ stays the empty object, so Find
  // still works.
  values_ = std::move(parsed);
}

const nlohmann::json* RemoteConfigFile::Find(std::string_view key) {
  Load();
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &*it;
}

void RemoteConfigFile::WrongKind(std::string_view key, std::string_view wanted) {
  // The set is shared by all getters, so a key reported once stays quiet even when later asked for
  // as another kind.
  if (!reportedKeys_.emplace(key).second) return;
  Log::Warning("remote config: \"{}\" in {} is not {}; using the default", key, path_.string(), wanted);
}

std::string RemoteConfigFile::GetString(std::string_view key, std::string_view defaultValue) {
  const nlohmann::json* value = Find(key);
  if (!value) return std::string(defaultValue);
  if (!value->is_string()) {
    WrongKind(key, "text");
    return std::string(defaultValue);
  }
  return value->get<std::string>();
}

int32_t RemoteConfigFile::GetInt(std::string_view key, int32_t defaultValue) {
  const nlohmann::json* value = Find(key);
  if (!value) return defaultValue;
  constexpr auto kMin = std::numeric_limits<int32_t>::min();
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  // Unsigned is tested first because is_number_integer is true for it as well. 3000000000 exceeds
  // 2147483647 and ends in the default; 2.0 is stored as a float and does too.
  if (value->is_number_unsigned()) {
    const auto v = value->get<uint64_t>();
    if (v <= static_cast<uint64_t>(kMax)) return static_cast<int32_t>(v);
  } else if (value->is_number_integer()) {
    const auto v = value->get<int64_t>();
    if (v >= kMin && v <= kMax) return static_cast<int32_t>(v);
  }
  WrongKind(key, "a 32-bit integer");
  return defaultValue;
}

float RemoteConfigFile::GetFloat(std::string_view key, float defaultValue) {
  const nlohmann::json* value = Find(key);
  if (!value) return defaultValue;
  if (value->is_number()) {
    const auto v = value->get<double>();
    // The range is checked as a double before narrowing: 1e39 is finite there but too large for a
    // float, so it yields the default.
    if (std::isfinite(v) && std::abs(v) <= static_cast<double>(std::numeric_limits<float>::max()))
      return static_cast<float>(v);
  }
  WrongKind(key, "a number");
  return defaultValue;
}

}  // namespace engine
