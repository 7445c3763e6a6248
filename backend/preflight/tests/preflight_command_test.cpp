// run_preflight through korvanta-invoke against a Dovecot with aggregate folders, local backup
// folders on disk and scripted servers for what Dovecot will not do.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "backup/folder_names.hpp"
#include "common/file_io.hpp"
#include "mail/account_config.hpp"
#include "mail/folder_counts.hpp"
#include "preflight/preflight_destination.hpp"
#include "preflight/write_probe.hpp"
#include "testkit/answer_shapes.hpp"
#include "testkit/account_json.hpp"
#include "testkit/dovecot.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/fake_imap_server.hpp"
#include "testkit/mail_server.hpp"
#include "testkit/system_user.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using testkit::account_json;
using testkit::driver_call;
using testkit::FakeImapServer;
using testkit::FakeReply;
using testkit::ImapCommand;
using testkit::tagged;

const char* kCheckMissing =
    "The mailbox check is missing or belongs to another account. Please run the check (step 3) again.";
const char* kFoldersChanged = "The selected folders do not match the last check. Please run the check (step 3) again.";

std::string text_message(int i) {
  return mailtest::message("<m" + std::to_string(i) + "@korvanta.test>",
                           "Content-Type: text/plain\r\n\r\nBody " + std::to_string(i) + ".\r\n");
}

std::vector<std::string> messages(int from, int count) {
  std::vector<std::string> out;
  for (int i = from; i < from + count; ++i) out.push_back(text_message(i));
  return out;
}

// alice: INBOX 3, Sent 2, and the aggregate folders "All Mail" 5, "Flagged" 1, "Important" 1.
// dora (the destination): INBOX 4, "All Mail" 4.
testkit::Dovecot& server() {
  static std::unique_ptr<testkit::Dovecot> d = [] {
    testkit::DovecotOptions options;
    options.users = {{"alice", "alice-pw", ""}, {"dora", "dora-pw", ""}};
    options.special_folders = {{"Sent", "\\Sent"},
                               {"Trash", "\\Trash"},
                               {"All Mail", "\\All"},
                               {"Flagged", "\\Flagged"},
                               {"Important", "\\Important"}};
    auto s = std::make_unique<testkit::Dovecot>(options);
    s->add_messages("alice", "INBOX", messages(1, 3));
    s->add_messages("alice", "Sent", messages(4, 2));
    s->add_messages("alice", "All Mail", messages(1, 5));
    s->add_messages("alice", "Flagged", messages(1, 1));
    s->add_messages("alice", "Important", messages(2, 1));
    s->add_messages("dora", "INBOX", messages(10, 4));
    s->add_messages("dora", "All Mail", messages(10, 4));
    return s;
  }();
  return *d;
}

AccountConfig user(const std::string& name, const std::string& password) {
  AccountConfig a;
  a.email = name + "@example.test";
  a.imap_host = "127.0.0.1";
  a.imap_port = server().plain_port();
  a.encryption = Encryption::None;
  a.username = name;
  a.password = password;
  return a;
}

AccountConfig alice() { return user("alice", "alice-pw"); }
AccountConfig dora() { return user("dora", "dora-pw"); }

Json local(const fs::path& folder, const std::string& format = "eml") {
  return Json{{"folderPath", folder.string()}, {"format", format}, {"freshFolder", false}};
}

Json preflight(const AccountConfig& source, const Json& destination, const Json& local_destination,
               const std::string& job_type) {
  return driver_call("run_preflight", {{"source", account_json(source)},
                                       {"destination", destination},
                                       {"localDestination", local_destination},
                                       {"jobType", job_type}});
}

Json backup_preflight(const AccountConfig& source, const fs::path& folder, const std::string& format = "eml") {
  return preflight(source, nullptr, local(folder, format), "backup");
}

Json migration_preflight(const AccountConfig& source, const Json& destination) {
  return preflight(source, destination, nullptr, "migration");
}

