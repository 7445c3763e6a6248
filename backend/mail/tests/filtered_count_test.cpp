// The filtered count on a scripted server: reconnects after a lost structure step, the sizes of
// what it found, refusals.
#include "mail/filtered_count.hpp"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <tuple>

#include "testkit/fake_imap_server.hpp"
#include "testkit/mail_server.hpp"

namespace korvanta {
namespace {

using testkit::FakeImapServer;
using testkit::FakeReply;
using testkit::ImapCommand;
using testkit::tagged;

// Folders A, B and C of four messages each (odd UIDs carry an attachment; the header test sees
// one on UID 2). The structure step of A breaks on the first connection, that of B on the second.
class CountingServer {
 public:
  CountingServer() : server_(FakeImapServer::kGreeting, [this](const ImapCommand& c) { return answer(c); }) {}
  std::uint16_t port() const { return server_.port(); }
  int connections() const { return server_.connections(); }
  std::string refuse_examine_of;

 private:
  FakeReply answer(const ImapCommand& c) {
    std::string verb = c.verb();
    if (verb == "LIST")
      return {"* LIST (\\HasChildren \\Noselect) \"/\" Parent\r\n* LIST () \"/\" A\r\n* LIST () \"/\" B\r\n"
              "* LIST () \"/\" C\r\n" + tagged(c, "OK")};
    if (verb == "EXAMINE") {
      std::string folder = c.text.substr(9, c.text.size() - 10);
      if (folder == refuse_examine_of) return {tagged(c, "NO [NONEXISTENT] gone")};
      std::lock_guard lock(mutex_);
      selected_[c.connection] = folder;
      return {"* 4 EXISTS\r\n" + tagged(c, "OK")};
    }
    if (verb == "UID SEARCH") {
      bool header = c.text.find("multipart/mixed") != std::string::npos;
      return {std::string(header ? "* SEARCH 2\r\n" : "* SEARCH 1 2 3 4\r\n") + tagged(c, "OK")};
    }
    if (verb == "UID FETCH" && c.text.find("RFC822.SIZE") != std::string::npos) {
      std::string set = c.text.substr(10, c.text.find(" (") - 10);  // after "UID FETCH "
      std::string out;  // UID u is 100 * u bytes
      for (int u = 1; u <= 4; ++u)
        if (set.find(std::to_string(u)) != std::string::npos)
          out += "* " + std::to_string(u) + " FETCH (UID " + std::to_string(u) + " RFC822.SIZE " + std::to_string(100 * u) + ")\r\n";
      return {out + tagged(c, "OK")};
    }
    if (verb == "UID FETCH") {
      std::lock_guard lock(mutex_);
      const std::string& folder = selected_[c.connection];
      if ((c.connection == 0 && folder == "A") || (c.connection == 1 && folder == "B")) return {"* 1 FETCH (UID", true};
      std::string out;
      for (int u = 1; u <= 4; ++u)
        out += "* " + std::to_string(u) + " FETCH (UID " + std::to_string(u) + " BODYSTRUCTURE (\"application\" \"pdf\" " +
               (u % 2 ? "(\"name\" \"a.pdf\")" : "NIL") + " NIL NIL \"base64\" 10))\r\n";
      return {out + tagged(c, "OK")};
    }
    if (verb == "LOGOUT") return {tagged(c, "BAD not today")};
    return {tagged(c, "OK")};
  }

  std::mutex mutex_;
  std::map<int, std::string> selected_;
  FakeImapServer server_;
};

CountFilters with_attachments() {
  CountFilters f;
  f.attachment_filter = "with";
  f.exact_attachments = true;
  return f;
}

TEST(FilteredCountFake, LostStructureStepsAreCountedByHeadersOnANewConnection) {
  CountingServer server;
  auto counts = count_filtered_in_folders(mailtest::local_account(server.port()), with_attachments());
  using Counts = std::vector<std::tuple<std::string, std::uint32_t, std::uint64_t>>;
  Counts got;
  for (const FilteredFolder& f : counts) got.emplace_back(f.folder, f.messages, f.bytes);
  EXPECT_EQ(got, (Counts{{"A", 1, 200}, {"B", 1, 200}, {"C", 2, 400}}));  // the sizes of the UIDs found
  EXPECT_EQ(server.connections(), 3);
}

TEST(FilteredCountFake, RefusedFolderEndsTheCount) {
  CountingServer server;
  server.refuse_examine_of = "B";
  CountFilters f;
  f.min_size_kb = 0;
  try {
    count_filtered_in_folders(mailtest::local_account(server.port()), f);
    ADD_FAILURE();
  } catch (const MailError& e) {
    EXPECT_STREQ(e.what(), "Failed to examine folder 'B': No Response: [NONEXISTENT] gone");
  }
}

}  // namespace
}  // namespace korvanta
