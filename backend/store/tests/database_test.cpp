// The saved-jobs and history store, through the command driver against a real database file.
#include "store/database.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <future>
#include <iterator>

#include "common/file_io.hpp"
#include "common/sha256.hpp"
#include "store/profile_store.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/driver_session.hpp"
#include "testkit/sqlite_file.hpp"

namespace korvanta {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using testkit::driver_call;
using testkit::DriverHome;
using testkit::SqliteFile;

Json save_profile(const std::string& id, const std::string& name, const std::string& data) {
  return driver_call("db_save_profile", {{"id", id}, {"name", name}, {"dataJson", data}});
}

Json save_history(const Json& entry) { return driver_call("db_save_history", {{"entryJson", entry.dump()}}); }

Json load(const char* cmd) { return driver_call(cmd); }

// Without an argument this is {"ok":null}, the answer of a command that has nothing to return.
Json ok(Json value = nullptr) { return Json{{"ok", std::move(value)}}; }

Json error(const std::string& text) { return Json{{"error", text}}; }

// The answers of one run, which must have ended normally.
std::vector<Json> answers(const DriverHome& home, const std::vector<Json>& calls) {
  // These are EXPECT checks because gtest's ASSERT macros return without a value and so do not fit
  // a function that returns one. The run's error output is attached to explain a failure.
  auto run = home.run(calls);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.answers.size(), calls.size()) << run.err;
  return run.answers;
}

std::string db_file(const DriverHome& home) { return (home.app_dir() / "korvanta.db").string(); }

std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string history_date(int i) {
  char text[32];
  // The seconds are padded to two digits so that text order is time order: 9 gives "00:09", which
  // sorts before "00:10". This holds for 0 to 99, and the result is a real time up to 59.
  std::snprintf(text, sizeof text, "2026-01-01T00:%02d:00.000Z", i);
  return text;
}

}  // namespace

TEST(Database, OpensInWalModeWithTheTwoTables) {
  DriverHome home;
  // A run without calls is enough, since start-up itself creates the file and its tables.
  answers(home, {});
  SqliteFile db(db_file(home));
  // WAL mode is recorded in the database file, so a separate connection opened after the run still
  // reports it.
  EXPECT_EQ(db.rows("PRAGMA journal_mode"), Rows{{"wal"}});
  // cid, name, type, notnull, default, pk
  EXPECT_EQ(db.rows("PRAGMA table_info(profiles)"), (Rows{{"0", "id", "TEXT", "0", "NULL", "1"},
                                                          {"1", "name", "TEXT", "1", "NULL", "0"},
                                                          {"2", "data", "TEXT", "1", "NULL", "0"},
                                                          {"3", "created_at", "TEXT", "1", "NULL", "0"},
                                                          {"4", "updated_at", "TEXT", "1", "NULL", "0"}}));
  EXPECT_EQ(db.rows("PRAGMA table_info(history)"), (Rows{{"0", "id", "TEXT", "0", "NULL", "1"},
                                                         {"1", "date", "TEXT", "1", "NULL", "0"},
                                                         {"2", "job_type", "TEXT", "1", "NULL", "0"},
                                                         {"3", "source_email", "TEXT", "1", "NULL", "0"},
                                                         {"4", "status", "TEXT", "1", "NULL", "0"},
                                                         {"5", "data", "TEXT", "1", "NULL", "0"},
                                                         {"6", "created_at", "TEXT", "1", "NULL", "0"}}));
  // The whole schema is compared, so an extra table, index or trigger would fail here. The two
  // autoindexes are SQLite's own, made for the TEXT primary keys.
  EXPECT_EQ(db.rows("SELECT type, name FROM sqlite_master ORDER BY name"),
            (Rows{{"table", "history"}, {"table", "profiles"}, {"index", "sqlite_autoindex_history_1"},
                  {"index", "sqlite_autoindex_profiles_1"}}));
}

