#pragma once
#include <string_view>

namespace korvanta {

// The program's version text, as written into its files and sent in the IMAP ID command.
inline constexpr std::string_view kAppVersion = "0.3.4-beta11";

}  // namespace korvanta
