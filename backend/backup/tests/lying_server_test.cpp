// Backups against a scripted server that lies or changes under the run: a single fetch answered
// with another message, a folder renumbered while the connection was down, a folder that cannot be
// searched, a folder asked for twice. Nothing is saved under a UID that is not its own, and a run
// that did not save everything says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>

#include "backup/manifest.hpp"
#include "backup_fixture.hpp"
#include "testkit/fake_imap_server.hpp"
#include "testkit/sequence_set.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta::backup {
namespace {

using testkit::FakeImapServer;
using testkit::FakeReply;
using testkit::ImapCommand;
using testkit::tagged;

constexpr std::size_t kMessages = 4;

// The first numbering of INBOX: UIDVALIDITY 7, UIDs 11..14; the second: UIDVALIDITY 8, UIDs 21..24.
struct Numbering {
  std::uint32_t validity;
  std::uint32_t first_uid;
};
constexpr Numbering kFirst{7, 11}, kSecond{8, 21};

struct Script {
  std::uint32_t lie_about = 0;        // a single fetch of this UID is answered with the next UID's message
  bool no_sizes = false;              // sizes are not answered: every message is fetched alone
  std::vector<int> drops = {};        // these content fetches (from 1, over the run) close the connection
  bool renumber_on_reconnect = false;  // connections after the first see the second numbering
  bool refused_folder = false;        // a folder "Archive" whose search and listing are answered NO
};

std::string message(std::size_t i) { return test_message("lie" + std::to_string(i), 300 + 50 * i); }

class LyingServer {
 public:
  explicit LyingServer(Script script)
      : script_(script), server_(FakeImapServer::kGreeting, [this](const ImapCommand& c) { return answer(c); }) {}

  std::uint16_t port() const { return server_.port(); }
  std::vector<std::string> commands() const { return server_.commands_received(); }

 private:
  Numbering numbering(const ImapCommand& c) const {
    return script_.renumber_on_reconnect && c.connection > 0 ? kSecond : kFirst;
  }

  FakeReply answer(const ImapCommand& c) {
    std::string verb = c.verb();
    Numbering n = numbering(c);
    if (verb == "LIST")
      return ok(c, std::string("* LIST (\\HasNoChildren) \"/\" INBOX\r\n") +
                       (script_.refused_folder ? "* LIST (\\HasNoChildren) \"/\" Archive\r\n" : ""));
    if (verb == "EXAMINE") {
      std::lock_guard lock(mutex_);
      archive_open_[c.connection] = c.text.find("Archive") != std::string::npos;
    }
    if (verb == "EXAMINE")
      return ok(c, "* " + std::to_string(kMessages) + " EXISTS\r\n* OK [UIDVALIDITY " + std::to_string(n.validity) +
                       "] UIDs valid\r\n");
    if (verb == "UID SEARCH") {
      if (script_.refused_folder && archive_open(c)) return {tagged(c, "NO Search not possible"), false};
      std::string found = "* SEARCH";
      for (std::size_t i = 0; i < kMessages; ++i) found += " " + std::to_string(n.first_uid + i);
      return ok(c, found + "\r\n");
    }
    if (verb == "UID FETCH" && script_.refused_folder && archive_open(c) && c.text.starts_with("UID FETCH 1:* "))
      return {tagged(c, "NO Listing not possible"), false};
    if (verb == "UID FETCH") return fetch(c, n);
    if (verb == "LOGOUT") return {"* BYE Logging out\r\n" + tagged(c, "OK Logout completed"), true};
    return ok(c, "");  // LOGIN
  }

  // Whether the connection's folder is Archive.
  bool archive_open(const ImapCommand& c) {
    std::lock_guard lock(mutex_);
    return archive_open_[c.connection];
  }

  static FakeReply ok(const ImapCommand& c, const std::string& untagged) {
    return {untagged + tagged(c, "OK done"), false};
  }

  FakeReply fetch(const ImapCommand& c, Numbering n) {
    std::string rest = c.text.substr(std::string("UID FETCH ").size());
    std::string set = rest.substr(0, rest.find(' '));
    std::string items = rest.substr(set.size() + 1);
    bool sizes = items.find("RFC822.SIZE") != std::string::npos;
    bool peek = items.find("BODY.PEEK[]") != std::string::npos;
    bool bodies = peek || (!sizes && items.find("RFC822") != std::string::npos);
    if (bodies && std::ranges::count(script_.drops, ++body_fetches_) != 0) return {"", true};
    std::vector<std::uint32_t> uids = testkit::sequence_set_members(set);
    std::string out;
    for (std::uint32_t uid : uids) {
      if (uid < n.first_uid || uid >= n.first_uid + kMessages) continue;
      std::uint32_t answered = bodies && uids.size() == 1 && uid == script_.lie_about ? uid + 1 : uid;
      std::size_t i = answered - n.first_uid;
      std::string literal = "{" + std::to_string(message(i).size()) + "}\r\n" + message(i);
      std::string item = sizes    ? "RFC822.SIZE " + std::to_string(message(i).size())
                         : bodies ? (peek ? "BODY[] " : "RFC822 ") + literal
                                  : "ENVELOPE (\"Tue, 1 Dec 2026 10:00:00 +0100\" \"Message\" ((\"Sender\" NIL "
                                    "\"sender\" \"example.org\")) NIL NIL NIL NIL NIL NIL \"<x@example.org>\")";
      if (sizes && script_.no_sizes) continue;
      out += "* " + std::to_string(i + 1) + " FETCH (UID " + std::to_string(answered) + " " + item + ")\r\n";
    }
    return ok(c, out);
  }