// The options of a job as the pages send them, saving the folders of `include` (all when empty).
Json job_options(const std::vector<std::string>& include, bool dry_run = false) {
  return {{"fullMailboxCopy", include.empty()}, {"preserveFolderStructure", true},
          {"automapCommonFolders", true},       {"includeFolders", include},
          {"excludeFolders", Json::array()},    {"dryRun", dry_run},
          {"justFolderSizes", false},           {"justCreateFolders", false},
          {"skipSpamJunkTrash", false}};
}

// A job start that the check must refuse before anything runs.
// A backup into `folder`, or with a destination account a migration to it.
Json refused_start(const AccountConfig& source, const fs::path& folder, const std::vector<std::string>& include,
                   const Json& destination = nullptr) {
  Json options = job_options(include, true);
  bool migration = !destination.is_null();
  return driver_call("start_job", {{"source", account_json(source)},
                                   {"destination", destination},
                                   {"localDestination", migration ? Json(nullptr) : local(folder)},
                                   {"jobType", migration ? "migration" : "backup"},
                                   {"options", options}});
}

std::vector<Json> run(const std::vector<Json>& calls) {
  testkit::DriverHome home;
  auto r = home.run(calls);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.answers.size(), calls.size()) << r.err;
  return r.answers;
}

Json only_ok(const Json& answer) {
  EXPECT_TRUE(answer.contains("ok")) << answer;
  return answer.value("ok", Json());
}

const Json* folder_named(const Json& report, const std::string& name) {
  for (const auto& f : report["folderDetails"])
    if (f["name"] == name) return &f;
  return nullptr;
}

fs::path folder_dir(const fs::path& root, const std::string& name) {
  return root / backup::to_path(backup::folder_to_dir_path(name));
}

class PreflightCommand : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { mailtest::expect_only_read_commands(server().commands_received()); }
  testkit::TempDir dir_;
};

TEST_F(PreflightCommand, BackupIntoANewFolderListsAggregatesWithoutCountingThem) {
  fs::path chosen = dir_.path() / "not" / "yet";
  auto answers = run({backup_preflight(alice(), chosen), refused_start(dora(), chosen, {}),
                      refused_start(alice(), chosen, {"INBOX", "Nope"})});
  Json r = only_ok(answers[0]);
  EXPECT_EQ(testkit::object_keys(r), testkit::answer_keys("PreflightResult"));
  EXPECT_EQ(testkit::answer_problems(r, "PreflightResult"), std::vector<std::string>{});
  EXPECT_EQ(r["sourceReachable"], true);
  EXPECT_EQ(r["destinationReachable"], true);
  EXPECT_TRUE(r["destinationFreeBytes"].is_number_unsigned()) << r["destinationFreeBytes"];
  EXPECT_EQ(r["outputDir"], (chosen / "backup-alice@example.test-eml").string());
  EXPECT_TRUE(fs::is_directory(chosen));
  EXPECT_FALSE(fs::exists(chosen / "backup-alice@example.test-eml"));  // planned, not made
  auto listed = r["folders"].get<std::vector<std::string>>();
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"All Mail", "Flagged", "INBOX", "Important", "Sent", "Trash"}));
  for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(r["folderDetails"][i]["name"], r["folders"][i]);
  EXPECT_EQ(r["folderCount"], 6);
  EXPECT_EQ(r["totalMessages"], 5);  // INBOX and Sent only
  std::uint64_t counted_bytes = 0;
  for (const auto& f : r["folderDetails"]) {
    EXPECT_EQ(testkit::object_keys(f).front(), "name");
    EXPECT_EQ(f["existingMessages"], nullptr);
    EXPECT_TRUE(f["sizeExact"].get<bool>()) << f;
    if (!f.contains("specialUse") || f["specialUse"] == "sent" || f["specialUse"] == "trash")
      counted_bytes += f["sizeEstimate"].get<std::uint64_t>();
  }
  EXPECT_EQ(r["sourceMailboxEstimatedBytes"], counted_bytes);
  EXPECT_FALSE(folder_named(r, "INBOX")->contains("specialUse"));
  EXPECT_EQ(testkit::object_keys(*folder_named(r, "All Mail")), testkit::answer_keys("FolderDetail"));
  EXPECT_EQ((*folder_named(r, "All Mail"))["specialUse"], "all");
  EXPECT_EQ((*folder_named(r, "All Mail"))["messages"], 5);
  EXPECT_EQ((*folder_named(r, "Important"))["specialUse"], "important");
  EXPECT_EQ(r["blockers"], Json::array());
  EXPECT_EQ(r["warnings"], Json::array());
  EXPECT_EQ(r["authModeSource"], "password");
  EXPECT_EQ(r["authModeDestination"], "local");
  EXPECT_EQ(r["jobType"], "backup");
  EXPECT_EQ(r["existingMessages"], 0);
  EXPECT_EQ(r["newMessages"], 5);
  EXPECT_EQ(r["isIncremental"], false);
  EXPECT_EQ(r["existingCreated"], nullptr);
  EXPECT_EQ(r["destinationMessages"], nullptr);
  // the stored report is the one the job start holds a job against
  EXPECT_EQ(answers[1], (Json{{"error", kCheckMissing}}));
  EXPECT_EQ(answers[2], (Json{{"error", kFoldersChanged}}));
}

