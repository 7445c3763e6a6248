// Run logs: the masking of their lines, their names, the cut of a long body and the retention of
// the logs folder, and the three commands through the command driver.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "common/file_io.hpp"
#include "migration/diag.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/fake_default_handler.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using testkit::driver_call;

// The "eyJ" in front is not counted in first, so jwt(10, 10, 10) has parts of 13, 10 and 10
// characters.
std::string jwt(std::size_t first, std::size_t second, std::size_t third) {
  return "eyJ" + std::string(first, 'a') + "." + std::string(second, 'b') + "." + std::string(third, 'c');
}

TEST(RunLogs, SecretsAreMaskedInEveryLine) {
  // Several cases sit on both sides of a limit: 50 Qs are masked and 49 stay, and a token whose
  // second or third part has 9 characters instead of 10 stays whole. A quoted value goes as one
  // piece with its quotes and spaces, and a longer word such as "passwords" does not count as the
  // key.
  const std::pair<std::string, std::string> cases[] = {
      {"--password1 s3cret", "--password? [REDACTED]"},
      {"Taking string " + std::string(50, 'Q') + " as", "Taking string [REDACTED] as"},
      {"Taking string " + std::string(49, 'Q') + " as", "Taking string " + std::string(49, 'Q') + " as"},
      {"id " + jwt(10, 10, 10) + " end", "id [REDACTED] end"},
      {"id " + jwt(10, 9, 10) + " end", "id " + jwt(10, 9, 10) + " end"},
      {"id " + jwt(10, 10, 9) + " end", "id " + jwt(10, 10, 9) + " end"},
      {"password: hunter2 then", "password: [REDACTED] then"},
      {"Password=hunter2", "Password=[REDACTED]"},
      {"TOKEN \"a b c\" rest", "TOKEN [REDACTED] rest"},
      {"{\"access_token\": \"ya29.x y\"}", "{\"access_token\": [REDACTED]}"},
      {"refresh_token='one two' x", "refresh_token=[REDACTED] x"},
      {"Authorization: Bearer abc", "Authorization: [REDACTED] abc"},
      {"bearer abc", "bearer [REDACTED]"},
      {"passwords: x", "passwords: x"},
      {"password2 x", "password2 x"},
      {"no secrets here", "no secrets here"},
  };
  for (const auto& [line, masked] : cases) EXPECT_EQ(redact_secrets(line), masked) << line;
}

TEST(RunLogs, NamesTakeTheModesLettersAndDigits) {
  auto at = std::chrono::system_clock::now();
  // "run-" takes the first 4 characters, and the next 15 are the date, a dash and the time, as in
  // 20200110-000000. The same time point is used for the names below, so they must carry this
  // stamp.
  std::string stamp = run_log_name(at, "x").substr(4, 15);
  // Only ASCII letters and digits stay, at most 12 of them: the 20 letters from a to t are cut
  // after l, and both bytes of the UTF-8 umlaut are dropped. When nothing is left, the word is
  // "job".
  const std::pair<const char*, const char*> cases[] = {
      {"migration", "migration"},     {"", "job"},          {"../mig.ration", "migration"},
      {"..\\/.", "job"},              {"abcdefghijklmnopqrst", "abcdefghijkl"},
      {"Back-up 2", "Backup2"},       {"\xc3\xa4x", "x"},
  };
  for (const auto& [mode, word] : cases)
    EXPECT_EQ(run_log_name(at, mode), "run-" + stamp + "-" + word + ".log") << mode;
  // The stamp was cut from the function's own answer, so the loop alone would accept other
  // characters in its place; these two lines check its length and its dash.
  EXPECT_EQ(stamp.size(), 15u);
  EXPECT_EQ(stamp[8], '-');
}

