// Kept out of the suites' own files: a replaced operator delete inlined beside a new expression
// reads to the compiler as a mismatched free.
#include "testkit/allocations/allocations.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> watching{false}, refusing{false};
std::atomic<std::size_t> largest{0};

}  // namespace

void* operator new(std::size_t size) {
  if (refusing.load(std::memory_order_relaxed)) throw std::bad_alloc();
  if (watching.load(std::memory_order_relaxed) && size > largest.load(std::memory_order_relaxed)) largest = size;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace korvanta::testkit {

void watch_allocations() {
  largest = 0;
  watching = true;
}

std::size_t largest_allocation() {
  watching = false;
  return largest;
}

OutOfMemory::OutOfMemory() { refusing = true; }
OutOfMemory::~OutOfMemory() { refusing = false; }

}  // namespace korvanta::testkit