mode_t mode_of(const std::filesystem::path& file) {
  struct stat st {};
  // lstat looks at the entry itself rather than at a link's target, and the mask drops the file
  // type while keeping the permission and special bits.
  EXPECT_EQ(::lstat(file.c_str(), &st), 0) << file;
  return st.st_mode & 07777;
}

// The database file is the user's alone, as the program's other files are: a new one is made so,
// and one left open to others by an earlier version is closed at the next start, with its log.
TEST(Database, TheFileIsTheUsersAlone) {
  // Under this umask a file requested as 0666 comes out as 0644, so the 0600 expected below cannot
  // be the umask's doing.
  const mode_t umask_before = ::umask(022);
  DriverHome home;
  answers(home, {});
  const auto file = home.app_dir() / "korvanta.db";
  EXPECT_EQ(mode_of(file), 0600u);
  {
    SqliteFile open_connection(file);  // a connection of its own keeps the log files while it lasts
    // In WAL mode this write brings the -wal and -shm files into being, which the chmod calls
    // need.
    open_connection.exec("CREATE TABLE kept (x); INSERT INTO kept VALUES (1)");
    for (const char* name : {"korvanta.db", "korvanta.db-wal", "korvanta.db-shm"})
      ASSERT_EQ(::chmod((home.app_dir() / name).c_str(), 0644), 0) << name;
    // This start has to happen while open_connection is still there; when the last connection
    // closes, SQLite normally removes both log files and there would be no modes to check.
    answers(home, {});
    for (const char* name : {"korvanta.db", "korvanta.db-wal", "korvanta.db-shm"})
      EXPECT_EQ(mode_of(home.app_dir() / name), 0600u) << name;
  }
  ::umask(umask_before);
}

TEST(Database, AnotherStartKeepsTheRows) {
  DriverHome home;
  answers(home, {save_profile("p1", "first", "{}"), save_history({{"id", "h1"}, {"date", history_date(1)}})});
  // A second run on the same home is a new start over the existing file, so both rows must come
  // from disk.
  auto again = answers(home, {load("db_load_profiles"), load("db_load_history")});
  EXPECT_EQ(again[0]["ok"].size(), 1u);
  EXPECT_EQ(again[1]["ok"].size(), 1u);
}

namespace {

std::string junk_bytes() {
  // The bytes are the same on each call, so tests can compare them later. They begin with 13 and
  // 151, not with SQLite's file header, and their length equals one page of SQLite's default size.
  std::string junk(4096, '\0');
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 7919 + 13) % 251);
  return junk;
}

// A real database of many pages.
void write_database(const std::filesystem::path& file) {
  // Leaves an empty file, which SQLite accepts as a database without tables.
  std::ofstream{file};
  SqliteFile db(file);
  // Each of the 300 rows holds 2000 hex digits, about 600,000 bytes together. At 4096 bytes a page
  // that is well over 100 pages, enough for the damage below to land in the middle.
  db.exec("CREATE TABLE profiles (id TEXT PRIMARY KEY, name TEXT NOT NULL, data TEXT NOT NULL,"
          " created_at TEXT NOT NULL, updated_at TEXT NOT NULL);"
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
          " INSERT INTO profiles SELECT 'p' || i, 'n', hex(randomblob(1000)), '', '' FROM n");
}

// The database with one page in the middle overwritten: its start still reads well.
void write_database_with_a_bad_page(const std::filesystem::path& file) {
  write_database(file);
  // Opening for both reading and writing keeps the existing content; an output stream opened alone
  // would empty the file.
  std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
  // Offset 163,840 is the start of the 41st page of 4096 bytes, and the junk is exactly one page
  // long, so the neighbouring pages stay intact.
  out.seekp(4096 * 40);
  out << junk_bytes();
}