TEST_F(PreflightCommand, WrongPasswordIsTheOnlyBlocker) {
  fs::path chosen = dir_.path() / "dest";
  auto answers = run({backup_preflight(user("alice", "wrong"), chosen), refused_start(user("alice", "wrong"), chosen, {"X"})});
  Json r = only_ok(answers[0]);
  EXPECT_EQ(r["sourceReachable"], false);
  EXPECT_EQ(r["blockers"], (Json{"authentication failed: No Response: [AUTHENTICATIONFAILED] Authentication failed."}));
  EXPECT_EQ(r["folders"], Json::array());
  EXPECT_EQ(r["folderDetails"], Json::array());
  EXPECT_EQ(r["outputDir"], (chosen / "backup-alice@example.test-eml").string());
  EXPECT_EQ(r["destinationReachable"], true);
  EXPECT_EQ(r["authModeDestination"], "local");
  EXPECT_TRUE(r["destinationFreeBytes"].is_number_unsigned());
  EXPECT_EQ(answers[1], (Json{{"error", kFoldersChanged}}));  // an unreachable source's report is kept as well
}

TEST_F(PreflightCommand, EarlierBackupCountsPerFolder) {
  fs::path root = dir_.path() / "backup-alice@example.test-eml";
  fs::create_directories(folder_dir(root, "INBOX") / "old.eml");  // a sub-folder named like a message counts
  fs::create_directories(folder_dir(root, "Sent"));
  write_file(root / ".backup_info", "Source: alice@example.test\nHost: 127.0.0.1\nType: backup\nFormat: eml\n");
  for (const char* f : {"1.eml", "2.eml", "3.EML", ".4.eml.part"}) write_file(folder_dir(root, "INBOX") / f, "x");
  write_file(folder_dir(root, "Sent") / "5.eml", "x");
  write_file(root / ".manifest.json",
             R"({"version":1,"created":"2024-03-05T10:20:30+01:00","format":"eml","source_email":"alice@example.test",)"
             R"("source_host":"127.0.0.1","folders":[{"name":"INBOX","message_count":2,"entries":[]},)"
             R"({"name":"All Mail","message_count":5000000000,"entries":[]}]})");
  Json r = only_ok(run({backup_preflight(alice(), dir_.path())})[0]);
  EXPECT_EQ(r["outputDir"], root.string());
  EXPECT_EQ(r["existingMessages"], 4);  // INBOX: 1.eml, 2.eml, old.eml; Sent: 5.eml
  // per folder, as the options screen counts it: INBOX 3 on the server beyond the manifest's 2, Sent 2 beyond its
  // one file; the aggregate folders count no messages of their own
  EXPECT_EQ(r["newMessages"], 2);
  EXPECT_EQ(r["isIncremental"], true);
  EXPECT_EQ(r["existingCreated"], "2024-03-05T10:20:30+01:00");
  EXPECT_EQ((*folder_named(r, "INBOX"))["existingMessages"], 2);           // the manifest's count
  EXPECT_EQ((*folder_named(r, "Sent"))["existingMessages"], 1);            // not in the manifest: its files
  EXPECT_EQ((*folder_named(r, "All Mail"))["existingMessages"], 4294967295u);
  EXPECT_EQ((*folder_named(r, "Trash"))["existingMessages"], 0);
  EXPECT_TRUE(fs::exists(folder_dir(root, "INBOX") / ".4.eml.part"));  // nothing is touched
}

