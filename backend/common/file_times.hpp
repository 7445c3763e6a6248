#pragma once

#include <sys/stat.h>

#include <chrono>

namespace korvanta {

// A time of a file's status (st_mtim, st_ctim) as nanoseconds since the epoch.
inline std::chrono::nanoseconds nanoseconds_of(const struct timespec& t) {
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

}  // namespace korvanta