// The database cut in the middle.
void write_cut_database(const std::filesystem::path& file) {
  write_database(file);
  // The header at the start survives, but the file now ends before the pages that the database
  // refers to.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

// What a test puts in the way of the database, and what start-up makes of it.
struct InTheWay {
  const char* what;
  // Called once the data folder exists and before the first start, so a case may also replace the
  // folder itself.
  std::function<void(const DriverHome&)> plant;
  // The word expected in the `damage` member of the reported problem.
  const char* damage;
  bool on_the_folder;  // the data folder itself, not the file in it
  const char* detail;  // the start of the reason
};

const std::vector<InTheWay>& things_in_the_way() {
  static const std::vector<InTheWay> cases = {
      {"not a database", [](const DriverHome& h) { std::ofstream(h.app_dir() / "korvanta.db", std::ios::binary) << junk_bytes(); },
       "damaged", false, "Failed to check the database: file is not a database"},
      {"cut in the middle", [](const DriverHome& h) { write_cut_database(h.app_dir() / "korvanta.db"); }, "damaged", false,
       "Failed to check the database: database disk image is malformed"},
      {"a page overwritten", [](const DriverHome& h) { write_database_with_a_bad_page(h.app_dir() / "korvanta.db"); },
       "damaged", false, "Failed to check the database: "},
      {"a folder", [](const DriverHome& h) { std::filesystem::create_directory(h.app_dir() / "korvanta.db"); }, "notAFile",
       false, "the database file is a folder"},
      {"a named pipe", [](const DriverHome& h) { ASSERT_EQ(::mkfifo((h.app_dir() / "korvanta.db").c_str(), 0600), 0); },
       "notAFile", false, "the database file is a named pipe"},
      {"a data folder that is a file",
       [](const DriverHome& h) {
         // remove() deletes a folder only when it is empty, which holds here because nothing has
         // been started in this home yet.
         std::filesystem::remove(h.app_dir());
         std::ofstream(h.app_dir()) << "not a folder";
       },
       "folderNotAFolder", true, "the data folder is a regular file"},
  };
  return cases;
}

// A fingerprint of what stands at the path: its kind and, for a file, its bytes' hash.
std::string entry_print(const std::filesystem::path& path) {
  // symlink_status does not follow links, and only a regular file is read: opening a named pipe
  // for reading would block until a writer came.
  auto type = std::filesystem::symlink_status(path).type();
  return std::to_string(static_cast<int>(type)) + ":" + (type == std::filesystem::file_type::regular ? sha256_hex(read_bytes(path)) : "");
}

}  // namespace

TEST(Database, WhatIsInTheWayIsReportedAndTouchedOnlyWhenANewDatabaseIsStarted) {
  for (const auto& c : things_in_the_way()) {
    SCOPED_TRACE(c.what);
    DriverHome home;
    std::filesystem::create_directories(home.app_dir());
    c.plant(home);
    // The entry in the way is the one that must be reported, stay untouched at first and be
    // renamed later.
    auto path = c.on_the_folder ? home.app_dir() : home.app_dir() / "korvanta.db";
    std::string before = entry_print(path);

    // Start-up goes on: the problem is there for the page, every database command fails with it.
    auto run = home.run({driver_call("database_problem"), load("db_load_profiles")});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    Json problem = run.answers.at(0)["ok"];
    EXPECT_EQ(problem["damage"], c.damage);
    EXPECT_EQ(problem["path"], path.string());
    std::string detail = problem["detail"];
    // Only the start is compared, because for the overwritten page the rest is whatever SQLite's
    // check finds.
    EXPECT_TRUE(detail.starts_with(c.detail)) << detail;
    // The same detail must appear in the problem, in the failing command's error and, as a whole
    // line, in the error output.
    EXPECT_EQ(run.answers.at(1), error("Failed to initialise SQLite database: " + detail));
    EXPECT_NE(run.err.find("Failed to initialise SQLite database: " + detail + "\n"), std::string::npos) << run.err;
    // Neither the start nor the failed load may have changed the entry or moved it aside.
    EXPECT_EQ(entry_print(path), before);
    EXPECT_FALSE(entry_exists(path.string() + ".bad"));

    // Going on with a new database keeps the old one aside, unchanged.
    auto fresh = answers(home, {driver_call("start_new_database"), save_profile("p1", "first", "{}"),
                                load("db_load_profiles"), driver_call("database_problem")});
    // When the data folder itself is in the way, its own path gets the suffix, so the kept entry
    // stands beside the new folder, not inside it.
    EXPECT_EQ(fresh[0], ok({{"keptAs", path.string() + ".bad"}}));
    EXPECT_EQ(fresh[1], ok());
    EXPECT_EQ(fresh[2]["ok"].size(), 1u);
    // A null answer means that the problem is cleared within the same run, without a restart.
    EXPECT_EQ(fresh[3], ok());
    EXPECT_EQ(entry_print(path.string() + ".bad"), before);
    EXPECT_EQ(answers(home, {load("db_load_profiles")})[0]["ok"].size(), 1u) << "the new database is the next start's";
  }
}

