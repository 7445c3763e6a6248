#pragma once
#include <chrono>
#include <string>

namespace korvanta {

// The time in the local time zone, formatted with strftime's `format`.
std::string format_local_time(std::chrono::system_clock::time_point time, const char* format);

}  // namespace korvanta
