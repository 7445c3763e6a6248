// A backup of a folder the server cannot search: it drops the connection on every UID SEARCH (a
// message whose header it cannot parse), as no real server here can be made to. The folder is
// listed by UID FETCH, filtered by the fetched dates where a filter is set, saved and checked;
// one it cannot list either counts its messages missing under its name.
#include <gtest/gtest.h>

#include <set>

#include "common/file_io.hpp"
#include "mail/folder_search.hpp"
#include "testkit/fake_imap_server.hpp"
#include "testkit/temp_dir.hpp"
#include "verification/backup_copy_check.hpp"
#include "verification_mailbox.hpp"

namespace korvanta {
namespace {

using testkit::FakeImapServer;
using testkit::FakeReply;
using testkit::ImapCommand;
using testkit::tagged;

// Runs real backup jobs against an in-process fake IMAP server on the loopback address and
// compares the saved .eml files and the check's result with the messages the server holds. The
// server's handler gets each command, picks the messages whose UIDs are in the requested set and
// builds one FETCH line for each, with the items asked for. The tests then read the saved files,
// the verification JSON and the commands the server received.
constexpr std::uint32_t kFirstUid = 11;
constexpr std::size_t kMessages = 6;

// The UIDs of a set such as "11:13,15" (no "*").
std::set<std::uint32_t> members(const std::string& set) {
  std::set<std::uint32_t> out;
  for (std::size_t at = 0; at < set.size();) {
    std::size_t end = std::min(set.find(',', at), set.size());
    std::string part = set.substr(at, end - at);
    std::size_t colon = part.find(':');
    std::uint32_t first = std::stoul(part.substr(0, colon));
    std::uint32_t last = colon == std::string::npos ? first : std::stoul(part.substr(colon + 1));
    for (std::uint32_t u = std::min(first, last); u <= std::max(first, last); ++u) out.insert(u);
    at = end + 1;
  }
  return out;
}

// INBOX of six messages, the first three of 2020, the others of 2025, on a server that drops
// the connection on every UID SEARCH and, with `listing_breaks`, on "UID FETCH 1:*" too.
class UnsearchableServer {
 public:
  // The handler keeps `this`, so the object must stay where it was built. The messages are filled
  // in after the server is constructed, before a caller can ask for the port.
  explicit UnsearchableServer(bool listing_breaks)
      : server_(FakeImapServer::kGreeting, [this, listing_breaks](const ImapCommand& c) { return answer(c, listing_breaks); }) {
    for (std::size_t i = 0; i < kMessages; ++i) messages_.push_back(verifytest::message("u" + std::to_string(i)));
  }
  std::uint16_t port() const { return server_.port(); }
  const std::vector<std::string>& messages() const { return messages_; }
  std::vector<std::string> commands() const { return server_.commands_received(); }

 private:
  FakeReply answer(const ImapCommand& c, bool listing_breaks) const {
    std::string verb = c.verb();
    if (verb == "UID SEARCH") return {"", true};
    if (verb == "LIST") return ok(c, "* LIST (\\HasNoChildren) \"/\" INBOX\r\n");
    // The EXISTS count is written out and must stay equal to kMessages.
    if (verb == "EXAMINE") return ok(c, "* 6 EXISTS\r\n* OK [UIDVALIDITY 7] UIDs valid\r\n");
    if (verb == "LOGOUT") return {"* BYE Logging out\r\n" + tagged(c, "OK Logout completed"), true};
    // Other commands get a bare tagged OK, so no credentials are checked.
    if (verb != "UID FETCH") return ok(c, "");
    // "UID FETCH " is 10 characters: "UID FETCH 11:13 (UID)" leaves "11:13 (UID)", and the set is
    // what precedes the space.
    std::string rest = c.text.substr(10);
    std::string set = rest.substr(0, rest.find(' '));
    if (set == "1:*" && listing_breaks) return {"", true};
    std::string out;
    for (std::size_t i = 0; i < kMessages; ++i) {
      std::uint32_t uid = kFirstUid + i;
      // "1:*" must be tested first, since std::stoul in members() throws on "*".
      if (set != "1:*" && !members(set).contains(uid)) continue;
      // Sequence numbers run from 1 and UIDs from 11, so a client that confuses them asks for
      // messages that do not exist.
      out += "* " + std::to_string(i + 1) + " FETCH (UID " + std::to_string(uid) + " " + items(rest, i) + ")\r\n";
    }
    return ok(c, out);
  }

