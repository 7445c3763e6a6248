// The command that finds an address's mail provider or IMAP host.
#include "discovery/discovery_commands.hpp"

#include <fmt/format.h>

#include "common/errors.hpp"
#include "discovery/discovery_domain.hpp"
#include "discovery/discovery_lookup.hpp"
#include "shell/command.hpp"

namespace korvanta {
namespace {

Json discover_provider(CommandContext& ctx) {
  std::string email = ctx.string_arg("email");
  // Read before the address is judged, so a call without it fails whatever the address is.
  bool guess = ctx.bool_arg("guess");
  auto domain = address_domain(email);
  if (!domain) throw CommandError("Invalid email");
  // An address with an unusable domain is answered as not found, not as an error: "ends@" has an
  // empty domain and stops here, while "nobody" has none and failed above.
  if (!is_plausible_domain(*domain)) return to_json(DiscoveryResult{});
  try {
    return to_json(lookup_mx_provider(*domain, guess));
  } catch (const std::exception& e) {
    throw CommandError(fmt::format("Task join error: {}", e.what()));
  }
}

}  // namespace

CommandList discovery_commands() { return {{"discover_provider", Runs::Task, discover_provider}}; }

}  // namespace korvanta
