// One table of cases over the IMAP servers of every maker the test kit starts (Dovecot, Cyrus,
// Courier, imap4d, go-imap), through the command driver with the bundled copy tool: EML and MBOX
// backups, full and with nothing new; migrations from Dovecot into each and from each into
// Dovecot, twice. Every case checks the verdict, that the copy holds every message once (by
// Message-ID, or by a digest of its header fields where it has none) and that the source is as
// it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "common/modified_utf7.hpp"
#include "testkit/account_json.hpp"
#include "testkit/dovecot.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/go_imap_server.hpp"
#include "testkit/imap4d.hpp"
#include "testkit/imap_server.hpp"
#include "testkit/mail_server.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

using testkit::driver_call;
using testkit::ImapServer;
using testkit::Maker;

const std::string kUser = "korvanta";
const std::string kPassword = "pw-table";

struct Message {
  std::string id;  // "" for a message without Message-ID
  std::string flags;
};

// The corpus: nested and non-ASCII folders, keywords, messages without Message-ID, and a real
// folder without mail above one with mail ("Archiv", where the source can hold one).
const std::map<std::string, std::vector<Message>>& corpus() {
  static const std::map<std::string, std::vector<Message>> folders = {
      {"INBOX", {{"<in1@table.test>", "\\Seen $Label1"}, {"<in2@table.test>", "\\Flagged"}, {"", "\\Seen"}}},
      {"Archiv/2024", {{"<ar1@table.test>", "\\Seen"}, {"", ""}}},
      {"Entw\xc3\xbc" "rfe", {{"<en1@table.test>", "\\Seen $Forwarded"}, {"", "\\Answered"}}},
      {"Projekte/Kunden/Z\xc3\xbcrich", {{"<pr1@table.test>", "\\Seen"}}},
  };
  return folders;
}

// The subject names the folder in ASCII: Cyrus turns 8-bit header bytes into "X". A message without
// Message-ID is dated as some senders write it, without a weekday or with the zone's name after it:
// a server may give ENVELOPE's date in a form of its own (go-imap adds the weekday and pads the day).
std::string raw_message(const std::string& folder, std::size_t i, const Message& m) {
  std::string subject = encode_modified_utf7(folder) + " " + std::to_string(i);
  std::string minute = std::to_string(i);
  std::string date = !m.id.empty() ? "Tue, 05 Mar 2024 10:0" + minute + ":00 +0100"
                     : i % 2 == 0  ? "5 Mar 2024 10:0" + minute + ":00 +0100"
                                   : "Tue, 5 Mar 2024 11:0" + minute + ":00 +0200 (CEST)";
  return (m.id.empty() ? "" : "Message-ID: " + m.id + "\r\n") + "From: Anna <anna@table.test>\r\nSubject: " +
         subject + "\r\nDate: " + date + "\r\n\r\nBody of " + subject + "\r\n";
}

std::string without_keywords(const std::string& flags) {
  std::string out;
  for (std::size_t at = 0; at < flags.size();) {
    auto end = std::min(flags.find(' ', at), flags.size());
    std::string flag = flags.substr(at, end - at);
    if (flag.starts_with("\\")) out += (out.empty() ? "" : " ") + flag;
    at = end + 1;
  }
  return out;
}

// Seeds the corpus; a server that keeps no keywords gets the messages without them, and one that
// can hold a folder without mail above one with mail gets "Archiv" as a folder of its own.
void seed(const ImapServer& server) {
  if (server.maker() != Maker::Imap4d) server.session(kUser, {"CREATE \"" + server.imap_name("Archiv") + "\""});
  for (const auto& [folder, messages] : corpus()) {
    std::vector<testkit::Seed> seeds;
    for (std::size_t i = 0; i < messages.size(); ++i)
      seeds.push_back({raw_message(folder, i, messages[i]),
                       server.keeps_keywords() ? messages[i].flags : without_keywords(messages[i].flags)});
    server.add_seeds(kUser, folder, seeds);
  }
}

std::size_t corpus_size() {
  std::size_t n = 0;
  for (const auto& [folder, messages] : corpus()) n += messages.size();
  return n;
}

