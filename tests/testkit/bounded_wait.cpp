#include "testkit/bounded_wait.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace korvanta::testkit {

void fail_past_bound(const char* what, std::chrono::milliseconds bound) {
  ADD_FAILURE() << what << " did not end within " << bound.count() << " ms";
  std::fprintf(stderr, "%s did not end within %lld ms: the test process ends here\n", what,
               static_cast<long long>(bound.count()));
  std::fflush(nullptr);
  std::_Exit(EXIT_FAILURE);
}

}  // namespace korvanta::testkit
