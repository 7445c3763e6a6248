// A backup of a source that is Gmail by its host name: a scripted server behind "imap.gmail.com"
// in a network namespace of the test, reached by korvanta-invoke running there. Besides the
// selected folders the run saves the label-less mail of the all-mail folder under its own name.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include "backup_fixture.hpp"
#include "common/json.hpp"
#include "mail/provider_rules.hpp"
#include "testkit/account_json.hpp"
#include "testkit/dns_namespace.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/fake_imap_server.hpp"
#include "testkit/must_run.hpp"
#include "testkit/run_process.hpp"

namespace korvanta::backup {
namespace {

using testkit::driver_call;
using testkit::FakeImapServer;
using testkit::FakeReply;
using testkit::ImapCommand;
using testkit::tagged;

// The LIST answer sends this name beside the \All attribute, while the EXAMINE branch looks only
// for the words "All Mail" in the command. A changed name has to keep those words, or the folder
// would be served as INBOX.
constexpr const char* kAllMail = "[Gmail]/All Mail";

// INBOX holds UID 1; the all-mail folder holds the same message as UID 1 and a label-less one as
// UID 2, the only one its label-less search finds.
class GmailMailbox {
 public:
  FakeReply answer(const ImapCommand& c) {
    std::string verb = c.verb();
    if (verb == "LIST")
      return ok(c, std::string("* LIST (\\HasNoChildren) \"/\" \"INBOX\"\r\n* LIST (\\All \\HasNoChildren) \"/\" \"") +
                       kAllMail + "\"\r\n");
    if (verb == "EXAMINE" || verb == "SELECT") {
      std::lock_guard lock(mutex_);
      // A folder name without "All Mail" counts as INBOX. The EXISTS count, 2 or 1, has to agree
      // with the UIDs that the search and fetch branches give for the same folder.
      bool all = c.text.find("All Mail") != std::string::npos;
      // Later UID SEARCH and UID FETCH commands carry no folder name, so the choice is kept under
      // the connection's number. Connections with different folders open do not disturb each
      // other.
      examined_[c.connection] = all;
      return ok(c, std::string("* ") + (all ? "2" : "1") + " EXISTS\r\n* OK [UIDVALIDITY 3] UIDs valid\r\n");
    }
    if (verb == "UID SEARCH") {
      // A search in INBOX finds UID 1 whatever its criteria and is not counted; the two counters
      // tell only how the all-mail folder was searched.
      if (!in_all_mail(c)) return ok(c, "* SEARCH 1\r\n");
      bool unlabeled = c.text.find(kGmailUnlabeledTest) != std::string::npos;
      (unlabeled ? unlabeled_searches : whole_searches) += 1;
      return ok(c, unlabeled ? "* SEARCH 2\r\n" : "* SEARCH 1 2\r\n");
    }
    if (verb == "UID FETCH" || verb == "FETCH") return fetch(c);
    if (verb == "LOGOUT") return {"* BYE Logging out\r\n" + tagged(c, "OK Logout completed"), true};
    return ok(c, "");  // LOGIN and the rest
  }

  std::atomic<int> unlabeled_searches{0}, whole_searches{0};  // of the all-mail folder

  static std::string inbox_message() { return test_message("inbox"); }
  static std::string unlabeled_message() { return test_message("unlabeled", 400); }

 private:
  static FakeReply ok(const ImapCommand& c, const std::string& untagged) {
    return {untagged + tagged(c, "OK done"), false};
  }

  bool in_all_mail(const ImapCommand& c) {
    // The lock is needed for this lookup too, since operator[] inserts an entry for a connection
    // that has opened no folder yet. Such a connection gets false and is answered as if INBOX were
    // open.
    std::lock_guard lock(mutex_);
    return examined_[c.connection];
  }

  // The UIDs asked for are not looked at: with the all-mail folder open, a fetch of UID 2 alone is
  // answered with UID 1 as well. The run must drop the message it did not ask for, or a file 1.eml
  // would turn up in the archive folder.
  FakeReply fetch(const ImapCommand& c) {
    bool all = in_all_mail(c);
    std::string out;
    for (std::uint32_t uid = 1; uid <= (all ? 2u : 1u); ++uid) {
      const std::string m = uid == 1 ? inbox_message() : unlabeled_message();
      std::string item = c.text.find("RFC822.SIZE") != std::string::npos
                             ? "RFC822.SIZE " + std::to_string(m.size())
                             : "BODY[] {" + std::to_string(m.size()) + "}\r\n" + m;
      // A fetch that asks for the envelope gets OK and no data, whatever else it asks for.
      if (c.text.find("ENVELOPE") != std::string::npos) continue;
      out += "* " + std::to_string(uid) + " FETCH (UID " + std::to_string(uid) + " " + item + ")\r\n";
    }
    return ok(c, out);
  }

