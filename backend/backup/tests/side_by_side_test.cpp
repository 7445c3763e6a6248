// Folders saved side by side, each on a connection of its own: per folder the commands it gets
// when the folders go one after the other on one connection, the same backup, the source
// unchanged; and a server that allows one connection only still gets the whole run on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "backup/manifest.hpp"
#include "backup_fixture.hpp"
#include "testkit/delay_relay.hpp"
#include "testkit/fake_imap_server.hpp"
#include "testkit/mailbox_digest.hpp"
#include "testkit/sequence_set.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta::backup {
namespace {

using testkit::FakeImapServer;
using testkit::FakeReply;
using testkit::ImapCommand;
using testkit::tagged;

const std::vector<std::string> kFolders = {"INBOX", "Work", "Old", "Lists", "Trips"};

// What a run sent per folder (from its EXAMINE on, over all connections; sorted, as the
// folders' commands interleave), and the connections each folder's contents came over.
struct FolderCommands {
  std::map<std::string, std::vector<std::string>> commands;
  std::map<std::string, std::set<std::size_t>> fetched_on;
};

FolderCommands by_folder(const std::vector<std::vector<std::string>>& connections) {
  FolderCommands out;
  for (std::size_t c = 0; c < connections.size(); ++c) {
    std::string folder;
    for (const std::string& command : connections[c]) {
      if (command.starts_with("EXAMINE ")) folder = command.substr(8);
      if (folder.empty() || command == "LOGOUT" || command.starts_with("LIST")) continue;
      out.commands[folder].push_back(command);
      if (command.find("BODY.PEEK[]") != std::string::npos) out.fetched_on[folder].insert(c);
    }
  }
  for (auto& [folder, commands] : out.commands) std::sort(commands.begin(), commands.end());
  return out;
}

// One Dovecot account with the same folders and messages as every other made here.
struct SeededServer {
  SeededServer() {
    for (std::size_t f = 0; f < kFolders.size(); ++f) {
      if (kFolders[f] != "INBOX") server.create_folder("alice", kFolders[f]);
      std::vector<std::string> raws;
      for (std::size_t i = 0; i < 120 + 10 * f; ++i)
        raws.push_back(test_message(kFolders[f] + std::to_string(i), 200 + 40 * i));
      server.add_messages("alice", kFolders[f], raws);
      served.insert(raws.begin(), raws.end());
    }
  }

  BackupJob job(std::uint32_t connections) const {
    BackupJob j = scripted_job(server.plain_port(), destination.path(), ExportFormat::Eml);
    j.connections = connections;
    return j;
  }

  testkit::Dovecot server{testkit::DovecotOptions{{{"alice", "secret", ""}}}};
  testkit::TempDir destination;
  std::multiset<std::string> served;  // every message seeded
};

TEST(SideBySideDovecot, EachFolderGetsTheCommandsOfTheOneConnectionRunOnAConnectionOfItsOwn) {
  SeededServer one, several;
  auto source = testkit::message_digests(several.server, "alice");
  ASSERT_FALSE(run_backup(one.job(1)).failure);
  // The further connections sign in while the first one already fetches; on a busy machine the
  // first could save every folder before they are in, so its first message waits for them.
  RecordingJob link;
  std::size_t signed_in = several.server.commands_by_connection().size() + 3;
  bool waited = false;
  link.after_update = [&](const RecordedProgress& p) {
    if (waited || p.processed == 0) return;
    waited = true;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (several.server.commands_by_connection().size() < signed_in && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  };
  RunResult result = run_backup(several.job(3), &link);
  ASSERT_FALSE(result.failure) << *result.failure;
  FolderCommands alone = by_folder(one.server.commands_by_connection());
  FolderCommands side = by_folder(several.server.commands_by_connection());
  ASSERT_GE(alone.commands.size(), kFolders.size());  // the server's own special folders besides
  EXPECT_EQ(side.commands, alone.commands);
  std::set<std::size_t> fetching;
  for (const auto& [folder, connections] : side.fetched_on) {
    EXPECT_EQ(connections.size(), 1u) << folder;
    fetching.insert(connections.begin(), connections.end());
  }
  EXPECT_GT(fetching.size(), 1u);
  EXPECT_EQ(files_ending(first_backup_root(several.destination.path(), ExportFormat::Eml), ".eml"),
            files_ending(first_backup_root(one.destination.path(), ExportFormat::Eml), ".eml"));
  EXPECT_TRUE(testkit::mailbox_changing_commands(several.server.commands_received()).empty());
  EXPECT_EQ(testkit::message_digests(several.server, "alice"), source);

  // With nothing new to fetch, the next run signs in no further connection near the server, and
  // further ones for the folders' searches when the server is far.
  for (int far : {0, 1}) {
    std::optional<testkit::DelayRelay> relay;
    if (far) relay.emplace(several.server.plain_port(), std::chrono::milliseconds(15));
    BackupJob j = several.job(3);
    if (far) j.source.imap_port = relay->port();
    std::size_t sessions = several.server.commands_by_connection().size();
    RunResult again = run_backup(j);
    ASSERT_FALSE(again.failure) << *again.failure;
    std::size_t opened = several.server.commands_by_connection().size() - sessions;
    if (far)
      EXPECT_EQ(opened, 3u);
    else
      EXPECT_EQ(opened, 1u);
    EXPECT_EQ(again.progress.processed, several.served.size()) << far;
  }
}

TEST(SideBySideDovecot, AStopWhileSeveralFoldersAreFetchedEndsTheRunOnceWithAManifestOfWhatIsOnDisk) {
  SeededServer s;
  RecordingJob link;
  link.after_update = [&](const RecordedProgress& p) {
    if (p.processed >= 150) link.stop = true;
  };
  RunResult result = run_backup(s.job(3), &link);
  ASSERT_FALSE(result.failure) << *result.failure;
  const auto& lines = result.progress.log_lines;
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.starts_with("Job stopped by user."); }), 1);
  EXPECT_TRUE(lines.back().starts_with("Job stopped by user.")) << lines.back();
  std::filesystem::path root = first_backup_root(s.destination.path(), ExportFormat::Eml);
  auto files = files_ending(root, ".eml");
  ExportManifest manifest = read_export_manifest(root);
  std::size_t entries = 0;
  for (const FolderManifest& f : manifest.folders) entries += f.entries.size();
  EXPECT_EQ(entries, files.size());
  EXPECT_EQ(result.progress.processed, files.size());
  EXPECT_LT(files.size(), s.served.size());  // the stop came before the end
}