TEST(Database, EachDamagedDatabaseIsKeptUnderANameOfItsOwnWithItsLog) {
  DriverHome home;
  std::filesystem::create_directories(home.app_dir());
  auto file = home.app_dir() / "korvanta.db";
  // The second pass finds "korvanta.db.bad" taken by the first and must go on to
  // "korvanta.db.bad.1".
  for (const char* kept_as : {"korvanta.db.bad", "korvanta.db.bad.1"}) {
    // The name is appended so that the two passes write different bytes; overwriting the first
    // kept file with the second would show.
    std::string junk = junk_bytes() + kept_as;
    std::ofstream(file, std::ios::binary) << junk;
    // SQLite finds a log by its database's name, so the log has to be renamed along with the file
    // and keep the -wal ending.
    std::ofstream(file.string() + "-wal", std::ios::binary) << "log of " << kept_as;
    auto fresh = answers(home, {driver_call("start_new_database"), load("db_load_profiles")});
    EXPECT_EQ(fresh[0], ok({{"keptAs", (home.app_dir() / kept_as).string()}}));
    EXPECT_EQ(fresh[1], ok(Json::array()));
    EXPECT_EQ(read_bytes(home.app_dir() / kept_as), junk);
    EXPECT_EQ(read_bytes(home.app_dir() / (std::string(kept_as) + "-wal")), std::string("log of ") + kept_as);
  }
  // The last pass left a working database, so the command finds no problem and returns null
  // instead of setting it aside.
  EXPECT_EQ(answers(home, {driver_call("start_new_database")})[0], ok()) << "nothing to do without a problem";
}

