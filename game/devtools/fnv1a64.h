#pragma once
// Fnv1a64: the FNV-1a 64-bit hash, fed piece by piece, for the fingerprints of a recording
// (the game state, the store, the content files). Stable across runs and machines.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace game {

// FNV-1a 64 over bytes, for fingerprints that are fed piece by piece.
class Fnv1a64 {
 public:
  void Add(const void* data, size_t size);
  void AddInt(int64_t value);  // eight bytes, little-endian
  void AddText(std::string_view text);  // its length, then its bytes
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace game
