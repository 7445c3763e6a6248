// A backup against a scripted server that breaks one command of the run: every command in turn,
// in every way a connection can go wrong, with one bundle of messages or several on their way at
// once. Whatever breaks, the run reconnects and saves every message once, or ends with the
// failure of the step that broke; never with an internal error.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "backup/fetch_layer.hpp"
#include "backup/manifest.hpp"
#include "backup_fixture.hpp"
#include "mail/search_criteria.hpp"
#include "testkit/fake_imap_server.hpp"
#include "testkit/sequence_set.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta::backup {
namespace {

using testkit::FakeImapServer;
using testkit::FakeReply;
using testkit::ImapCommand;
using testkit::tagged;

constexpr std::uint32_t kFirstUid = 11;
constexpr std::size_t kFewMessages = 6;  // one bundle
constexpr std::size_t kManyMessages = 120;  // three bundles on their way at once

// How the broken command is answered.
enum class Break {
  Silent,      // the connection closes without an answer
  HalfAnswer,  // half of the answer arrives, then the connection closes
  Bye,         // "* BYE", then the connection closes
  Unreadable,  // a completion that cannot be parsed; the connection stays open
};

const char* break_name(Break b) {
  switch (b) {
    case Break::Silent:
      return "silent";
    case Break::HalfAnswer:
      return "half answer";
    case Break::Bye:
      return "bye";
    case Break::Unreadable:
      return "unreadable";
  }
  return "";
}

std::string message_id(std::size_t i) { return "d" + std::to_string(i); }

// One folder, INBOX, with `count` messages from UID kFirstUid on.
class ScriptedMailbox {
 public:
  explicit ScriptedMailbox(std::size_t count = kFewMessages) {
    for (std::size_t i = 0; i < count; ++i) messages_.push_back(test_message(message_id(i), 300 + 97 * i));
  }

  const std::vector<std::string>& messages() const { return messages_; }

  FakeReply answer(const ImapCommand& c) const {
    std::string verb = c.verb();
    if (verb == "LIST") return ok(c, "* LIST (\\HasNoChildren) \"/\" INBOX\r\n");
    if (verb == "EXAMINE")
      return ok(c, "* " + std::to_string(messages_.size()) + " EXISTS\r\n* OK [UIDVALIDITY 7] UIDs valid\r\n");
    if (verb == "UID SEARCH") {
      std::string found = "* SEARCH";
      for (std::size_t i = 0; i < messages_.size(); ++i) found += " " + std::to_string(kFirstUid + i);
      return ok(c, found + "\r\n");
    }
    if (verb == "UID FETCH") return fetch(c);
    if (verb == "LOGOUT") return {"* BYE Logging out\r\n" + tagged(c, "OK Logout completed"), true};
    return ok(c, "");  // LOGIN
  }

 private:
  static FakeReply ok(const ImapCommand& c, const std::string& untagged) {
    return {untagged + tagged(c, "OK done"), false};
  }

  FakeReply fetch(const ImapCommand& c) const {
    std::string rest = c.text.substr(std::string("UID FETCH ").size());
    std::string set = rest.substr(0, rest.find(' '));
    std::string items = rest.substr(set.size() + 1);
    std::string out;
    for (std::uint32_t uid : testkit::sequence_set_members(set)) {
      std::size_t i = uid - kFirstUid;
      if (i >= messages_.size()) continue;
      out += "* " + std::to_string(i + 1) + " FETCH (UID " + std::to_string(uid) + " " + item(items, i) + ")\r\n";
    }
    return ok(c, out);
  }

  std::string item(const std::string& items, std::size_t i) const {
    const std::string& m = messages_[i];
    std::string literal = "{" + std::to_string(m.size()) + "}\r\n" + m;
    if (items.find("RFC822.SIZE") != std::string::npos) return "RFC822.SIZE " + std::to_string(m.size());
    if (items.find("BODY.PEEK[]") != std::string::npos) return "BODY[] " + literal;
    if (items.find("ENVELOPE") != std::string::npos)
      return "ENVELOPE (\"Tue, 1 Dec 2026 10:00:00 +0100\" \"Message " + message_id(i) +
             "\" ((\"Sender\" NIL \"sender\" \"example.org\")) NIL NIL NIL NIL NIL NIL \"<" + message_id(i) +
             "@example.org>\")";
    return "RFC822 " + literal;
  }

