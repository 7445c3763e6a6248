#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/app.hpp"
#include "shell/dispatch.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/recording_desktop.hpp"

namespace korvanta {
namespace {

using testkit::driver_call;
using testkit::DriverHome;

const Json kNotAllowed = Json{{"error", "NOT_ALLOWED"}};

struct Case {
  const char* label;
  const char* cmd;
  Json args;
  Json expected;
};

// Runs the cases in one driver run and compares every answer.
// The program's command table, as the application builds it.
const CommandList& program_commands() {
  static testkit::RecordingDesktop desktop;
  static App app(desktop);
  return app.commands();
}

void expect_answers(const std::vector<Case>& cases) {
  DriverHome home;
  std::vector<Json> calls;
  for (const auto& c : cases) calls.push_back(driver_call(c.cmd, c.args, c.label));
  auto run = home.run(calls);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ASSERT_EQ(run.answers.size(), cases.size()) << run.err;
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(run.answers[i], cases[i].expected) << cases[i].label << " " << cases[i].cmd;
}

}  // namespace

TEST(Gate, RefusesByWindowLabelBeforeLookingUpTheName) {
  expect_answers({
      {"explorer", "take_opened_files", Json::object(), kNotAllowed},
      {"print", "take_opened_files", Json::object(), kNotAllowed},
      {"explorer", "start_job", Json::object(), kNotAllowed},
      {"explorer", "db_load_history", Json::object(), kNotAllowed},
      {"print", "print_document", Json{{"html", "<p>x</p>"}, {"title", "t"}}, kNotAllowed},
      {"explorer", "take_opened_filesx", Json::object(), kNotAllowed},
      {"main", "take_opened_filesx", Json::object(), Json{{"error", "command take_opened_filesx not found"}}},
      {"main", "", Json::object(), Json{{"error", "command  not found"}}},
      {"main", "take_opened_files", Json::object(), Json{{"ok", Json::array()}}},
      {"explorer", "path_exists", Json{{"path", "/"}}, Json{{"ok", true}}},
      {"print", "print_take_document", Json::object(), Json{{"ok", nullptr}}},
      {"explorer", "explorer_take_request", Json::object(), Json{{"ok", nullptr}}},
  });
}

TEST(Gate, RefusedCallsRunNoBody) {
  Json entry = Json{{"id", "h1"}, {"date", "2026-01-01T00:00:00.000Z"}};
  expect_answers({
      {"explorer", "db_save_history", Json{{"entryJson", entry.dump()}}, kNotAllowed},
      {"explorer", "db_save_profile", Json{{"id", "p"}, {"name", "n"}, {"dataJson", "{}"}}, kNotAllowed},
      {"explorer", "confirm_quit", Json::object(), kNotAllowed},
      {"print", "db_clear_history", Json::object(), kNotAllowed},
      // The driver is still running, and nothing was stored.
      {"main", "db_load_history", Json::object(), Json{{"ok", Json::array()}}},
      {"main", "db_load_profiles", Json::object(), Json{{"ok", Json::array()}}},
  });
}

TEST(Gate, CommandsOfOneWindowRefuseTheOthers) {
  expect_answers({
      {"main", "print_take_document", Json::object(), kNotAllowed},
      {"main", "explorer_take_request", Json::object(), kNotAllowed},
      {"explorer", "print_take_document", Json::object(), kNotAllowed},
  });
}

TEST(Gate, OnlyTheThreeExactLabelsAreKnown) {
  std::vector<Case> cases;
  for (const auto& entry : program_commands()) {
    for (const char* label : {"Main", "explorer2", "MAIN", "Explorer", "print ", ""})
      cases.push_back({label, entry.name.c_str(), Json::object(), kNotAllowed});
  }
  expect_answers(cases);
}

TEST(Gate, EachCommandNamesExactlyItsWindows) {
  const std::set<std::string> explorer = {
      "explorer_list",       "explorer_read",         "explorer_read_files",       "explorer_pick_folder",
      "explorer_pick_files", "explorer_save_file",    "explorer_unpack_zip",       "explorer_take_request",
      "print_document",      "path_exists",           "read_recovery_password",    "decrypt_encrypted_archive"};
  const std::set<std::string> not_main = {"explorer_take_request", "print_take_document"};
  std::set<std::string> seen;
  for (const auto& entry : program_commands()) {
    seen.insert(entry.name);
    EXPECT_EQ(gate_admits(entry, "main"), !not_main.contains(entry.name)) << entry.name;
    EXPECT_EQ(gate_admits(entry, "explorer"), explorer.contains(entry.name)) << entry.name;
    EXPECT_EQ(gate_admits(entry, "print"), entry.name == "print_take_document") << entry.name;
  }
  for (const auto& name : explorer) EXPECT_TRUE(seen.contains(name)) << name;
  EXPECT_TRUE(seen.contains("print_take_document"));
}

TEST(Gate, ArgumentsAreCheckedBeforeTheBodyRuns) {
  auto missing = [](const char* cmd, const char* key) {
    return Json{{"error", std::string("invalid args `") + key + "` for command `" + cmd + "`: command " + cmd +
                              " missing required key " + key}};
  };
  auto ill_typed = [](const char* cmd, const char* key, const char* type, const char* expected) {
    return Json{{"error", std::string("invalid args `") + key + "` for command `" + cmd + "`: invalid type: " + type +
                              ", expected " + expected}};
  };
  expect_answers({
      {"main", "db_save_profile", Json{{"id", "p"}, {"name", "n"}}, missing("db_save_profile", "dataJson")},
      {"main", "db_save_profile", Json{{"id", 7}, {"name", "n"}, {"dataJson", "{}"}},
       ill_typed("db_save_profile", "id", "number", "a string")},
      {"main", "db_save_history", Json{{"entryJson", Json::object()}},
       ill_typed("db_save_history", "entryJson", "object", "a string")},
      {"main", "set_unsaved_job", Json{{"unsaved", "yes"}}, ill_typed("set_unsaved_job", "unsaved", "string", "a boolean")},
      {"explorer", "path_exists", Json::object(), missing("path_exists", "path")},
      {"main", "open_folder", Json{{"path", nullptr}}, ill_typed("open_folder", "path", "null", "a string")},
      {"main", "db_load_profiles", Json::object(), Json{{"ok", Json::array()}}},
      {"main", "db_load_history", Json::object(), Json{{"ok", Json::array()}}},
  });
}

}  // namespace korvanta
