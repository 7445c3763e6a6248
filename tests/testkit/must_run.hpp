#pragma once
// A test that cannot run on this machine (no root for a mount or a network namespace, a build
// without what it checks) skips, and CTest lists it as skipped. Under CI=true, where every test
// must run, the same is a failure.
#include <gtest/gtest.h>

namespace korvanta::testkit {

// Whether the environment says this is a CI run (CI is "true" or "1").
bool skips_are_failures();

}  // namespace korvanta::testkit

// Skips the test with the reason, or fails it with the reason under CI=true.
#define KORVANTA_SKIP(why)                                                         \
  do {                                                                             \
    if (::korvanta::testkit::skips_are_failures()) {                               \
      FAIL() << "CI=true and this test cannot run here: " << (why);                \
    }                                                                              \
    GTEST_SKIP() << (why);                                                         \
  } while (false)
