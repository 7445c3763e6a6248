#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvanta {

// The scalar values of UTF-8 text; each invalid sequence gives one U+FFFD.
std::u32string code_points(std::string_view text);

// Normalization Form C (canonical composition, no compatibility mappings). Invalid UTF-8 is
// replaced by U+FFFD first.
std::string nfc(std::string_view text);

// The full Unicode lower-case mapping, without language rules: U+0130 becomes "i" + U+0307, and a
// capital sigma at the end of a word becomes a final sigma.
std::string full_lowercase(std::string_view text);

// The columns the text takes in a monospaced font: East Asian wide and full-width characters count
// two, combining marks and control characters none, every other character one.
std::size_t display_width(std::string_view text);

// Unicode White_Space.
bool is_unicode_white_space(char32_t code_point);
std::string_view trim_unicode_white_space(std::string_view text);

// U+0000 to U+001F and U+007F to U+009F.
bool is_control_character(char32_t code_point);

}  // namespace korvanta