  std::vector<std::string> messages_;
};

FakeReply broken(const FakeReply& answer, const ImapCommand& c, Break how) {
  switch (how) {
    case Break::Silent:
      return {"", true};
    case Break::HalfAnswer:
      return {answer.bytes.substr(0, answer.bytes.size() / 2), true};
    case Break::Bye:
      return {"* BYE Server shutting down\r\n", true};
    case Break::Unreadable:
      break;
  }
  return {tagged(c, "MAYBE later"), false};
}

// The scripted server, answering every command but the one numbered `broken_at` (from 1, over
// all connections) normally.
class BreakingServer {
 public:
  BreakingServer(int broken_at, Break how, std::size_t messages)
      : mailbox_(messages),
        server_(FakeImapServer::kGreeting, [this, broken_at, how](const ImapCommand& c) {
          FakeReply answer = mailbox_.answer(c);
          return ++commands_ == broken_at ? broken(answer, c, how) : answer;
        }) {}

  std::uint16_t port() const { return server_.port(); }
  int commands() const { return commands_; }
  int connections() const { return server_.connections(); }
  const std::vector<std::string>& messages() const { return mailbox_.messages(); }

 private:
  ScriptedMailbox mailbox_;
  std::atomic<int> commands_{0};
  FakeImapServer server_;
};

// Every message is in the backup exactly once, byte for byte.
void expect_each_message_once(const std::filesystem::path& root, ExportFormat format,
                              const std::vector<std::string>& messages, const std::string& where) {
  if (format == ExportFormat::Eml) {
    std::multiset<std::string> saved, served(messages.begin(), messages.end());
    for (auto& [path, bytes] : files_ending(root, ".eml")) saved.insert(bytes);
    EXPECT_EQ(saved, served) << where;
    return;
  }
  auto mbox = files_ending(root, ".mbox");
  ASSERT_EQ(mbox.size(), 1u) << where;
  const std::string& text = mbox.begin()->second;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    std::string id = "Message-ID: <" + message_id(i) + "@example.org>";
    std::size_t first = text.find(id);
    EXPECT_NE(first, std::string::npos) << where << " " << id;
    EXPECT_EQ(text.find(id, first + 1), std::string::npos) << where << " " << id << " twice";
  }
}

struct Outcome {
  RunResult result;
  int connections = 0;
};

// The format of the backup and the number of messages of the folder.
struct Backup {
  ExportFormat format;
  std::size_t messages;
};

Outcome run_broken_at(int broken_at, Break how, Backup backup, std::vector<std::string>* messages = nullptr,
                      int* commands = nullptr) {
  ExportFormat format = backup.format;
  testkit::TempDir destination;
  BreakingServer server(broken_at, how, backup.messages);
  Outcome out{run_backup(scripted_job(server.port(), destination.path(), format)), server.connections()};
  if (messages) *messages = server.messages();
  if (commands) *commands = server.commands();
  if (!out.result.failure)
    expect_each_message_once(first_backup_root(destination.path(), format), format, server.messages(),
                             "broken at " + std::to_string(broken_at) + " (" + break_name(how) + ")");
  return out;
}

class DroppedConnection : public ::testing::TestWithParam<Backup> {};

TEST_P(DroppedConnection, EveryCommandOfTheRunMayBreakWithoutLossOrInternalError) {
  std::vector<std::string> messages;
  int commands = 0;
  Outcome undisturbed = run_broken_at(0, Break::Silent, GetParam(), &messages, &commands);
  ASSERT_FALSE(undisturbed.result.failure) << *undisturbed.result.failure;
  ASSERT_EQ(undisturbed.connections, 1);
  // LOGIN, two LISTs, the counting pass's EXAMINE and SEARCH, the folder pass's, sizes, per bundle
  // its bodies (and for MBOX its envelopes), LOGOUT.
  int bundles = static_cast<int>((GetParam().messages + kBundleMessages - 1) / kBundleMessages);
  ASSERT_EQ(commands, 9 + bundles * (GetParam().format == ExportFormat::Mbox ? 2 : 1));
  for (Break how : {Break::Silent, Break::HalfAnswer, Break::Bye, Break::Unreadable}) {
    for (int k = 1; k <= commands; ++k) {
      std::string where = "broken at " + std::to_string(k) + " (" + break_name(how) + ")";
      Outcome broken = run_broken_at(k, how, GetParam());
      const auto& failure = broken.result.failure;
      if (k == 1) {  // the sign-in
        ASSERT_TRUE(failure) << where;
        EXPECT_TRUE(failure->starts_with("authentication failed: ")) << where << ": " << *failure;
      } else if (k == 2) {  // the folder list the run is made of
        ASSERT_TRUE(failure) << where;
        EXPECT_NE(failure->find("Failed to list folders: "), std::string::npos) << where << ": " << *failure;
      } else {
        EXPECT_FALSE(failure) << where << ": " << failure.value_or("");
        bool resumed = k > 3 && k < commands;  // a broken folder list for names or logout needs no new session
        if (resumed) {
          EXPECT_EQ(broken.connections, 2) << where;
        }
      }
    }
  }
}