// The driver has the database open (its first answer) before the save is sent, so the save meets
// the lock; it must not answer while the lock is held, and lands once it is let go.
TEST(Database, WaitsForAnotherConnectionsLock) {
  DriverHome home;
  answers(home, {});
  testkit::DriverSession session(home);
  EXPECT_EQ(session.call(load("db_load_profiles")), ok(Json::array()));
  SqliteFile other(db_file(home));
  // BEGIN IMMEDIATE takes the write lock at once. In WAL mode readers could go on, so it takes a
  // write, like the save below, to meet the lock.
  other.exec("BEGIN IMMEDIATE; INSERT INTO history VALUES ('x', '', '', '', '', '', '')");
  // The call blocks until the answer arrives, so it runs on a thread of its own while this one
  // holds the lock and watches.
  auto saved = std::async(std::launch::async, [&] { return session.call(save_profile("p", "n", "{}")); });
  // A timeout is the wanted result: after 300 ms the save is still waiting.
  EXPECT_EQ(saved.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
      << "the save answered while another connection held the lock";
  // The commit must come before get(), which would otherwise wait for a save that is itself
  // waiting for this lock.
  other.exec("COMMIT");
  EXPECT_EQ(saved.get(), ok());
  EXPECT_EQ(session.call(load("db_load_profiles"))["ok"].size(), 1u);
}

TEST(ProfileStore, SaveLoadAndDelete) {
  DriverHome home;
  // The calls run in order: answer 3 is the load after both inserts, answer 5 the load after the
  // rename and answer 8 the load after the deletions.
  auto out = answers(home, {load("db_load_profiles"), save_profile("a", "first", "not json at all"),
                            save_profile("b", "second", "{\"x\":1}"), load("db_load_profiles"),
                            save_profile("a", "renamed", "{\"y\":2}"), load("db_load_profiles"),
                            driver_call("db_delete_profile", {{"id", "b"}}),
                            driver_call("db_delete_profile", {{"id", "nobody"}}), load("db_load_profiles")});
  EXPECT_EQ(out[0], ok(Json::array()));
  auto before = out[3]["ok"];
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(before[0]["id"], "b");  // the latest update first
  // The data is opaque to a single save, so text that is not JSON comes back unchanged.
  EXPECT_EQ(before[1]["data"], "not json at all");
  auto after = out[5]["ok"];
  ASSERT_EQ(after.size(), 2u);
  // The rename moved updated_at, so "a" has passed "b" and is now first.
  const auto& a = after[0];
  EXPECT_EQ(a["id"], "a");
  EXPECT_EQ(a["name"], "renamed");
  EXPECT_EQ(a["data"], "{\"y\":2}");
  EXPECT_EQ(a["created_at"], before[1]["created_at"]);
  // Strictly greater, so the timestamps must be fine enough to tell two saves in one run apart.
  EXPECT_GT(a["updated_at"].get<std::string>(), a["created_at"].get<std::string>());
  std::vector<std::string> keys;
  for (auto it = a.begin(); it != a.end(); ++it) keys.push_back(it.key());
  // The order is part of the check: the members follow the column list, not the alphabet.
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "data", "created_at", "updated_at"}));
  EXPECT_TRUE(a["created_at"].get<std::string>().ends_with("+00:00"));
  EXPECT_EQ(out[6], ok());
  // Deleting an unknown id matches no row and still succeeds.
  EXPECT_EQ(out[7], ok());
  ASSERT_EQ(out[8]["ok"].size(), 1u);
  EXPECT_EQ(out[8]["ok"][0]["id"], "a");
}

TEST(ProfileStore, ImportKeepsEverySavedJob) {
  DriverHome home;
  // Five of the seven elements are objects and must give five rows; the text and the number are
  // skipped. Three of the five have an id that is missing, not text or empty.
  Json legacy = Json::array({
      {{"name", "x"}, {"id", "a"}, {"nested", {{"z", 1}, {"b", 2}}}},
      {{"name", "no id"}},
      {{"id", 42}, {"name", "numeric id"}},
      {{"id", ""}, {"name", "empty id"}},
      {{"id", "c"}},
      "not a saved job",
      7,
  });
  auto out = answers(home, {driver_call("db_migrate_profiles", {{"profilesJson", legacy.dump()}}),
                            load("db_load_profiles")});
  EXPECT_EQ(out[0], ok());
  std::map<std::string, Json> by_name;
  for (const auto& row : out[1]["ok"]) by_name[row["name"]] = row;
  ASSERT_EQ(by_name.size(), 5u) << out[1];
  // The name was given before the id and "z" before "b"; the stored text has the keys sorted at
  // both levels.
  EXPECT_EQ(by_name["x"]["data"], "{\"id\":\"a\",\"name\":\"x\",\"nested\":{\"b\":2,\"z\":1}}");
  // An object without a name is still a saved job and is stored under the empty name.
  EXPECT_EQ(by_name[""]["id"], "c");
  for (const char* name : {"no id", "numeric id", "empty id"}) {
    const auto& row = by_name[name];
    std::string id = row["id"];
    EXPECT_TRUE(is_row_id(kSavedJobIdPrefix, id)) << id;
    // The fresh id must also replace the missing, numeric or empty one inside the record.
    EXPECT_EQ(Json::parse(row["data"].get<std::string>())["id"], id) << name;
  }
}

