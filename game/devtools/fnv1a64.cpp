/*
 * Folds bytes, integers and text into one running hash, so the result depends on the order of the
 * calls as well as on their data.
 */
#include "game/devtools/fnv1a64.h"

namespace game {

void Fnv1a64::Add(const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash_ ^= bytes[i];
    hash_ *= 0x100000001b3ull;
  }
}

void Fnv1a64::AddInt(int64_t value) {
  unsigned char bytes[8];
  const auto u = static_cast<uint64_t>(value);
  // Shifting, rather than copying the integer's memory, gives the same byte order on any machine.
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(u >> (8 * i));
  Add(bytes, sizeof bytes);
}

void Fnv1a64::AddText(std::string_view text) {
  // The length keeps neighbouring texts apart: "ab" then "c" hashes other bytes than "a" then
  // "bc".
  AddInt(static_cast<int64_t>(text.size()));
  Add(text.data(), text.size());
}

}  // namespace game