TEST(SideBySideDovecot, ConnectionsDroppedWhileSeveralFoldersAreFetchedResumeWithEveryMessageSavedOnce) {
  SeededServer s;
  RecordingJob link;
  bool kicked = false;
  link.after_update = [&](const RecordedProgress& p) {
    if (kicked || p.processed < 200) return;
    kicked = true;
    s.server.kick("alice");  // every connection of the run at once
  };
  RunResult result = run_backup(s.job(3), &link);
  ASSERT_FALSE(result.failure) << *result.failure;
  EXPECT_TRUE(kicked);
  const auto& lines = result.progress.log_lines;
  EXPECT_GE(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.starts_with("Reconnected to the server"); }),
            1);
  std::filesystem::path root = first_backup_root(s.destination.path(), ExportFormat::Eml);
  std::multiset<std::string> saved;
  for (auto& [path, bytes] : files_ending(root, ".eml")) saved.insert(bytes);
  EXPECT_EQ(saved, s.served);
  std::size_t entries = 0;
  for (const FolderManifest& f : read_export_manifest(root).folders) entries += f.entries.size();
  EXPECT_EQ(entries, s.served.size());
  EXPECT_EQ(result.progress.processed, s.served.size());
}

std::string scripted_message(const std::string& folder, std::uint32_t uid) {
  return test_message(folder + "-" + std::to_string(uid), 100 * uid);
}

// Every message the scripted server holds, and the contents of the EML files a run saved.
std::multiset<std::string> scripted_messages() {
  std::multiset<std::string> served;
  for (const char* f : {"INBOX", "Work", "Old"})
    for (std::uint32_t uid : {1u, 2u}) served.insert(scripted_message(f, uid));
  return served;
}

std::multiset<std::string> saved_contents(const std::filesystem::path& destination) {
  std::multiset<std::string> contents;
  for (auto& [path, bytes] : files_ending(first_backup_root(destination, ExportFormat::Eml), ".eml")) contents.insert(bytes);
  return contents;
}

// Three folders of two messages; every sign-in after the first is refused as `refusal` says, or,
// with no refusal, accepted `late_by` after it came.
class FurtherSignInServer {
 public:
  explicit FurtherSignInServer(std::string refusal, std::chrono::milliseconds late_by = {})
      : refusal_(std::move(refusal)), late_by_(late_by),
        server_(FakeImapServer::kGreeting, [this](const ImapCommand& c) { return answer(c); }) {}

  std::uint16_t port() const { return server_.port(); }
  // The connections the folders were opened on.
  std::set<int> folder_connections() const {
    std::lock_guard lock(mutex_);
    std::set<int> out;
    for (const auto& [connection, folder] : selected_) out.insert(connection);
    return out;
  }
  // The connections that ended with LOGOUT.
  std::set<int> logged_out() const {
    std::lock_guard lock(mutex_);
    return logged_out_;
  }
  int connections() const { return server_.connections(); }

