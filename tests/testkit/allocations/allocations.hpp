#pragma once
// This program's own operator new and delete, for the suites that watch or refuse allocations:
// the largest block asked for while watching, and std::bad_alloc for each one while memory is
// made to run out. Only the suites that link this library have them.
#include <cstddef>

namespace korvanta::testkit {

// Keeps the largest size asked for from now on, starting from zero.
void watch_allocations();
// Stops watching and answers the largest size asked for meanwhile.
std::size_t largest_allocation();

// While one lives, every allocation of this program fails, as when memory runs out.
class OutOfMemory {
 public:
  OutOfMemory();
  ~OutOfMemory();
  OutOfMemory(const OutOfMemory&) = delete;
  OutOfMemory& operator=(const OutOfMemory&) = delete;
};

}  // namespace korvanta::testkit
