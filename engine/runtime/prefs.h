#pragma once
// Prefs: the saved profile as game code reads and writes it, one key at a time. Acts on the
// store of the running Runtime (the SQLite file in the profile folder, or memory in tests).

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
 public:
  static int32_t GetInt(std::string_view key, int32_t def = 0);
  static void SetInt(std::string_view key, int32_t value);
  static float GetFloat(std::string_view key, float def = 0.f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view def = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
};

}  // namespace engine
