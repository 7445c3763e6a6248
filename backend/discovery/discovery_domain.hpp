#pragma once
// The domain of an address as provider discovery uses it.
#include <optional>
#include <string>
#include <string_view>

namespace korvanta {

// The text after the last "@", fully lower-cased, then trimmed of Unicode white space; none
// without an "@".
std::optional<std::string> address_domain(std::string_view address);

// Whether the text may stand on the nslookup command line and in host names: 1 to 253 bytes, not
// starting with "-" or ".", and only "-", "." and Unicode letters and numbers. Empty labels and
// a trailing dot or hyphen pass.
bool is_plausible_domain(std::string_view text);

}  // namespace korvanta