 private:
  FakeReply answer(const ImapCommand& c) {
    std::string verb = c.verb();
    if (verb == "LOGIN" && c.connection > 0 && refusal_.empty()) std::this_thread::sleep_for(late_by_);
    if (verb == "LOGIN" && c.connection > 0 && !refusal_.empty())
      return refusal_.starts_with("*") ? FakeReply{refusal_, true} : FakeReply{tagged(c, refusal_)};
    if (verb == "LIST") {
      std::string lines;
      for (const char* f : {"INBOX", "Work", "Old"}) lines += std::string("* LIST () \"/\" ") + f + "\r\n";
      return ok(c, lines);
    }
    if (verb == "EXAMINE") {
      std::lock_guard lock(mutex_);
      std::string folder = c.text.substr(9, c.text.size() - 10);  // EXAMINE "name"
      selected_[c.connection] = folder;
      return ok(c, "* 2 EXISTS\r\n* OK [UIDVALIDITY 3] UIDs valid\r\n");
    }
    if (verb == "UID SEARCH") return ok(c, "* SEARCH 1 2\r\n");
    if (verb == "UID FETCH") return fetch(c);
    if (verb == "LOGOUT") {
      std::lock_guard lock(mutex_);
      logged_out_.insert(c.connection);
      return {"* BYE Logging out\r\n" + tagged(c, "OK Logout completed"), true};
    }
    return ok(c, "");
  }

  FakeReply fetch(const ImapCommand& c) {
    std::string folder;
    {
      std::lock_guard lock(mutex_);
      folder = selected_[c.connection];
    }
    std::string rest = c.text.substr(std::string("UID FETCH ").size());
    std::string set = rest.substr(0, rest.find(' '));
    std::string out;
    for (std::uint32_t uid : testkit::sequence_set_members(set)) {
      std::string m = scripted_message(folder, uid);
      out += "* " + std::to_string(uid) + " FETCH (UID " + std::to_string(uid) + " " +
             (rest.find("RFC822.SIZE") != std::string::npos
                  ? "RFC822.SIZE " + std::to_string(m.size())
                  : "BODY[] {" + std::to_string(m.size()) + "}\r\n" + m) +
             ")\r\n";
    }
    return ok(c, out);
  }

  static FakeReply ok(const ImapCommand& c, const std::string& untagged) { return {untagged + tagged(c, "OK done")}; }

  std::string refusal_;
  std::chrono::milliseconds late_by_;
  mutable std::mutex mutex_;
  std::map<int, std::string> selected_;
  std::set<int> logged_out_;
  FakeImapServer server_;
};

TEST(SideBySideFake, AServerThatAllowsOneConnectionGetsTheWholeRunOnItWithOneLogLine) {
  for (std::string refusal : {"NO [LIMIT] Too many connections", "* BYE Too many simultaneous connections\r\n"}) {
    FurtherSignInServer server(refusal);
    testkit::TempDir destination;
    BackupJob j = scripted_job(server.port(), destination.path(), ExportFormat::Eml);
    j.connections = 4;
    RunResult result = run_backup(j);
    ASSERT_FALSE(result.failure) << refusal << ": " << *result.failure;
    EXPECT_EQ(server.folder_connections(), std::set<int>{0}) << refusal;
    auto told = std::count_if(result.progress.log_lines.begin(), result.progress.log_lines.end(), [](auto& line) {
      return line.starts_with("The server did not accept another connection");
    });
    EXPECT_EQ(told, 1) << refusal;
    EXPECT_EQ(saved_contents(destination.path()), scripted_messages()) << refusal;
  }
}

// The connections still signing in when the first one has saved every folder serve none: the
// pass ends without them, each logs out once signed in, and the run saves everything once.
TEST(SideBySideFake, ConnectionsSignedInOnlyAfterTheLastFolderServeNoneAndLogOut) {
  FurtherSignInServer server("", std::chrono::milliseconds(1500));
  testkit::TempDir destination;
  BackupJob j = scripted_job(server.port(), destination.path(), ExportFormat::Eml);
  j.connections = 4;
  RunResult result = run_backup(j);
  ASSERT_FALSE(result.failure) << *result.failure;
  EXPECT_EQ(server.folder_connections(), std::set<int>{0});
  EXPECT_EQ(server.connections(), 3);
  EXPECT_EQ(server.logged_out(), (std::set<int>{0, 1, 2}));
  EXPECT_EQ(saved_contents(destination.path()), scripted_messages());
  EXPECT_EQ(result.progress.processed, 6u);
  for (const std::string& line : result.progress.log_lines)
    EXPECT_FALSE(line.starts_with("The server did not accept another connection")) << line;
}

}  // namespace
}  // namespace korvanta::backup