// Folder -> its messages' keys and their flags (sorted), as read through IMAP.
using Contents = std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>>;

Contents contents(const ImapServer& server) {
  Contents out;
  for (const auto& [folder, messages] : corpus()) {
    auto flags = server.message_flags(kUser, folder);
    std::sort(flags.begin(), flags.end());
    out[folder] = {server.message_keys(kUser, folder), flags};
  }
  return out;
}

// Each message's flags, sorted, in lower case (keywords are compared so; go-imap keeps them in
// lower case), without keywords unless asked for.
std::vector<std::string> comparable(std::vector<std::string> flags, bool keywords) {
  for (auto& f : flags) {
    if (!keywords) f = without_keywords(f);
    std::transform(f.begin(), f.end(), f.begin(), [](unsigned char c) { return std::tolower(c); });
  }
  std::sort(flags.begin(), flags.end());
  return flags;
}

// The copy holds each message of the source once, with its flags (keywords where both keep them)
// where the destination keeps flags.
void expect_copy_of(const Contents& source, const Contents& copy, const ImapServer& src, const ImapServer& dst) {
  bool keywords = src.keeps_keywords() && dst.keeps_keywords();
  for (const auto& [folder, held] : source) {
    SCOPED_TRACE(folder);
    auto it = copy.find(folder);
    ASSERT_NE(it, copy.end());
    EXPECT_EQ(it->second.first, held.first);
    if (dst.keeps_flags()) {
      EXPECT_EQ(comparable(it->second.second, keywords), comparable(held.second, keywords));
    }
  }
}

Json account(const ImapServer& server) {
  AccountConfig a = mailtest::local_account(server.port());
  a.username = server.login(kUser);
  a.email = kUser + "@table.test";
  a.password = server.password(kUser);
  return testkit::account_json(a);
}

Json options() {
  return {{"fullMailboxCopy", true}, {"preserveFolderStructure", true}, {"automapCommonFolders", true},
          {"includeFolders", Json::array()}, {"excludeFolders", Json::array()}, {"dryRun", false},
          {"justFolderSizes", false}, {"justCreateFolders", false}, {"skipSpamJunkTrash", false}};
}

struct JobRun {
  Json check;  // the check's report
  Json end;    // the progress of the finished job
};

// The check and the job through the driver in the user's home; a local job's check sends the job's
// options, as the page does.
JobRun run_job(const testkit::DriverHome& home, const Json& source, const Json& destination, const Json& local,
               const std::string& type) {
  Json target = {{"source", source}, {"destination", destination}, {"localDestination", local}, {"jobType", type}};
  Json start = target;
  start["options"] = options();
  if (!local.is_null()) target["options"] = options();
  auto run = home.run({driver_call("run_preflight", target), driver_call("start_job", start),
                       Json{{"wait", {{"cmd", "get_live_progress"}, {"until", "finished"}, {"timeoutMs", 240000}}}}});
  EXPECT_EQ(run.answers.size(), 3u) << run.err;
  if (run.answers.size() != 3u) return {};
  EXPECT_TRUE(run.answers[0].contains("ok")) << run.answers[0].dump();
  EXPECT_TRUE(run.answers[1].contains("ok")) << run.answers[1].dump();
  return {run.answers[0].value("ok", Json::object()), run.answers[2].value("ok", Json::object())};
}

void expect_complete(const Json& end, std::size_t expected) {
  const Json& check = end["verification"];
  std::string why = check.dump(1) + end["logLines"].dump(1) + end["debugLog"].dump(1);
  EXPECT_EQ(check["status"], "complete") << why;
  EXPECT_EQ(check["expected"], expected) << why;
  EXPECT_EQ(check["missing"], 0) << why;
  EXPECT_EQ(check["surplus"], 0) << why;
  EXPECT_TRUE(end["errors"].empty()) << end["errors"].dump(1) << why;
}

// Each saved message file (".eml", ".mbox") and its size: a run with nothing new leaves them so.
std::map<std::string, std::uintmax_t> saved_files(const std::filesystem::path& root) {
  std::map<std::string, std::uintmax_t> out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file() && (entry.path().extension() == ".eml" || entry.path().extension() == ".mbox"))
      out[std::filesystem::relative(entry.path(), root).string()] = entry.file_size();
  return out;
}

