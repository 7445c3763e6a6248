#pragma once
// The check every imapsync argument list passes before a child is started: no argument may ask
// imapsync to change the source mailbox (side 1), and none may hold a control character.
#include <string>
#include <vector>

#include "common/expected.hpp"

namespace korvanta {

// Fails (kind InvalidInput) with the first refusal, arguments in order and for each the control
// characters first, then the forbidden prefixes, then "--reverse" exactly.
Expected<void> check_source_safe_args(const std::vector<std::string>& args);

}  // namespace korvanta
