/*
 * Runs the built korvanta-invoke program as a child process and compares its output with the
 * expected answers.
 */
#include <gtest/gtest.h>

#include "testkit/run_process.hpp"

using korvanta::testkit::built_program;
using korvanta::testkit::run_process;

namespace {

std::string invoke(const std::string& lines) {
  auto r = run_process({built_program("korvanta-invoke")}, lines, {{"XDG_DATA_HOME", "/tmp/korvanta-gate-test"}});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  return r.out;
}

}  // namespace

// The order of the checks shows in the unknown name take_opened_filesx: from "explorer" it gives
// NOT_ALLOWED, from "main" it gives not found. "Main" is refused too, so labels are
// case-sensitive.
TEST(Gate, RefusesByWindowLabelBeforeLookingUpTheName) {
  struct Case {
    const char* label;
    const char* cmd;
    const char* expected;
  } cases[] = {
      {"explorer", "take_opened_files", "{\"error\":\"NOT_ALLOWED\"}"},
      {"print", "take_opened_files", "{\"error\":\"NOT_ALLOWED\"}"},
      {"Main", "take_opened_files", "{\"error\":\"NOT_ALLOWED\"}"},
      {"explorer2", "path_exists", "{\"error\":\"NOT_ALLOWED\"}"},
      {"explorer", "take_opened_filesx", "{\"error\":\"NOT_ALLOWED\"}"},
      {"main", "take_opened_filesx", "{\"error\":\"command take_opened_filesx not found\"}"},
      {"main", "", "{\"error\":\"command  not found\"}"},
      {"main", "take_opened_files", "{\"ok\":[]}"},
  };
  // All cases go to one process, so the answers must come back in input order, one line each, with
  // nothing else on its output.
  std::string input, expected;
  for (const auto& c : cases) {
    input += std::string("{\"label\":\"") + c.label + "\",\"cmd\":\"" + c.cmd + "\",\"args\":{}}\n";
    expected += std::string(c.expected) + "\n";
  }
  EXPECT_EQ(invoke(input), expected);
}