// With the job's options the new messages are those its run will fetch: the folders it saves,
// searched with its filters, less the UIDs the backup holds, whatever count the manifest names (a
// run paused before its manifest caught up with its files).
TEST_F(PreflightCommand, WithTheJobsOptionsNewIsWhatTheRunWillFetch) {
  fs::path root = dir_.path() / "backup-alice@example.test-eml";
  fs::create_directories(folder_dir(root, "INBOX"));
  fs::create_directories(folder_dir(root, "Sent"));
  write_file(root / ".backup_info", "Source: alice@example.test\nHost: 127.0.0.1\nType: backup\nFormat: eml\n");
  for (const char* f : {"1.eml", "2.eml", "3.eml"}) write_file(folder_dir(root, "INBOX") / f, "x");
  write_file(folder_dir(root, "Sent") / "1.eml", "x");
  write_file(root / ".manifest.json",
             R"({"version":1,"created":"2024-03-05T10:20:30+01:00","format":"eml","source_email":"alice@example.test",)"
             R"("source_host":"127.0.0.1","folders":[{"name":"INBOX","message_count":1,"entries":[]}]})");
  struct Case {
    const char* what;
    Json options;
    int fresh;
    Json inbox, sent;
  };
  Json before_1990 = job_options({});
  before_1990["dateFilterBefore"] = "1990-01-01";
  const Case cases[] = {
      {"every folder: Sent's second message", job_options({}), 1, 0, 1},
      {"INBOX alone, which the backup holds whole", job_options({"INBOX"}), 0, 0, nullptr},
      {"a date filter that takes none", before_1990, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json call = backup_preflight(alice(), dir_.path());
    call["args"]["options"] = c.options;
    Json r = only_ok(run({call})[0]);
    EXPECT_EQ(r["newMessages"], c.fresh);
    EXPECT_EQ((*folder_named(r, "INBOX"))["newMessages"], c.inbox);
    EXPECT_EQ((*folder_named(r, "Sent"))["newMessages"], c.sent);
    EXPECT_EQ((*folder_named(r, "All Mail"))["newMessages"], nullptr);  // an aggregate folder is not saved
  }
  // The preview count of other filters, asked with the backup, says the same of each folder.
  Json counted = only_ok(run({driver_call("count_filtered_messages", {{"source", account_json(alice())},
                                                                      {"dateAfter", "1970-01-02"},
                                                                      {"localDestination", local(dir_.path())},
                                                                      {"jobType", "backup"}})})[0]);
  std::map<std::string, Json> fresh;
  for (const Json& f : counted) fresh[f["folder"]] = f.value("newMessages", Json());
  EXPECT_EQ(fresh["INBOX"], 0);
  EXPECT_EQ(fresh["Sent"], 1);
}

// Marks of an earlier backup that holds no message make no incremental run, with the job's options
// too: every message is new, and no folder has a count of what to fetch.
TEST_F(PreflightCommand, WithTheJobsOptionsABackupOfNoMessageCountsNothingToFetch) {
  fs::path root = dir_.path() / "backup-alice@example.test-eml";
  fs::create_directories(folder_dir(root, "INBOX"));
  write_file(root / ".backup_info", "Source: alice@example.test\nHost: 127.0.0.1\nType: backup\nFormat: eml\n");
  Json call = backup_preflight(alice(), dir_.path());
  call["args"]["options"] = job_options({});
  Json r = only_ok(run({call})[0]);
  EXPECT_EQ(r["isIncremental"], false);
  EXPECT_EQ(r["newMessages"], r["totalMessages"]);
  for (const Json& folder : r["folderDetails"]) EXPECT_EQ(folder.value("newMessages", Json()), nullptr) << folder["name"];
}

// Another user's named pipes in the place of the manifest and the folder map hold nothing up: the
// check counts the files, as for a backup without a manifest, and warns of the manifest it could not
// read, naming it; a manifest that is simply not there is no warning.
TEST_F(PreflightCommand, NamedPipesInAnEarlierBackupAreNotWaitedFor) {
  fs::path root = dir_.path() / "backup-alice@example.test-eml";
  fs::create_directories(folder_dir(root, "INBOX"));
  write_file(root / ".backup_info", "Source: alice@example.test\nHost: 127.0.0.1\nType: backup\nFormat: eml\n");
  write_file(folder_dir(root, "INBOX") / "1.eml", "x");
  ASSERT_EQ(::mkfifo((root / ".folder_map.json").c_str(), 0600), 0);
  Json absent = only_ok(run({backup_preflight(alice(), dir_.path())})[0]);
  ASSERT_EQ(::mkfifo((root / ".manifest.json").c_str(), 0600), 0);
  Json piped = only_ok(run({backup_preflight(alice(), dir_.path())})[0]);
  for (const Json& r : {absent, piped}) {
    EXPECT_EQ(r["outputDir"], root.string());
    EXPECT_EQ(r["existingMessages"], 1);
    EXPECT_TRUE(r["existingCreated"].is_null()) << r;
    EXPECT_EQ((*folder_named(r, "INBOX"))["existingMessages"], nullptr);
    EXPECT_EQ(r["blockers"], Json::array());
  }
  EXPECT_EQ(absent["warnings"], Json::array());
  EXPECT_EQ(piped["warnings"], Json{"READ_FAILED:" + (root / ".manifest.json").string() +
                                    "|not a regular file (a named pipe)"});
}

// What the run would refuse of the planned backup folder, the check names first, in one blocker:
// the folder or its lock file owned by another user, a link in the lock file's place. The
// user's own lock file with a second link (a snapshot by hard links) is no blocker.
TEST_F(PreflightCommand, ABackupFolderOrLockFileTheRunWouldRefuseIsABlocker) {
  testkit::SystemUser other("kvcheck");
  ASSERT_TRUE(other.available()) << other.why_not();
  const fs::path root = dir_.path() / "backup-alice@example.test-eml", lock = root / ".backup.lock";
  const std::string theirs = ": owned by user " + std::to_string(other.uid()) + " (" + other.name() +
                             "), not by user 0 (root) who runs the program";
  auto blockers = [&] { return only_ok(run({backup_preflight(alice(), dir_.path())})[0])["blockers"]; };
  fs::create_directories(root);
  write_file(root / ".backup_info", "Source: alice@example.test\nHost: 127.0.0.1\nType: backup\nFormat: eml\n");
  write_file(lock, "");
  fs::create_hard_link(lock, dir_.path() / "snapshot.lock");
  EXPECT_EQ(blockers(), Json::array());
  const std::string listed = "The backup folder \"" + root.string() +
                             "\" holds what a backup writes into only when it is yours alone:\n";
  other.give(lock);
  EXPECT_EQ(blockers(), (Json{listed + lock.string() + theirs}));
  fs::remove(lock);
  fs::create_symlink(dir_.path() / "elsewhere", lock);
  EXPECT_EQ(blockers(), (Json{"Failed to create output directory: could not open: " + lock.string() +
                              ": not a regular file (a link)"}));
  fs::remove(lock);
  other.give(root);
  EXPECT_EQ(blockers(), (Json{listed + root.string() + theirs}));
}

// Restores the working folder the test began in.
class WorkingFolder {
 public:
  explicit WorkingFolder(const fs::path& folder) : before_(fs::current_path()) { fs::current_path(folder); }
  ~WorkingFolder() { fs::current_path(before_); }

 private:
  fs::path before_;
};

// A destination without a full path, or one that cannot be written, blocks the check and the job
// start; nothing is written into the working folder, which a path without a root would use.
TEST_F(PreflightCommand, DestinationsThatCannotTakeABackupBlockTheCheckAndTheStart) {
  write_file(dir_.path() / "a-file", "x");
  fs::path unwritable = dir_.path() / "a-file" / "below";
  struct Case {
    fs::path folder;
    std::string blocker;
  } cases[] = {
      {"", std::string(kNoBackupFolder)},
      {"backups", fmt::format(fmt::runtime(kRelativeBackupFolder), "backups")},
      {"./a/b", fmt::format(fmt::runtime(kRelativeBackupFolder), "./a/b")},
      {dir_.path() / "a-file", fmt::format(fmt::runtime(kUnwritableBackupFolder), (dir_.path() / "a-file").string())},
      {unwritable, fmt::format(fmt::runtime(kUnwritableBackupFolder), unwritable.string())},
  };
  testkit::TempDir working;
  WorkingFolder in(working.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.string());
    Json start = refused_start(alice(), c.folder, {"INBOX"});
    start["args"]["options"]["dryRun"] = false;
    auto answers = run({backup_preflight(alice(), c.folder), start});
    Json r = only_ok(answers[0]);
    EXPECT_EQ(r["sourceReachable"], true);
    EXPECT_EQ(r["destinationReachable"], false);
    EXPECT_EQ(r["blockers"], (Json{c.blocker}));
    EXPECT_EQ(answers[1], (Json{{"error", c.blocker}}));
    EXPECT_TRUE(fs::is_empty(working.path()));
  }
}

