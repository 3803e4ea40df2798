#pragma once
// MemoryStore: the key-value store held in memory only. Tests use it as the store of a run
// that leaves nothing on disk; SqliteStore keeps one as its read cache, so both share the
// same value semantics by construction.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/store/key_value_store.h"

namespace engine {

// What a key holds; the alternative is the kind.
using StoredValue = std::variant<int32_t, float, std::string>;

class MemoryStore final : public KeyValueStore {
 public:
  // The defaults repeat the interface's so calls through a MemoryStore read the same.
  int32_t GetInt(std::string_view key, int32_t def = 0) const override;
  void SetInt(std::string_view key, int32_t value) override;

  float GetFloat(std::string_view key, float def = 0.f) const override;
  void SetFloat(std::string_view key, float value) override;

  std::string GetString(std::string_view key, std::string_view def = "") const override;
  void SetString(std::string_view key, std::string_view value) override;

  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Save() override {}

  // The value a key holds, or null when it holds none; valid until the next write.
  const StoredValue* Find(std::string_view key) const;
  size_t Size() const { return values_.size(); }

 private:
  // Lets lookups take a string_view without building a std::string per read.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  void Set(std::string_view key, StoredValue value);

  std::unordered_map<std::string, StoredValue, KeyHash, std::equal_to<>> values_;
};

}  // namespace engine
