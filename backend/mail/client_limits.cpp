/*
 * Builds the failures for a server that goes beyond a size or time bound, with the bound written
 * in the largest unit that divides it evenly.
 */
#include "mail/client_limits.hpp"

#include <fmt/format.h>

#include <string>

namespace korvanta {
namespace {

// Exact multiples are shortened, others keep their bytes: 67108864 gives "64 MiB", 8192 gives
// "8192 bytes".
std::string size_text(std::uint64_t bytes) {
  if (bytes >= kMiB && bytes % kMiB == 0) return fmt::format("{} MiB", bytes / kMiB);
  return fmt::format("{} bytes", bytes);
}

// Nothing is rounded: 60000 gives "1 minute", 90000 "90 seconds" and 1500 "1500 ms".
std::string duration_text(std::chrono::milliseconds allowed) {
  auto ms = allowed.count();
  auto plural = [](long long n, std::string_view unit) { return fmt::format("{} {}{}", n, unit, n == 1 ? "" : "s"); };
  if (ms >= 60'000 && ms % 60'000 == 0) return plural(ms / 60'000, "minute");
  if (ms >= 1000 && ms % 1000 == 0) return plural(ms / 1000, "second");
  return fmt::format("{} ms", ms);
}

}  // namespace

ImapFailure too_long(std::string_view what, std::uint64_t limit) {
  return ImapFailure(ImapErrorKind::Limit, fmt::format("server {} longer than {}", what, size_text(limit)));
}

ImapFailure too_slow(std::chrono::milliseconds allowed) {
  return ImapFailure(ImapErrorKind::Limit, fmt::format("server answer not complete within {}", duration_text(allowed)));
}

}  // namespace korvanta