TEST_F(PreflightCommand, MigrationDestinations) {
  auto answers = run({migration_preflight(alice(), account_json(dora())), migration_preflight(alice(), nullptr),
                      migration_preflight(alice(), account_json(user("dora", "wrong"))),
                      preflight(alice(), Json::object(), nullptr, "migration"),
                      preflight(alice(), nullptr, nullptr, "copy")});
  Json counted = only_ok(answers[0]);
  EXPECT_EQ(counted["destinationReachable"], true);
  EXPECT_EQ(counted["destinationMessages"], 4);  // dora's All Mail is not counted
  EXPECT_EQ(counted["authModeDestination"], "password");
  EXPECT_EQ(counted["outputDir"], nullptr);
  EXPECT_EQ(counted["destinationFreeBytes"], nullptr);
  EXPECT_EQ(counted["blockers"], Json::array());
  Json missing = only_ok(answers[1]);
  EXPECT_EQ(missing["sourceReachable"], true);
  EXPECT_EQ(missing["destinationReachable"], false);
  EXPECT_EQ(missing["blockers"], (Json{"Destination IMAP account is required for migration jobs."}));
  EXPECT_EQ(missing["destinationMessages"], nullptr);
  EXPECT_EQ(missing["authModeDestination"], "password");
  Json refused = only_ok(answers[2]);
  EXPECT_EQ(refused["destinationReachable"], false);
  EXPECT_EQ(refused["destinationMessages"], nullptr);
  // The destination's refusal blocks the run with its server's words, as the source's does.
  EXPECT_EQ(refused["blockers"], (Json{"authentication failed: No Response: [AUTHENTICATIONFAILED] Authentication failed."}));
  EXPECT_EQ(answers[3], (Json{{"error", "invalid args `destination` for command `run_preflight`: missing field `email`"}}));
  EXPECT_TRUE(answers[4].contains("error")) << answers[4];
}

