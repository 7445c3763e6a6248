#pragma once
#include <chrono>
#include <string>

namespace korvanta {

// UTC time as RFC 3339 with the offset "+00:00" and as many fractional digits as the time needs
// (none, 3, 6 or 9), so that text order is time order.
std::string rfc3339_utc(std::chrono::system_clock::time_point t);
std::string rfc3339_utc_now();

}  // namespace korvanta