// The form of the ids the program makes, which an imported saved job must have to keep its id.
TEST(ProfileStore, TheFormOfTheIdsTheProgramMakes) {
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(is_row_id("profile_", fresh_row_id("profile_")));
  // The cases pin the form down: the prefix, decimal digits, an underscore, then exactly six
  // characters from 0-9 and a-z. One digit is enough and 13 pass, while 21 are too many.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"profile_1766041200000_a0z9bk", true},  // the page's newSavedJobId gives this form too
      {"profile_1_000000", true},
      {"profile", false},
      {"profile_", false},
      {"profile_1766041200000", false},
      {"profile_1766041200000_", false},
      {"profile__a0z9bk", false},
      {"profile_17660412x0000_a0z9bk", false},
      {"profile_1766041200000_A0Z9BK", false},
      {"profile_1766041200000_a0z9b", false},
      {"profile_1766041200000_a0z9bkx", false},
      {"profile_1766041200000_a0z9bk_source", false},
      {"hist_1766041200000_a0z9bk", false},
      {"job_1", false},
      {"profile_123456789012345678901_a0z9bk", false},
  };
  for (const auto& [id, form] : cases) EXPECT_EQ(is_row_id("profile_", id), form) << id;
}

TEST(ProfileStore, ImportFailuresStoreNothing) {
  DriverHome home;
  // This run creates the tables, without which the trigger below could not be added.
  answers(home, {});
  // The trigger is stored in the database file, so the driver's own connection meets it in the
  // next run.
  SqliteFile(db_file(home))
      .exec("CREATE TRIGGER refuse BEFORE INSERT ON profiles WHEN NEW.name = 'boom' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  // "a" is inserted before "boom" fails, so only a rollback can remove it; "c" is not reached.
  Json list = Json::array({{{"id", "a"}, {"name", "fine"}}, {{"id", "b"}, {"name", "boom"}}, {{"id", "c"}}});
  auto out = answers(home, {driver_call("db_migrate_profiles", {{"profilesJson", list.dump()}}),
                            driver_call("db_migrate_profiles", {{"profilesJson", "{\"id\":\"a\"}"}}),
                            driver_call("db_migrate_profiles", {{"profilesJson", "[{\"id\":"}}),
                            driver_call("db_migrate_profiles", {{"profilesJson", "[]"}}), load("db_load_profiles")});
  EXPECT_EQ(out[0], error("Failed to save profile: refused"));
  EXPECT_EQ(out[1], error("Invalid profiles JSON: expected a JSON array, found object"));
  EXPECT_TRUE(out[2]["error"].get<std::string>().starts_with("Invalid profiles JSON: ")) << out[2];
  // An empty array is a valid import that stores nothing.
  EXPECT_EQ(out[3], ok());
  // No row of the refused import is left, not even "a", whose own insert succeeded.
  EXPECT_EQ(out[4], ok(Json::array()));
}

TEST(HistoryStore, KeepsTheFiftyNewest) {
  DriverHome home;
  std::vector<Json> calls;
  // The 51 entries carry the seconds 01 to 51, so the last save pushes the table over its limit
  // and h1 has to go.
  for (int i = 1; i <= 51; ++i)
    calls.push_back(save_history({{"id", "h" + std::to_string(i)}, {"date", history_date(i)}, {"jobType", "backup"},
                                  {"sourceEmail", "a@example.com"}, {"status", "completed"}}));
  // Second 00 is older than the 50 rows kept, so this entry is pruned by its own save.
  calls.push_back(save_history({{"id", "old"}, {"date", history_date(0)}}));
  // A missing date is stored as empty text, which sorts below all the dates, so this entry goes
  // the same way.
  calls.push_back(save_history({{"id", "undated"}}));
  calls.push_back(load("db_load_history"));
  auto out = answers(home, calls);
  // The bound leaves out the last answer, which is the load. Saves whose entry is pruned at once
  // still answer ok.
  for (size_t i = 0; i + 1 < out.size(); ++i) EXPECT_EQ(out[i], ok()) << i;
  const auto& rows = out.back()["ok"];
  ASSERT_EQ(rows.size(), 50u);
  EXPECT_EQ(rows.front()["id"], "h51");
  // Of h1 to h51 the 50 newest remain, so the oldest is h2.
  EXPECT_EQ(rows.back()["id"], "h2");
  const auto& row = rows.front();
  EXPECT_EQ(row["date"], history_date(51));
  EXPECT_EQ(row["job_type"], "backup");
  EXPECT_EQ(row["source_email"], "a@example.com");
  EXPECT_EQ(row["status"], "completed");
  EXPECT_EQ(Json::parse(row["data"].get<std::string>())["id"], "h51");
  std::vector<std::string> keys;
  for (auto it = row.begin(); it != row.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "date", "job_type", "source_email", "status", "data", "created_at"}));
  // Counted in the file itself, because the load returns at most 50 rows and would hide a table
  // that was not pruned.
  EXPECT_EQ(SqliteFile(db_file(home)).rows("SELECT count(*) FROM history"), Rows{{"50"}});
}

