#pragma once
#include <chrono>
#include <string>

namespace korvanta {

// The local time of `time` in the strftime form.
std::string local_time_text(std::chrono::system_clock::time_point time, const char* format);

}  // namespace korvanta
