#include "testkit/must_run.hpp"

#include <cstdlib>
#include <string_view>

namespace korvanta::testkit {

bool skips_are_failures() {
  const char* ci = std::getenv("CI");
  return ci && (std::string_view(ci) == "true" || std::string_view(ci) == "1");
}

}  // namespace korvanta::testkit