  Script script_;
  std::atomic<int> body_fetches_{0};
  std::mutex mutex_;
  std::map<int, bool> archive_open_;
  FakeImapServer server_;
};

// The saved message files by folder directory and UID.
using SavedFiles = std::map<std::string, std::map<std::uint32_t, std::string>>;

SavedFiles saved_files(const std::filesystem::path& root) {
  SavedFiles saved;
  for (auto& [rel, bytes] : files_ending(root, ".eml")) {
    std::filesystem::path p(rel);
    saved[p.parent_path().string()][static_cast<std::uint32_t>(std::stoul(p.stem().string()))] = bytes;
  }
  return saved;
}

// The messages of a numbering, by UID, from `from` to `to` (inclusive) but `left_out`.
std::map<std::uint32_t, std::string> served(Numbering n, std::uint32_t from, std::uint32_t to,
                                            std::uint32_t left_out = 0) {
  std::map<std::uint32_t, std::string> out;
  for (std::uint32_t uid = from; uid <= to; ++uid)
    if (uid != left_out) out[uid] = message(uid - n.first_uid);
  return out;
}

bool has_line_starting(const std::vector<std::string>& lines, const std::string& start) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
}

struct Case {
  const char* name;
  Script script;
  std::vector<std::string> include_folders;
  // INBOX's directory, then the directory of the renumbered copy (empty when none).
  std::map<std::uint32_t, std::string> in_inbox, in_copy;
  std::vector<std::string> errors;  // empty: the run ends with its success line
};

TEST(LyingServer, NothingIsSavedUnderAnotherUidAndWhatIsNotSavedIsNamed) {
  const Case cases[] = {
      {"a single fetch answered with the next UID",
       {.lie_about = 12, .no_sizes = true},
       {},
       served(kFirst, 11, 14, 12),
       {},
       {"Folder \"INBOX\": 1 of 4 messages were not saved.", "Folders not saved in full: \"INBOX\""}},
      {"renumbered while the connection was down",
       {.no_sizes = true, .drops = {3}, .renumber_on_reconnect = true},
       {},
       served(kFirst, 11, 12),
       served(kSecond, 21, 24),
       {}},
      {"a message whose fetch breaks the connection twice",
       {.no_sizes = true, .drops = {3, 4}},
       {},
       served(kFirst, 11, 14, 13),
       {},
       {"Folder \"INBOX\": 1 of 4 messages were not saved.", "Folders not saved in full: \"INBOX\""}},
      {"a folder that can be neither searched nor listed",
       {.refused_folder = true},
       {},
       served(kFirst, 11, 14),
       {},
       {"Folder \"Archive\" was not saved: it could not be searched.", "Folders not saved in full: \"Archive\""}},
      {"a folder asked for twice", {}, {"INBOX", "INBOX"}, served(kFirst, 11, 14), {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::TempDir destination;
    LyingServer server(c.script);
    BackupJob job = scripted_job(server.port(), destination.path(), ExportFormat::Eml);
    job.include_folders = c.include_folders;
    RunResult result = run_backup(job);
    std::filesystem::path root = first_backup_root(destination.path(), ExportFormat::Eml);

    SavedFiles saved = saved_files(root);
    EXPECT_EQ(saved["INBOX"], c.in_inbox);
    saved.erase("INBOX");
    if (c.in_copy.empty()) {
      EXPECT_TRUE(saved.empty()) << saved.begin()->first;
    } else {
      ASSERT_EQ(saved.size(), 1u);
      EXPECT_EQ(saved.begin()->second, c.in_copy);
    }
    ExportManifest manifest = read_export_manifest(root);
    std::size_t entries = 0;
    for (const FolderManifest& f : manifest.folders) entries += f.entries.size();
    EXPECT_EQ(entries, c.in_inbox.size() + c.in_copy.size());

    const RecordedProgress& p = result.progress;
    EXPECT_EQ(p.errors, c.errors);
    EXPECT_EQ(has_line_starting(p.log_lines, "Job completed successfully."), c.errors.empty());
    if (!c.errors.empty()) {
      EXPECT_EQ(p.log_lines.back(), "Job completed with errors.");
      EXPECT_EQ(p.total, kMessages);  // the count of the counting pass stays
    }
    for (const std::string& command : server.commands())
      EXPECT_FALSE(command.starts_with("UID FETCH") && command.ends_with(" RFC822")) << command;
    EXPECT_EQ(has_line_starting(p.log_lines, "Reconnected to the server after: "),
              !c.script.drops.empty());
  }
}

}  // namespace
}  // namespace korvanta::backup
