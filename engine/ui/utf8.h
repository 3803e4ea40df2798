#pragma once
// UTF-8 decoding for text drawing. Malformed input never stops a label: each bad byte reads
// as U+FFFD, the replacement character, and decoding carries on with the next byte.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The codepoint starting at text[index]; advances index past it. index < text.size().
char32_t NextCodepoint(std::string_view text, size_t& index);

// Appends one codepoint as UTF-8 (values that are not characters as U+FFFD).
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace engine