// A scripted source or destination: INBOX of two messages and "Refused", whose EXAMINE is
// answered NO; it can refuse LOGIN on one connection, answer EXAMINE late and list a folder whose
// name holds a line break.
class ScriptedMailbox {
 public:
  ScriptedMailbox() : server_(FakeImapServer::kGreeting, [this](const ImapCommand& c) { return answer(c); }) {}
  ~ScriptedMailbox() {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    closing_now_.notify_all();  // a late answer need not keep the server from stopping
  }
  std::uint16_t port() const { return server_.port(); }
  bool refuse_list = false;
  std::chrono::milliseconds examine_delay{0};
  bool line_break_folder = false;

 private:
  FakeReply answer(const ImapCommand& c) {
    std::string verb = c.verb();
    if (verb == "LIST" && refuse_list) return {tagged(c, "NO [UNAVAILABLE] try later")};
    if (verb == "LIST")
      return {"* LIST () \"/\" INBOX\r\n* LIST () \"/\" Refused\r\n* LIST (\\All) \"/\" All\r\n" +
              std::string(line_break_folder ? "* LIST () \"/\" {7}\r\nLine\nBr\r\n" : "") + tagged(c, "OK")};
    if (verb == "EXAMINE") {
      {
        std::unique_lock lock(mutex_);
        closing_now_.wait_for(lock, examine_delay, [this] { return closing_; });
      }
      if (c.text.find("Refused") != std::string::npos) return {tagged(c, "NO [NONEXISTENT] gone")};
      return {"* 2 EXISTS\r\n" + tagged(c, "OK")};
    }
    if (verb == "FETCH" || verb == "UID FETCH")
      return {"* 1 FETCH (RFC822.SIZE 100)\r\n* 2 FETCH (RFC822.SIZE 250)\r\n" + tagged(c, "OK")};
    return {tagged(c, "OK")};
  }

