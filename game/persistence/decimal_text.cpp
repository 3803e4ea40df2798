/*
 * Converts between 64-bit integers and text; parsing trims the ends, then demands that from_chars
 * consume everything left.
 */
#include "game/persistence/decimal_text.h"

#include <charconv>

namespace game {
namespace {

// The range from tab to carriage return is ASCII 9 to 13, tested directly so the locale plays no
// part.
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<int64_t> DecimalText::ParseInt64(std::string_view text) {
  text = Trim(text);
  // from_chars takes a minus sign but not a plus sign; "+-5" must still be refused.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // Stopping early is a failure too: "12a" yields 12 with ptr at the 'a' and is refused, while
  // empty text already sets error.
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string DecimalText::FormatInt64(int64_t value) { return std::to_string(value); }

}  // namespace game
