#pragma once
#include <string>
#include <string_view>

namespace korvanta {

// The text as a JSON string: quotation mark, backslash and control characters escaped (\b \f \n
// \r \t, else \u00xx), everything else as UTF-8; invalid UTF-8 becomes U+FFFD.
std::string json_quote(std::string_view text);
// The same, appended to `out`.
void append_json_quoted(std::string& out, std::string_view text);

// is_valid_utf8 with a quick pass for plain ASCII, which most backup records are.
bool valid_utf8_text(std::string_view text);

}  // namespace korvanta
