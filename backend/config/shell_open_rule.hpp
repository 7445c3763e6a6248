#pragma once
#include <cstddef>
#include <string_view>

namespace korvanta {

// The longest address handed to the default handler (it goes there as one argument of a program).
inline constexpr std::size_t kShellAddressLimit = 65536;

// The shell-open rule: the address begins "mailto:", "tel:", "http://" or "https://" (in lower
// case), then an ASCII letter, digit or "_", then at least one more character, and holds no line
// break after its scheme; it is at most kShellAddressLimit bytes long. Checked in one pass.
bool matches_shell_open_rule(std::string_view address);

}  // namespace korvanta