TEST(HistoryStore, EntriesAreStoredAsGiven) {
  DriverHome home;
  // The odd spacing would be lost if the entry were parsed and written out again; the numeric
  // status tests a member that is not text.
  std::string spaced = "{ \"id\" : \"h1\", \"date\" : \"2026-02-01T10:00:00.000Z\", \"status\": 3 }";
  auto out = answers(home, {driver_call("db_save_history", {{"entryJson", spaced}}), load("db_load_history"),
                            driver_call("db_save_history", {{"entryJson", spaced}}), load("db_load_history"),
                            driver_call("db_save_history", {{"entryJson", "[1,2]"}}),
                            driver_call("db_save_history", {{"entryJson", "{oops"}}), load("db_load_history")});
  EXPECT_EQ(out[0], ok());
  const auto& first = out[1]["ok"][0];
  EXPECT_EQ(first["data"], spaced);
  EXPECT_EQ(first["status"], "");  // a member that is no text is stored as empty text
  const auto& again = out[3]["ok"];
  // The second save has the same id, so it replaces the row instead of adding one.
  ASSERT_EQ(again.size(), 1u);
  // The row is replaced whole, so created_at moves too, unlike that of a saved job, which keeps
  // its first one.
  EXPECT_GT(again[0]["created_at"].get<std::string>(), first["created_at"].get<std::string>());
  // An array is valid JSON and is accepted, though it has no members to fill the columns.
  EXPECT_EQ(out[4], ok());
  EXPECT_TRUE(out[5]["error"].get<std::string>().starts_with("Invalid history JSON: ")) << out[5];
  const auto& rows = out[6]["ok"];
  // The entries are h1 and the array, which is stored under the empty id; the text that failed to
  // parse added nothing.
  ASSERT_EQ(rows.size(), 2u);
  // The empty date puts this row last. Its created_at cannot be known beforehand, so it is
  // compared with itself.
  EXPECT_EQ(rows[1], (Json{{"id", ""}, {"date", ""}, {"job_type", ""}, {"source_email", ""}, {"status", ""},
                           {"data", "[1,2]"}, {"created_at", rows[1]["created_at"]}}));
}

TEST(HistoryStore, LoadsAtMostFiftyRows) {
  DriverHome home;
  answers(home, {});
  {
    SqliteFile db(db_file(home));
    // Inserting directly goes round the pruning done by a save, so the table really holds 55 rows
    // and the load's own limit is what gets tested.
    for (int i = 0; i < 55; ++i)
      db.exec("INSERT INTO history VALUES ('r" + std::to_string(i) + "', '" + history_date(i) + "', '', '', '', '{}', '')");
  }
  auto out = answers(home, {load("db_load_history")});
  EXPECT_EQ(out[0]["ok"].size(), 50u);
}

