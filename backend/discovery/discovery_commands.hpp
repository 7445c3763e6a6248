#pragma once
#include "shell/command.hpp"

namespace korvanta {

// discover_provider: the mail provider or IMAP host of an address.
CommandList discovery_commands();

}  // namespace korvanta
