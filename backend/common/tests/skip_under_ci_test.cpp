// A test that cannot run here skips; under CI=true, where every test must run, the same skip
// fails the test with its reason.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "testkit/must_run.hpp"

namespace korvanta {
namespace {

void skip_for_want_of_a_mount() { KORVANTA_SKIP("no mount here"); }

TEST(SkipUnderCi, IsAFailureNamingTheReason) {
  const char* was = std::getenv("CI");
  std::string kept = was ? was : "";
  for (const char* ci : {"true", "1"}) {
    SCOPED_TRACE(ci);
    ASSERT_EQ(::setenv("CI", ci, 1), 0);
    EXPECT_FATAL_FAILURE(skip_for_want_of_a_mount(), "CI=true and this test cannot run here: no mount here");
  }
  if (was) ::setenv("CI", kept.c_str(), 1);
  else ::unsetenv("CI");
}

}  // namespace
}  // namespace korvanta
