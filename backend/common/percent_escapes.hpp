#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace korvanta {

// The text with its percent escapes decoded, byte by byte; a plus sign stays a plus sign. None for
// a "%" without two hexadecimal digits after it, or when the bytes are not UTF-8.
std::optional<std::string> percent_decoded(std::string_view text);

// The text with every byte escaped as "%" and two upper-case hexadecimal digits, except ASCII
// letters, digits, "-", ".", "_", "~" and the characters of `kept`.
std::string percent_encoded(std::string_view text, std::string_view kept = "");

}  // namespace korvanta