// The scripted mailbox on a server that closes the connection on every BODYSTRUCTURE request;
// its header test for attachments finds the first and the third message (UIDs 11 and 13).
class StructureBreakingServer {
 public:
  StructureBreakingServer()
      : server_(FakeImapServer::kGreeting, [this](const ImapCommand& c) {
          if (c.text.find("BODYSTRUCTURE") != std::string::npos) return FakeReply{"", true};
          if (c.verb() == "UID SEARCH" && c.text.find(kHeaderAttachmentTest) != std::string::npos)
            return FakeReply{"* SEARCH 11 13\r\n" + tagged(c, "OK done"), false};
          return mailbox_.answer(c);
        }) {}

  std::uint16_t port() const { return server_.port(); }
  int connections() const { return server_.connections(); }
  const std::vector<std::string>& messages() const { return mailbox_.messages(); }

 private:
  ScriptedMailbox mailbox_;
  FakeImapServer server_;
};

TEST(StructureFallback, AServerThatBreaksOnEveryStructureIsFilteredByTheHeaderTest) {
  for (bool dry : {false, true}) {
    testkit::TempDir destination;
    StructureBreakingServer server;
    BackupJob j = scripted_job(server.port(), destination.path(), ExportFormat::Eml);
    j.plan = SearchPlan{"", AttachmentMode::With};
    j.dry_run = dry;
    RunResult result = run_backup(j);
    ASSERT_FALSE(result.failure) << *result.failure;
    if (dry) {  // the sizes: one new session, then the header test
      EXPECT_TRUE(result.progress.log_lines.back().starts_with("Dry run finished: 2 messages, "))
          << result.progress.log_lines.back();
      EXPECT_EQ(server.connections(), 2);
      continue;
    }
    // The counting pass: the structure step broke the connection twice, then the header test.
    EXPECT_EQ(server.connections(), 3);
    std::multiset<std::string> saved;
    for (auto& [path, bytes] : files_ending(first_backup_root(destination.path(), ExportFormat::Eml), ".eml"))
      saved.insert(bytes);
    EXPECT_EQ(saved, (std::multiset<std::string>{server.messages()[0], server.messages()[2]}));
    EXPECT_NE(std::find(result.progress.debug_lines.begin(), result.progress.debug_lines.end(),
                        "WARN: INBOX: attachment filter by MIME type (server could not deliver BODYSTRUCTURE)"),
              result.progress.debug_lines.end());
  }
}

// The first bundle is answered, the two sent behind it never are: a stop while the run waits for
// them ends it (their answer deadline is minutes away), with what was saved kept and named in the manifest.
TEST(StopWithRequestsOnTheirWay, EndsTheRun) {
  ScriptedMailbox mailbox(kManyMessages);
  RecordingJob link;
  std::atomic<int> bundles{0};
  FakeImapServer server(FakeImapServer::kGreeting, [&](const ImapCommand& c) {
    bool bodies = c.verb() == "UID FETCH" && c.text.find("BODY.PEEK[]") != std::string::npos;
    if (!bodies || ++bundles == 1) return mailbox.answer(c);
    if (bundles == 3) link.stop = true;  // both requests behind the answered one are on their way
    return FakeReply{};
  });
  testkit::TempDir destination;
  RunResult result = run_backup(scripted_job(server.port(), destination.path(), ExportFormat::Eml), &link);
  ASSERT_TRUE(link.stop);
  EXPECT_FALSE(result.failure) << result.failure.value_or("");
  EXPECT_EQ(bundles, 3);
  EXPECT_LE(result.progress.processed, kBundleMessages);
  std::filesystem::path root = first_backup_root(destination.path(), ExportFormat::Eml);
  EXPECT_EQ(files_ending(root, ".eml").size(), result.progress.processed);
  EXPECT_EQ(read_export_manifest(root).total_messages, result.progress.processed);
}

INSTANTIATE_TEST_SUITE_P(Backups, DroppedConnection,
                         ::testing::Values(Backup{ExportFormat::Eml, kFewMessages}, Backup{ExportFormat::Mbox, kFewMessages},
                                           Backup{ExportFormat::Eml, kManyMessages},
                                           Backup{ExportFormat::Mbox, kManyMessages}),
                         [](const auto& info) {
                           return std::string(info.param.format == ExportFormat::Mbox ? "Mbox" : "Eml") +
                                  (info.param.messages == kManyMessages ? "Pipelined" : "");
                         });

}  // namespace
}  // namespace korvanta::backup
