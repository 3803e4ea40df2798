#pragma once
// KeyValueStore: the game's saved preferences and progress, one typed value per key (a 32-bit
// int, a 32-bit float or a text). A key holds one kind at a time: writing another kind replaces
// the value, and reading a key as a kind it does not hold gives the caller's default, so a
// renamed or retyped setting falls back to its default instead of reading garbage.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual int32_t GetInt(std::string_view key, int32_t def = 0) const = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;

  virtual float GetFloat(std::string_view key, float def = 0.f) const = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;

  virtual std::string GetString(std::string_view key, std::string_view def = "") const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Makes every write so far durable. A store whose writes are durable when they return
  // treats this as a no-op; callers still call it at the points where they need durability.
  virtual void Save() = 0;
};

}  // namespace engine