  std::string items(const std::string& asked, std::size_t i) const {
    const std::string& m = messages_[i];
    std::string out;
    if (asked.find("INTERNALDATE") != std::string::npos)
      out += std::string("INTERNALDATE \"") + (i < 3 ? " 1-Jan-2020" : "01-Jan-2025") + " 10:00:00 +0100\" ";
    if (asked.find("RFC822.SIZE") != std::string::npos) out += "RFC822.SIZE " + std::to_string(m.size()) + " ";
    // The literal's length must be the exact byte count, because the client reads that many bytes
    // as the body.
    if (asked.find("BODY.PEEK[]") != std::string::npos) out += "BODY[] {" + std::to_string(m.size()) + "}\r\n" + m + " ";
    if (asked.find("ENVELOPE") != std::string::npos)
      out += "ENVELOPE (\"Tue, 1 Dec 2026 10:00:00 +0100\" \"u" + std::to_string(i) + "\" NIL NIL NIL NIL NIL NIL NIL NIL) ";
    if (!out.empty()) out.pop_back();
    return out;
  }

  static FakeReply ok(const ImapCommand& c, const std::string& untagged) { return {untagged + tagged(c, "OK done")}; }

  // Declared before server_ so that it is destroyed after it: the handler reads these messages.
  std::vector<std::string> messages_;
  FakeImapServer server_;
};

backup::BackupJob job_for(std::uint16_t port, const std::filesystem::path& destination) {
  backup::BackupJob job;
  job.source.email = "alice@example.org";
  job.source.imap_host = "127.0.0.1";
  job.source.imap_port = port;
  job.source.encryption = Encryption::None;
  job.source.username = "alice";
  job.source.password = "secret";
  job.destination = {destination.string(), ExportFormat::Eml, std::nullopt};
  job.locale = "en";
  return job;
}

// Compares contents, not file names; a multiset also shows a message saved twice.
std::multiset<std::string> saved_files(const std::filesystem::path& destination) {
  std::multiset<std::string> saved;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(destination))
    if (entry.path().extension() == ".eml") saved.insert(*read_file(entry.path()));
  return saved;
}

TEST(UnsearchableFolder, IsListedByUidAndFilteredByTheFetchedDates) {
  for (bool filtered : {false, true}) {
    SCOPED_TRACE(filtered ? "filtered" : "all");
    testkit::TempDir destination;
    UnsearchableServer server(false);
    backup::BackupJob job = job_for(server.port(), destination.path());
    if (filtered)
      job.plan = build_count_plan(std::string("2024-06-01"), std::nullopt, "all", std::nullopt, std::nullopt,
                                  SearchDialect::Standard);
    verifytest::RecordingLink link;
    BackupCopyCheck check;
    backup::run_local_export_thread(job, link, &check);
    ASSERT_TRUE(link.errors.empty()) << link.errors.front();
    // The start date 2024-06-01 leaves out the three messages of 2020, so three of the six are
    // expected.
    std::multiset<std::string> expected(server.messages().begin() + (filtered ? 3 : 0), server.messages().end());
    EXPECT_EQ(saved_files(destination.path()), expected);
    ASSERT_TRUE(link.verification);
    EXPECT_EQ((*link.verification)["status"], "complete") << link.verification->dump(1);
    EXPECT_EQ((*link.verification)["expected"], expected.size());
    auto commands = server.commands();
    // Dates and sizes are requested only when a filter needs them.
    EXPECT_NE(std::find(commands.begin(), commands.end(),
                        filtered ? "UID FETCH 1:* (UID INTERNALDATE RFC822.SIZE)" : "UID FETCH 1:* (UID)"),
              commands.end());
  }
}

TEST(UnsearchableFolder, OneThatCannotBeListedEitherCountsItsMessagesMissing) {
  testkit::TempDir destination;
  UnsearchableServer server(true);
  verifytest::RecordingLink link;
  BackupCopyCheck check;
  backup::run_local_export_thread(job_for(server.port(), destination.path()), link, &check);
  ASSERT_TRUE(link.verification);
  const Json& result = *link.verification;
  EXPECT_EQ(result["status"], "incomplete") << result.dump(1);
  // With search and listing both dropped, the six comes from the EXISTS line of the EXAMINE reply.
  EXPECT_EQ(result["missing"], kMessages);
  ASSERT_EQ(result["folders"].size(), 1u);
  EXPECT_EQ(result["folders"][0]["name"], "INBOX");
  EXPECT_EQ(result["folders"][0]["missing"], kMessages);
  EXPECT_EQ(result["folders"][0]["unchecked"], "list_failed");
}

}  // namespace
}  // namespace korvanta