// Counts from 1, so the text of a line tells its place in the uncut body.
std::vector<std::string> numbered(std::size_t count) {
  std::vector<std::string> lines;
  for (std::size_t i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

// A line counts only once its line feed is found. For "a\nb" the loop stops with start at 2 while
// the size is 3, so the check after it reports the unfinished last line; an empty text gives no
// lines and passes.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "the last line ends with a line feed";
  return lines;
}

TEST(RunLogs, LongBodiesKeepTheirEndsAroundAMarker) {
  struct BodyCase {
    std::size_t lines;
    std::size_t written;
    std::string marker;
  };
  // Up to 20,000 lines are written whole; beyond that the first and last 10,000 stay around one
  // marker. 25,000 lines thus leave out 5,000 and write 20,001. A body of 20,001 also writes
  // 20,001, so there only the marker shows that a line was replaced.
  const BodyCase cases[] = {{0, 0, ""}, {20'000, 20'000, ""}, {20'001, 20'001, "… 1 lines left out …"},
                            {25'000, 20'001, "… 5000 lines left out …"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    testkit::TempDir dir;
    auto saved = save_run_log(dir.path(), {"Job: migration", "password: p"}, "m", numbered(c.lines),
                              std::chrono::system_clock::now());
    ASSERT_TRUE(saved) << saved.error();
    auto lines = lines_of(*read_file(*saved));
    // The 3 are the two header lines and the rule of 40 dashes, so the body starts at index 3.
    ASSERT_EQ(lines.size(), 3 + c.written);
    EXPECT_EQ(lines[0], "Job: migration");
    EXPECT_EQ(lines[1], "password: [REDACTED]");
    EXPECT_EQ(lines[2], std::string(40, '-'));
    // Without a body there is no lines[3] to read, and the last line is the rule.
    if (c.lines == 0) continue;
    EXPECT_EQ(lines[3], "line 1");
    EXPECT_EQ(lines.back(), "line " + std::to_string(c.lines));
    if (!c.marker.empty()) {
      EXPECT_EQ(lines[3 + 9'999], "line 10000");
      EXPECT_EQ(lines[3 + 10'000], c.marker);
      EXPECT_EQ(lines[3 + 10'001], "line " + std::to_string(c.lines - 9'999));
    }
  }
}

TEST(RunLogs, AFolderThatCannotBeMadeOrAFileThatCannotBeWrittenFails) {
  testkit::TempDir dir;
  fs::path blocker = dir.path() / "file";
  // The result of write_file tests true on failure, so ASSERT_FALSE asks for success here. The
  // regular file then stands where a parent folder is needed.
  ASSERT_FALSE(write_file(blocker, "x"));
  auto now = std::chrono::system_clock::now();
  auto no_folder = save_run_log(blocker / "logs", {}, "m", {}, now);
  ASSERT_FALSE(no_folder);
  EXPECT_TRUE(no_folder.error().starts_with("Create log folder: ")) << no_folder.error();
  // A folder takes the very name the log is about to get, so the file cannot be opened for
  // writing. This works only because both calls use the same now; a second reading of the clock
  // could give another name.
  fs::create_directories(dir.path() / "logs" / run_log_name(now, "m"));
  auto no_file = save_run_log(dir.path() / "logs", {}, "m", {}, now);
  ASSERT_FALSE(no_file);
  EXPECT_TRUE(no_file.error().starts_with("Write log: ")) << no_file.error();
}

// The logs folder of a driver run, and run logs put there as if saved on other days.
class RunLogCommands : public testing::Test {
 protected:
  fs::path logs() const { return home.app_dir() / "logs"; }
  // A failed ASSERT leaves only this helper, and the calling test goes on.
  void put(const std::string& name, const std::string& text) {
    fs::create_directories(logs());
    ASSERT_FALSE(write_file(logs() / name, text));
  }
  testkit::DriverHome home;
};

// Sends a header and a mode but no body lines, so the saved file ends with the rule.
Json save_call(const std::string& mode, Json header = Json::array({"Job: test"})) {
  return driver_call("save_run_log", {{"header", std::move(header)}, {"mode", mode}});
}

TEST_F(RunLogCommands, SaveNamesPrunesAndTheNewestIsAnsweredByName) {
  // Twenty logs for the days 10 to 29; the two saves below make 22, and as 20 are kept, days 10
  // and 11 have to go.
  for (int day = 10; day < 30; ++day) put("run-202001" + std::to_string(day) + "-000000-old.log", "old");
  put("notes.txt", "kept");
  // Its date is older than those of the other logs, so it would be the first to go if the
  // upper-case ending counted as a run log.
  put("run-20200105-000000-x.LOG", "not a run log");
  auto run = home.run({save_call("../mig.ration"), save_call("", Json::array()), driver_call("newest_run_log")});
  ASSERT_EQ(run.answers.size(), 3u) << run.err;
  std::string first = run.answers[0]["ok"].get<std::string>();
  std::string second = run.answers[1]["ok"].get<std::string>();
  EXPECT_EQ(fs::path(first).parent_path(), logs());
  EXPECT_TRUE(first.ends_with("-migration.log")) << first;
  EXPECT_TRUE(second.ends_with("-job.log")) << second;
  EXPECT_EQ(*read_file(first), "Job: test\n" + std::string(40, '-') + "\n");
  EXPECT_EQ(*read_file(second), std::string(40, '-') + "\n");
  // The newest log is the one with the greatest name. If both saves fall within one second, their
  // stamps are equal and "job" sorts before "migration", so the first save can be the answer.
  EXPECT_EQ(run.answers[2]["ok"], *read_file(second > first ? second : first));

  EXPECT_FALSE(fs::exists(logs() / "run-20200110-000000-old.log"));
  EXPECT_FALSE(fs::exists(logs() / "run-20200111-000000-old.log"));
  EXPECT_TRUE(fs::exists(logs() / "run-20200112-000000-old.log"));
  EXPECT_TRUE(fs::exists(logs() / "notes.txt"));
  EXPECT_TRUE(fs::exists(logs() / "run-20200105-000000-x.LOG"));
  EXPECT_EQ(list_run_logs(logs()).size(), 20u);
}

TEST_F(RunLogCommands, NewestRunLogIsNullWithoutOneAndForTextThatIsNoUtf8) {
  struct NewestCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    Json answer;
  };
  // The late log is written before the early one, so choosing by time of writing would give the
  // wrong answer. The byte 0xff cannot occur in UTF-8, and the answer is then null, not the text
  // of the older log that could be read.
  const NewestCase cases[] = {
      {"no folder", {}, nullptr},
      {"only other files", {{"notes.txt", "x"}}, nullptr},
      {"the greatest name wins", {{"run-20300101-000000-b.log", "late"}, {"run-20200101-000000-a.log", "early"}}, "late"},
      {"the greatest name is no UTF-8", {{"run-20200101-000000-a.log", "fine"}, {"run-20300101-000000-b.log", "\xff"}},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the files of the case before; the first case needs the folder itself to be absent.
    fs::remove_all(logs());
    for (const auto& [name, text] : c.files) put(name, text);
    EXPECT_EQ(home.run_one(driver_call("newest_run_log")), (Json{{"ok", c.answer}}));
  }
}

TEST_F(RunLogCommands, OpenLogsFolderMakesTheFolderAndHandsItToTheDefaultHandler) {
  testkit::FakeDefaultHandler handler(home.data_home(), home.config_home(), {"inode/directory"});
  auto run = home.run({driver_call("open_logs_folder")}, {}, handler.environment());
  ASSERT_EQ(run.answers.size(), 1u) << run.err;
  EXPECT_EQ(run.answers[0], (Json{{"ok", nullptr}}));
  // Nothing in this test made the folder before, so the command must have done it.
  EXPECT_TRUE(fs::is_directory(logs()));
  auto received = handler.received(1);
  ASSERT_EQ(received.size(), 1u);
  // Searches for the path inside the received text, so a form with something in front of the path
  // passes too.
  EXPECT_NE(received[0].find(logs().string()), std::string::npos) << received[0];

  // This handler is set up for https only, so opening a folder has to end in an error.
  testkit::FakeDefaultHandler none(home.data_home(), home.config_home(), {"x-scheme-handler/https"});
  Json failed = home.run({driver_call("open_logs_folder")}, {}, none.environment()).answers.at(0);
  EXPECT_TRUE(failed["error"].get<std::string>().starts_with("Could not open folder: ")) << failed;
}

}  // namespace
}  // namespace korvanta
