// MemoryStore: typed values in a hash map.

#include "engine/store/memory_store.h"

#include <utility>

namespace engine {

int32_t MemoryStore::GetInt(std::string_view key, int32_t def) const {
  const StoredValue* value = Find(key);
  // get_if gives null for another kind, so a missing key and a mismatched one both end in the
  // default, with no conversion: after SetInt(key, 1), GetFloat(key, 0.5f) returns 0.5. A held 0
  // is still returned as 0.
  const int32_t* held = value ? std::get_if<int32_t>(value) : nullptr;
  return held ? *held : def;
}

void MemoryStore::SetInt(std::string_view key, int32_t value) { Set(key, value); }

float MemoryStore::GetFloat(std::string_view key, float def) const {
  const StoredValue* value = Find(key);
  const float* held = value ? std::get_if<float>(value) : nullptr;
  return held ? *held : def;
}

void MemoryStore::SetFloat(std::string_view key, float value) { Set(key, value); }

std::string MemoryStore::GetString(std::string_view key, std::string_view def) const {
  const StoredValue* value = Find(key);
  const std::string* held = value ? std::get_if<std::string>(value) : nullptr;
  return held ? *held : std::string(def);
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
  // The text is copied because the store must own it; the caller's view may end after the call.
  Set(key, std::string(value));
}

bool MemoryStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void MemoryStore::DeleteKey(std::string_view key) {
  if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void MemoryStore::DeleteAll() { values_.clear(); }

const StoredValue* MemoryStore::Find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

// Assigning the whole variant replaces value and kind together, so a key never has two entries.
// Only a new key costs a std::string for its name.
void MemoryStore::Set(std::string_view key, StoredValue value) {
  if (const auto it = values_.find(key); it != values_.end()) {
    it->second = std::move(value);
    return;
  }
  values_.emplace(std::string(key), std::move(value));
}

}  // namespace engine