  std::mutex mutex_;
  std::map<int, bool> examined_;  // by connection: whether the all-mail folder is open
};

TEST(GmailArchive, TheLabelLessMailOfAllMailIsSavedUnderItsOwnName) {
  if (auto why = testkit::DnsNamespace::unavailable_reason(); !why.empty()) KORVANTA_SKIP(why);
  testkit::DnsNamespace ns({{"korvanta.test", "mx.korvanta.test", 10}}, {{"127.0.0.1", "imap.gmail.com"}});
  // Declared before the server, so it is destroyed after it: the server's handler holds a
  // reference to this mailbox.
  GmailMailbox mailbox;
  std::unique_ptr<FakeImapServer> server;
  ns.run_inside([&] {
    server = std::make_unique<FakeImapServer>(FakeImapServer::kGreeting,
                                              [&](const ImapCommand& c) { return mailbox.answer(c); });
  });
  AccountConfig source;
  source.email = "alice@gmail.com";
  source.imap_host = "imap.gmail.com";
  source.imap_port = server->port();
  source.encryption = Encryption::None;
  source.username = "alice@gmail.com";
  source.password = "secret";
  testkit::TempDir destination;
  Json local = {{"folderPath", destination.path().string()}, {"format", "eml"}};
  Json options = {{"fullMailboxCopy", true},   {"preserveFolderStructure", true}, {"automapCommonFolders", true},
                  {"includeFolders", Json::array()}, {"excludeFolders", Json::array()}, {"dryRun", false},
                  {"justFolderSizes", false},  {"justCreateFolders", false},     {"skipSpamJunkTrash", false}};
  std::vector<Json> calls = {
      driver_call("run_preflight", {{"source", testkit::account_json(source)},
                                    {"destination", nullptr},
                                    {"localDestination", local},
                                    {"jobType", "backup"}}),
      driver_call("start_job", {{"source", testkit::account_json(source)},
                                {"destination", nullptr},
                                {"localDestination", local},
                                {"jobType", "backup"},
                                {"options", options}}),
      Json{{"wait", {{"cmd", "get_live_progress"}, {"until", "finished"}, {"timeoutMs", 60000}}}},
  };
  std::string input;
  // Each call is one line of input and gives one line of output in the same order, so answers[1]
  // belongs to start_job and answers[2] to the wait for the end of the run.
  for (const Json& call : calls) input += call.dump() + "\n";
  testkit::DriverHome home;
  auto r = testkit::run_process(ns.inside({testkit::built_program("korvanta-invoke")}), input,
                                {{"HOME", home.root().string()}, {"XDG_DATA_HOME", home.data_home().string()},
                                 {"XDG_CONFIG_HOME", home.config_home().string()}});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<Json> answers;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
  ASSERT_EQ(answers.size(), calls.size()) << r.out << r.err;
  EXPECT_EQ(answers[1], (Json{{"ok", {{"runNumber", 2}}}}));
  const Json& done = answers[2]["ok"];
  EXPECT_EQ(done["errors"], Json::array()) << done.dump();
  // One message comes from INBOX and one from the all-mail folder; the second copy of the INBOX
  // message, UID 1 of all mail, is not counted.
  EXPECT_EQ(done["processedMessages"], 2) << done.dump();

  std::map<std::string, std::string> saved;
  // The key keeps only the last directory and the file name, as in "INBOX/1.eml", so the
  // expectation does not depend on what the directories above are called.
  for (auto& [rel, bytes] : files_ending(destination.path(), ".eml"))
    saved[std::filesystem::path(rel).parent_path().filename().string() + "/" +
          std::filesystem::path(rel).filename().string()] = bytes;
  EXPECT_EQ(saved, (std::map<std::string, std::string>{
                       {"INBOX/1.eml", GmailMailbox::inbox_message()},
                       {std::string(kGmailArchiveFolder) + "/2.eml", GmailMailbox::unlabeled_message()}}));
  EXPECT_GE(mailbox.unlabeled_searches, 1);
  EXPECT_EQ(mailbox.whole_searches, 0);  // the all-mail folder is never taken whole
}

}  // namespace
}  // namespace korvanta::backup
