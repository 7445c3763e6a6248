// Migrations from Dovecot into a server of another kind (GNU mailutils imap4d: no UIDPLUS, no
// keywords, every folder an mbox file that holds mail or folders, never both), through the command
// driver with the bundled copy tool: two runs of one job, and a folder the server cannot make.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "common/modified_utf7.hpp"
#include "testkit/account_json.hpp"
#include "testkit/dovecot.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/imap4d.hpp"
#include "testkit/mail_server.hpp"
#include "testkit/mailbox_digest.hpp"

namespace korvanta {
namespace {

using testkit::driver_call;
using testkit::Dovecot;
using testkit::Imap4d;

const std::string kUnicode = "Entw\xc3\xbc" "rfe";  // "Entwürfe"
const char* kDestination = "dst@localhost";

std::string message(const std::string& folder, int i) {
  return "Message-Id: <" + std::to_string(i) + "@other.example>\r\nFrom: a@example.org\r\nSubject: " + folder +
         " " + std::to_string(i) + "\r\n\r\nBody " + std::to_string(i) + " of " + folder + "\r\n";
}

// Folder -> its Message-IDs, sorted.
using Seeded = std::map<std::string, std::vector<std::string>>;

// The messages of each folder; the first of INBOX and of the non-ASCII folder get keywords.
Seeded seed(Dovecot& server, const std::map<std::string, int>& counts) {
  Seeded seeded;
  int i = 0;
  for (const auto& [folder, count] : counts) {
    std::vector<std::string> raws;
    for (int n = 0; n < count; ++n) {
      raws.push_back(message(folder, ++i));
      seeded[folder].push_back("<" + std::to_string(i) + "@other.example>");
    }
    server.add_messages("src", folder, raws);
    if (folder == "INBOX" || folder == kUnicode)
      server.doveadm({"flags", "add", "-u", "src", "$Forwarded $Label1", "mailbox", folder, "uid", "1"});
  }
  return seeded;
}

Json options() {
  return {{"fullMailboxCopy", true}, {"preserveFolderStructure", true}, {"automapCommonFolders", true},
          {"includeFolders", Json::array()}, {"excludeFolders", Json::array()}, {"dryRun", false},
          {"justFolderSizes", false}, {"justCreateFolders", false}, {"skipSpamJunkTrash", false}};
}

Json account(std::uint16_t port, const std::string& user, const std::string& password) {
  AccountConfig a = mailtest::local_account(port);
  a.username = user;
  a.email = user.find('@') == std::string::npos ? user + "@example.org" : user;
  a.password = password;
  return testkit::account_json(a);
}

// The check, the job and its end; the progress of the finished job.
Json migrate(const Dovecot& src, const Imap4d& dst) {
  testkit::DriverHome home;
  Json source = account(src.plain_port(), "src", "pw-src"), destination = account(dst.port(), kDestination, "pw-dst");
  auto run = home.run({driver_call("run_preflight", {{"source", source}, {"destination", destination},
                                                     {"localDestination", nullptr}, {"jobType", "migration"}}),
                       driver_call("start_job", {{"source", source}, {"destination", destination},
                                                 {"jobType", "migration"}, {"options", options()}}),
                       Json{{"wait", {{"cmd", "get_live_progress"}, {"until", "finished"}, {"timeoutMs", 120000}}}}});
  EXPECT_EQ(run.answers.size(), 3u) << run.err;
  if (run.answers.size() != 3u) return Json::object();
  EXPECT_TRUE(run.answers[1].contains("ok")) << run.answers[1].dump();
  return run.answers[2].value("ok", Json::object());
}

class OtherServer : public testing::Test {
 protected:
  Dovecot src{testkit::DovecotOptions{.users = {{"src", "pw-src", ""}}, .special_folders = {}}};
  Imap4d dst{{testkit::Imap4dUser{kDestination, "pw-dst"}}};
};

TEST_F(OtherServer, TwoRunsCopyEveryMessageOnceWithNestedFoldersAndKeywords) {
  Seeded seeded = seed(src, {{"INBOX", 3}, {"Projekte/2024", 2}, {"Projekte/2025", 1}, {kUnicode, 2}});
  auto source_before = testkit::message_digests(src, "src");
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Json end = migrate(src, dst);
    const Json& check = end["verification"];
    EXPECT_EQ(check["status"], "complete") << check.dump(1) << end["logLines"].dump(1);
    EXPECT_EQ(check["expected"], 8) << check.dump(1);
    EXPECT_EQ(check["surplus"], 0) << check.dump(1);
    EXPECT_TRUE(end["errors"].empty()) << end["errors"].dump(1);
    for (const auto& [folder, ids] : seeded) {
      auto copied = dst.message_ids(kDestination, folder);
      std::sort(copied.begin(), copied.end());
      EXPECT_EQ(copied, ids) << folder;
    }
    EXPECT_EQ(testkit::message_digests(src, "src"), source_before);
  }
  auto folders = dst.folders(kDestination);
  EXPECT_EQ(folders["Projekte"], "\\NoSelect");
  EXPECT_TRUE(folders.contains(encode_modified_utf7(kUnicode))) << ::testing::PrintToString(folders);
}

// "Projekte" holds mail, so the server cannot make "Projekte/2024" below it: its messages count as
// missing, in its row and in the whole.
TEST_F(OtherServer, AFolderTheServerCannotMakeCountsItsMessagesAsMissing) {
  seed(src, {{"INBOX", 1}, {"Projekte", 2}, {"Projekte/2024", 3}});
  Json end = migrate(src, dst);
  const Json& check = end["verification"];
  EXPECT_EQ(check["status"], "incomplete") << check.dump(1);
  EXPECT_EQ(check["missing"], 3) << check.dump(1);
  auto row = std::find_if(check["folders"].begin(), check["folders"].end(),
                          [](const Json& f) { return f["name"] == "Projekte/2024"; });
  ASSERT_NE(row, check["folders"].end()) << check.dump(1);
  EXPECT_EQ((*row)["expected"], 3);
  EXPECT_EQ((*row)["missing"], 3);
  EXPECT_NE(end["errors"].dump().find("CREATE [Projekte/2024]: NO"), std::string::npos) << end["errors"].dump(1);
  EXPECT_EQ(dst.message_ids(kDestination, "Projekte").size(), 2u);
}

}  // namespace
}  // namespace korvanta
