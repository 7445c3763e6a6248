#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace korvanta {

// UTC time as RFC 3339 with the offset "+00:00" and as many fractional digits as the time needs
// (none, 3, 6 or 9), so that text order is time order.
std::string rfc3339_utc(std::chrono::system_clock::time_point t);
std::string rfc3339_utc_now();

// Reads an RFC 3339 date and time ("2026-03-01T13:05:09.5+01:00", "…Z", also with a blank in place of
// the "T"); none when it does not parse.
std::optional<std::chrono::system_clock::time_point> parse_rfc3339(std::string_view text);

}  // namespace korvanta
