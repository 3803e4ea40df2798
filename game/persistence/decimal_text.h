#pragma once
// DecimalText: 64-bit integers as the plain decimal text the store keeps for values wider
// than its 32-bit integers (coins, packed dates). Reading is strict so that a damaged value
// is noticed instead of being half-read: an optional sign, digits, white space around.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class DecimalText {
 public:
  // nullopt for empty or non-numeric text and for values outside the 64-bit range.
  static std::optional<int64_t> ParseInt64(std::string_view text);
  // A minus sign for negative values, no group separators.
  static std::string FormatInt64(int64_t value);
};

}  // namespace game