  std::mutex mutex_;
  std::condition_variable closing_now_;
  bool closing_ = false;
  FakeImapServer server_;
};

TEST_F(PreflightCommand, ScriptedSources) {
  ScriptedMailbox refused_folder;
  ScriptedMailbox list_refused;
  list_refused.refuse_list = true;
  Json destination = account_json(mailtest::local_account(refused_folder.port()));
  auto answers = run({migration_preflight(mailtest::local_account(refused_folder.port()), nullptr),
                      migration_preflight(alice(), destination),
                      migration_preflight(mailtest::local_account(list_refused.port()), nullptr),
                      refused_start(alice(), dir_.path(), {"Nope"}, destination),
                      refused_start(alice(), dir_.path(), {})});
  Json r = only_ok(answers[0]);
  EXPECT_EQ(r["folders"], (Json{"INBOX", "Refused", "All"}));
  EXPECT_EQ((*folder_named(r, "INBOX"))["sizeEstimate"], 350);
  const Json& refused = *folder_named(r, "Refused");
  EXPECT_EQ(refused["messages"], 0);
  EXPECT_EQ(refused["sizeEstimate"], 0);
  EXPECT_EQ(refused["sizeExact"], false);
  EXPECT_EQ(r["totalMessages"], 2);
  EXPECT_EQ(only_ok(answers[1])["destinationMessages"], 2);  // INBOX; the refused folder counts nothing
  EXPECT_EQ(answers[2], (Json{{"error", "Failed to list folders: No Response: [UNAVAILABLE] try later"}}));
  EXPECT_EQ(answers[3], (Json{{"error", kFoldersChanged}}));  // the failed run kept alice's report
  EXPECT_EQ(answers[4], (Json{{"error", kCheckMissing}}));    // which checked the move, not a backup
}

