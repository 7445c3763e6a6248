#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korvanta {

// Appends the UTF-8 form of one Unicode scalar value.
void append_utf8(std::string& out, char32_t code_point);

// Reads the code point at `pos` and moves `pos` past it; a byte that starts no valid UTF-8
// sequence gives nothing and moves `pos` past the invalid part (as U+FFFD replacement counts it).
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& pos);

// U+FFFD REPLACEMENT CHARACTER in UTF-8.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The bytes as text, with every invalid UTF-8 sequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

// True when the bytes are valid UTF-8.
bool is_valid_utf8(std::string_view bytes);

}  // namespace korvanta