TEST(HistoryStore, DeleteAndClear) {
  DriverHome home;
  auto out = answers(home, {save_history({{"id", "a"}, {"date", history_date(1)}}),
                            save_history({{"id", "b"}, {"date", history_date(2)}}),
                            driver_call("db_delete_history", {{"id", "a"}}),
                            driver_call("db_delete_history", {{"id", "none"}}), load("db_load_history"),
                            load("db_clear_history"), load("db_load_history")});
  EXPECT_EQ(out[2], ok());
  // An unknown id is no failure here either.
  EXPECT_EQ(out[3], ok());
  ASSERT_EQ(out[4]["ok"].size(), 1u);
  EXPECT_EQ(out[4]["ok"][0]["id"], "b");
  EXPECT_EQ(out[5], ok());
  EXPECT_EQ(out[6], ok(Json::array()));
}

TEST(HistoryStore, ImportKeepsEntriesWithoutId) {
  DriverHome home;
  // The dates fall from second 03 to 01, so the loaded rows come back in the order of this list
  // and can be checked by index.
  Json legacy = Json::array({
      {{"status", "completed"}, {"id", "h1"}, {"date", history_date(3)}},
      {{"date", history_date(2)}, {"jobType", "backup"}},
      {{"date", history_date(1)}, {"jobType", "archive"}, {"id", ""}},
  });
  auto out = answers(home, {driver_call("db_migrate_history", {{"historyJson", "[]"}}),
                            driver_call("db_migrate_history", {{"historyJson", legacy.dump()}}),
                            driver_call("db_migrate_history", {{"historyJson", "{}"}}), load("db_load_history")});
  EXPECT_EQ(out[0], ok());
  EXPECT_EQ(out[1], ok());
  EXPECT_EQ(out[2], error("Invalid history JSON: expected a JSON array, found object"));
  const auto& rows = out[3]["ok"];
  ASSERT_EQ(rows.size(), 3u);
  // The import stores sorted keys, so the date comes first although the status was given first; a
  // single save keeps its text as given.
  EXPECT_EQ(rows[0]["data"], "{\"date\":\"" + history_date(3) + "\",\"id\":\"h1\",\"status\":\"completed\"}");
  for (int i : {1, 2}) {
    std::string id = rows[i]["id"];
    EXPECT_TRUE(id.starts_with("hist_")) << id;
    // The row's id must also be the one in the record, whether the id was missing or empty.
    EXPECT_EQ(Json::parse(rows[i]["data"].get<std::string>())["id"], id);
  }
  EXPECT_EQ(rows[1]["job_type"], "backup");
  EXPECT_EQ(rows[2]["job_type"], "archive");
}

TEST(HistoryStore, ImportFailuresStoreNothing) {
  DriverHome home;
  // Saved before the trigger exists, this row shows that a failed import leaves earlier entries
  // alone.
  answers(home, {save_history({{"id", "kept"}, {"date", history_date(9)}})});
  SqliteFile(db_file(home))
      .exec("CREATE TRIGGER refuse BEFORE INSERT ON history WHEN NEW.status = 'boom' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  // "a" goes in before "b" is refused, so the failure comes with a row already written in the open
  // transaction.
  Json list = Json::array({{{"id", "a"}, {"date", history_date(1)}}, {{"id", "b"}, {"status", "boom"}}});
  auto out = answers(home, {driver_call("db_migrate_history", {{"historyJson", list.dump()}}), load("db_load_history")});
  EXPECT_EQ(out[0], error("Failed to save history entry: refused"));
  ASSERT_EQ(out[1]["ok"].size(), 1u);
  // Only the earlier entry remains, so the insert of "a" was rolled back.
  EXPECT_EQ(out[1]["ok"][0]["id"], "kept");
}

}  // namespace korvanta