TEST_F(PreflightCommand, AFolderNameWithALineBreakIsLeftOutAndNamed) {
  ScriptedMailbox source;
  source.line_break_folder = true;
  Json r = only_ok(run({migration_preflight(mailtest::local_account(source.port()), nullptr)})[0]);
  EXPECT_EQ(r["folders"], (Json{"INBOX", "Refused", "All"}));
  EXPECT_EQ(r["warnings"], (Json{"Folder \"Line\\nBr\" cannot be copied: its name holds a line break"}));
  EXPECT_EQ(r["totalMessages"], 2);
}

TEST_F(PreflightCommand, SlowDestinationCountIsGivenUpAfterItsWait) {
  ScriptedMailbox slow;
  slow.examine_delay = std::chrono::seconds(20);
  auto start = std::chrono::steady_clock::now();
  Json r = only_ok(run({migration_preflight(alice(), account_json(mailtest::local_account(slow.port())))})[0]);
  auto waited = std::chrono::steady_clock::now() - start;
  // The count would have come after 20 s: without it, the check gave up before its answer.
  EXPECT_EQ(r["destinationReachable"], true);
  EXPECT_EQ(r["destinationMessages"], nullptr);
  EXPECT_GE(waited, std::chrono::milliseconds(9500));
  EXPECT_LT(waited, std::chrono::seconds(15));
}

// The destination's folders are counted with the next folders' EXAMINEs on their way before the
// answer of the first is in, never more than kCountsInFlight folders at once; every folder counts.
TEST(PreflightDestination, TheNextFoldersAreExaminedBeforeTheLastAnswerIsIn) {
  testkit::DovecotOptions options{{{"dst", "dst-pw", ""}}};
  options.special_folders.clear();
  testkit::Dovecot dovecot(options);
  constexpr std::size_t kFolders = kCountsInFlight + 10;
  for (std::size_t i = 0; i < kFolders; ++i) dovecot.add_messages("dst", "F" + std::to_string(i), messages(static_cast<int>(2 * i), 2));
  AccountConfig account = mailtest::local_account(dovecot.plain_port());
  account.username = "dst";
  account.password = "dst-pw";
  EXPECT_EQ(count_destination_messages(account, std::chrono::steady_clock::now() + std::chrono::seconds(60)), 2 * kFolders);
  EXPECT_GT(dovecot.most_in_flight("EXAMINE"), 1u);
  EXPECT_LE(dovecot.most_in_flight("EXAMINE"), kCountsInFlight);
}

TEST(PreflightDestination, ACountGivenUpEndsItsSessionWithTheWait) {
  using namespace std::chrono_literals;
  using Clock = std::chrono::steady_clock;
  std::atomic<Clock::rep> last_line{0};
  // EXAMINE's answer never ends: a line every 20 ms for as long as the client reads them.
  FakeImapServer server(FakeImapServer::kGreeting, [&](const ImapCommand& c) -> FakeReply {
    if (c.verb() == "LIST") return {"* LIST () \"/\" INBOX\r\n" + tagged(c, "OK")};
    if (c.verb() != "EXAMINE") return {tagged(c, "OK")};
    return {"", false, [&] {
              std::this_thread::sleep_for(20ms);
              last_line = Clock::now().time_since_epoch().count();
              return std::string("* OK still counting\r\n");
            }};
  });
  auto start = Clock::now();
  EXPECT_EQ(count_destination_in_time(mailtest::local_account(server.port()), 500ms), std::nullopt);
  EXPECT_LT(Clock::now() - start, 2s);
  // Once nobody reads them the server's lines stop going out.
  auto quiet = [&] { return Clock::now() - Clock::time_point(Clock::duration(last_line.load())) > 300ms; };
  auto bound = Clock::now() + 5s;
  while (!quiet() && Clock::now() < bound) std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(quiet()) << "the count's session still read the server 5 s after its wait";
}

}  // namespace
}  // namespace korvanta