class EveryServer : public testing::TestWithParam<Maker> {
 protected:
  void SetUp() override { ASSERT_NO_THROW(server = testkit::start_server(GetParam(), {{kUser, kPassword}})); }
  std::unique_ptr<ImapServer> server;
};

TEST_P(EveryServer, BackupsFullAndWithNothingNew) {
  seed(*server);
  Contents before = contents(*server);
  for (const char* format : {"eml", "mbox"}) {
    SCOPED_TRACE(format);
    testkit::TempDir destination;
    Json local = {{"folderPath", destination.path().string()}, {"format", format}};
    std::map<std::string, std::uintmax_t> first;
    testkit::DriverHome home;
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE("run " + std::to_string(run));
      JobRun job = run_job(home, account(*server), nullptr, local, "backup");
      expect_complete(job.end, corpus_size());
      // The second check counts, beside the measuring, that the run will fetch nothing.
      EXPECT_EQ(job.check["isIncremental"], run == 2) << job.check.dump();
      EXPECT_EQ(job.check["newMessages"], run == 2 ? 0 : corpus_size()) << job.check.dump();
      if (run == 1) first = saved_files(destination.path());
      EXPECT_EQ(saved_files(destination.path()), first);
    }
    EXPECT_FALSE(first.empty());
  }
  EXPECT_EQ(contents(*server), before);
}

// Two runs of one migration, the server's copy checked against the source each time.
void migrate_twice(const ImapServer& src, const ImapServer& dst) {
  seed(src);
  Contents before = contents(src);
  testkit::DriverHome home;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    expect_complete(run_job(home, account(src), account(dst), nullptr, "migration").end, corpus_size());
    expect_copy_of(before, contents(dst), src, dst);
    EXPECT_EQ(contents(src), before);
  }
}

TEST_P(EveryServer, TwoMigrationsFromDovecot) {
  auto dovecot = testkit::start_server(Maker::Dovecot, {{kUser, kPassword}});
  migrate_twice(*dovecot, *server);
}

TEST_P(EveryServer, TwoMigrationsIntoDovecot) {
  auto dovecot = testkit::start_server(Maker::Dovecot, {{kUser, kPassword}});
  migrate_twice(*server, *dovecot);
}

// The go-imap server with "." between levels, refusing keywords: its `LIST "" ""` root "." is no
// prefix (the folders are not made as ".Archiv.2024"), and the refused keywords lose no message.
TEST(GoImapServer, DotSeparatorAndNoKeywords) {
  auto dovecot = testkit::start_server(Maker::Dovecot, {{kUser, kPassword}});
  testkit::GoImapServer server({{kUser, kPassword}}, {.separator = '.', .refuse_keywords = true});
  migrate_twice(*dovecot, server);
  auto folders = server.folders(kUser);
  EXPECT_TRUE(folders.contains("Archiv.2024")) << testing::PrintToString(folders);
  for (const auto& [name, attributes] : folders) EXPECT_FALSE(name.starts_with(".")) << name;
}

// imap4d's Maildir storage renumbers a folder after appends (UIDNEXT grows by more than the number
// appended), so the copy tool cannot learn its copies' UIDs and compares by header on the second
// run. WAITS FOR the copy tool's comparison of a message without Message-ID by its header fields
// (not by Message-ID alone): until then the second run copies those messages again.
TEST(Imap4dMaildir, TwoMigrationsFromDovecot) {
  auto dovecot = testkit::start_server(Maker::Dovecot, {{kUser, kPassword}});
  testkit::Imap4d server({{kUser + "@localhost", kPassword}}, testkit::Imap4dStorage::Maildir);
  migrate_twice(*dovecot, server);
}

INSTANTIATE_TEST_SUITE_P(Makers, EveryServer, testing::ValuesIn(testkit::every_maker()),
                         [](const testing::TestParamInfo<Maker>& info) { return testkit::maker_name(info.param); });

}  // namespace
}  // namespace korvanta
