#include <gtest/gtest.h>
#include <fmt/format.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <thread>

#include "backup/eml_files.hpp"
#include "backup/fetch_layer.hpp"
#include "backup/folder_map.hpp"
#include "backup/message_files.hpp"
#include "backup/folder_state.hpp"
#include "backup/manifest.hpp"
#include "backup/mbox_group_mark.hpp"
#include "backup_fixture.hpp"
#include "common/file_io.hpp"
#include "common/file_times.hpp"
#include "common/modified_utf7.hpp"
#include "common/sha256.hpp"
#include "testkit/run_process.hpp"

namespace korvanta::backup {
namespace {

struct Seeded {
  std::string folder;  // UTF-8, as the test server takes it
  std::string id;
  std::string raw;
};

class BackupRunTest : public BackupFixture {
 protected:
  void seed(const std::string& folder, const std::vector<std::string>& ids, std::size_t size = 300,
            const std::string& extra = "") {
    std::vector<std::string> raws;
    for (const std::string& id : ids) {
      raws.push_back(test_message(id, size, extra));
      seeded.push_back({folder, id, raws.back()});
    }
    server.add_messages("alice", folder, raws);
  }

  // Every seeded message lies in "<uid>.eml" of its folder's directory with the server's bytes.
  void expect_every_message_saved(const std::filesystem::path& root) {
    FolderDirs dirs = load_folder_map(root, {}, UnreadableMap::Left).dirs;
    std::map<std::string, std::map<std::string, std::uint32_t>> uids;  // per folder
    for (const Seeded& s : seeded) {
      if (!uids.contains(s.folder)) uids[s.folder] = server.uids_by_message_id("alice", s.folder);
      std::uint32_t uid = uids[s.folder]["<" + s.id + "@example.org>"];
      std::string imap_name = s.folder == "INBOX" ? s.folder : encode_modified_utf7(s.folder);
      auto saved = read_file(folder_path(root, dirs, imap_name) / eml_file_name(uid));
      ASSERT_TRUE(saved) << s.folder << " " << s.id;
      EXPECT_EQ(*saved, s.raw) << s.folder << " " << s.id;
    }
  }

  // The manifest names every .eml file on disk once, with its SHA-256, and nothing else.
  void expect_manifest_matches_files(const std::filesystem::path& root) {
    ExportManifest m = read_export_manifest(root);
    FolderDirs dirs = load_folder_map(root, {}, UnreadableMap::Left).dirs;
    std::size_t entries = 0;
    for (const FolderManifest& f : m.folders)
      for (const ManifestEntry& e : f.entries) {
        ++entries;
        auto bytes = read_file(folder_path(root, dirs, f.name) / eml_file_name(e.uid));
        ASSERT_TRUE(bytes) << f.name << " " << e.uid;
        EXPECT_EQ(sha256_hex(*bytes), e.sha256.hex());
        EXPECT_EQ(bytes->size(), e.size_bytes);
      }
    EXPECT_EQ(entries, files_ending(root, ".eml").size());
    EXPECT_EQ(m.total_messages, entries);
  }

  std::vector<Seeded> seeded;
};

TEST_F(BackupRunTest, EmlBackupSavesEveryMessageAsTheServerHasItAndChangesNothing) {
  for (const char* f : {"Entw\u00fcrfe", "CON", "Work", "work", "What?", "What_", "Rechnungen/2024"})
    server.create_folder("alice", f);
  seed("INBOX", {"i1", "i2"});
  seed("Entw\u00fcrfe", {"e1"});
  seed("CON", {"c1"});
  seed("Work", {"w1"});
  seed("work", {"w2"});
  seed("What?", {"q1"});
  seed("What_", {"q2"});
  seed("Rechnungen/2024", {"r1"});
  std::string headers_only = "Subject: no body\r\nMessage-ID: <h1@example.org>\r\n\r\n";
  server.add_messages("alice", "INBOX", {headers_only, ""});
  seeded.push_back({"INBOX", "h1", headers_only});
  std::map<std::string, std::string> flags_before;
  for (const char* f : {"INBOX", "Work", "Entw\u00fcrfe"}) flags_before[f] = uids_and_flags(f);

  RunResult result = run(job());
  ASSERT_FALSE(result.failure) << *result.failure;
  std::filesystem::path root = backup_root();
  EXPECT_EQ(result.progress.log_lines.back(),
            "Job completed successfully. 10 messages saved to " + root.string() + " in this run (" +
                std::string(result.progress.transferred < 52429 ? "0.0" : "?") + " MB); the copy holds 10.");
  expect_every_message_saved(root);
  expect_manifest_matches_files(root);

  FolderDirs dirs = load_folder_map(root, {}, UnreadableMap::Left).dirs;
  EXPECT_EQ(dir_text(dirs.dirs.at("CON")), "CON_");
  EXPECT_EQ(dir_text(dirs.dirs.at("Entw&APw-rfe")), "Entw\u00fcrfe");
  EXPECT_EQ(dir_text(dirs.dirs.at("What?")), "What_");
  EXPECT_EQ(dir_text(dirs.dirs.at("What_")), "What_ ~" + short_name_hash("What_"));
  EXPECT_EQ(dir_text(dirs.dirs.at("work")), "work ~" + short_name_hash("work"));
  EXPECT_EQ(dir_text(dirs.dirs.at("Rechnungen/2024")), "Rechnungen/2024");
  EXPECT_TRUE(std::filesystem::exists(root / ".backup_info"));
  EXPECT_TRUE(std::filesystem::exists(root / "INBOX" / ".uidvalidity"));
  EXPECT_EQ(std::count_if(result.progress.warnings.begin(), result.progress.warnings.end(),
                          [](const std::string& w) { return w.find("was empty on the server") != std::string::npos; }),
            1);

  for (const auto& [folder, before] : flags_before) EXPECT_EQ(uids_and_flags(folder), before) << folder;
  EXPECT_TRUE(testkit::mailbox_changing_commands(server.commands_received()).empty());
}

TEST_F(BackupRunTest, LaterRunsFetchOnlyWhatIsNew) {
  std::vector<std::string> ids;
  for (int i = 0; i < 300; ++i) ids.push_back("m" + std::to_string(i));
  seed("INBOX", ids);
  ASSERT_FALSE(run(job()).failure);
  std::filesystem::path root = backup_root();
  EXPECT_EQ(uids_fetched(), 300u);
  std::map<std::string, std::pair<ino_t, std::chrono::nanoseconds>> stamps;
  for (const auto& [rel, content] : files_ending(root, ".eml")) {
    struct stat st {};
    ::stat((root / rel).c_str(), &st);
    stamps[rel] = {st.st_ino, nanoseconds_of(st.st_mtim)};
  }
  std::string first_manifest_entries = read_file(root / kManifestFile)->substr(300);

  std::size_t fetches_before = body_fetches().size();
  auto connections_before = server.mark_commands();
  RunResult again = run(job());
  ASSERT_FALSE(again.failure);
  EXPECT_EQ(body_fetches().size(), fetches_before);
  // With nothing to fetch, the pass takes the count's search: each folder is examined once in a
  // session. The run's other sessions (the check's, a lane opened and left unused) may come later.
  std::vector<std::vector<std::string>> sessions = server.connections_since(connections_before);
  std::size_t examining = 0;
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    auto examined = std::count(sessions[i].begin(), sessions[i].end(), "EXAMINE \"INBOX\"");
    EXPECT_LE(examined, 1) << "session " << i;
    examining += examined > 0;
  }
  EXPECT_GE(examining, 1u);
  for (const auto& [rel, stamp] : stamps) {
    struct stat st {};
    ::stat((root / rel).c_str(), &st);
    EXPECT_EQ(stamp, std::make_pair(st.st_ino, nanoseconds_of(st.st_mtim))) << rel;
  }
  expect_manifest_matches_files(root);
  EXPECT_EQ(again.progress.processed, 300u);
  EXPECT_EQ(again.progress.transferred, 0u);
  // While the saved files are read, the count of those read moves on up to all of them.
  const std::vector<std::uint64_t>& read = again.progress.files_read;
  EXPECT_GT(read.size(), 2u);
  EXPECT_TRUE(std::is_sorted(read.begin(), read.end()) && std::adjacent_find(read.begin(), read.end()) == read.end());
  EXPECT_EQ(read.empty() ? 0 : read.back(), 300u);
  EXPECT_EQ(again.progress.log_lines.back(),
            "Job completed successfully. 0 messages saved to " + root.string() + " in this run (0.0 MB); the copy holds 300.");
  std::vector<std::string> told, expected;
  for (const std::string& line : again.progress.debug_lines)
    if (line.ends_with("already exists, skipped")) told.push_back(line);
  for (int i = 1; i <= 300; ++i)
    expected.push_back("  INBOX: msg " + std::to_string(i) + "/300 UID " + std::to_string(i) +
                       " \u2014 already exists, skipped");
  EXPECT_EQ(told, expected);

  std::size_t uids_before = uids_fetched();
  seed("INBOX", {"n1", "n2", "n3", "n4", "n5"});
  ASSERT_FALSE(run(job()).failure);
  EXPECT_EQ(uids_fetched() - uids_before, 5u);
  expect_every_message_saved(root);
  expect_manifest_matches_files(root);
}

// A saved file changed since it was saved is kept aside and its message fetched again; the
// manifest records the checksum of the file fetched again. The change keeps the file's size and
// time, as bit rot below the file system does: only its bytes tell.
TEST_F(BackupRunTest, ChangedFileIsKeptAsideAndItsMessageFetchedAgain) {
  seed("INBOX", {"a", "b"});
  ASSERT_FALSE(run(job()).failure);
  std::filesystem::path root = backup_root();
  ExportManifest first = read_export_manifest(root);
  auto [rel, content] = *files_ending(root, ".eml").begin();
  std::string changed = content;
  changed[changed.size() / 2] ^= 0x01;
  struct stat before {};
  ASSERT_EQ(::stat((root / rel).c_str(), &before), 0);
  ASSERT_FALSE(write_file(root / rel, changed));
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, (root / rel).c_str(), times, 0), 0);
  std::size_t uids_before = uids_fetched();
  RunResult again = run(job());
  ASSERT_FALSE(again.failure);
  EXPECT_EQ(uids_fetched() - uids_before, 1u);
  EXPECT_EQ(*read_file(root / rel), content);
  EXPECT_EQ(*read_file(root / (rel + ".bad")), changed);
  ExportManifest second = read_export_manifest(root);
  auto checksums = [](const ExportManifest& m) {
    std::vector<std::string> out;
    for (const ManifestEntry& e : m.folders[0].entries) out.push_back(e.sha256.hex());
    std::sort(out.begin(), out.end());  // the message fetched again is entered once it is saved
    return out;
  };
  EXPECT_EQ(checksums(second), checksums(first));
  ASSERT_EQ(again.progress.warnings.size(), 1u);
  EXPECT_NE(again.progress.warnings[0].find("was fetched again from the server"), std::string::npos)
      << again.progress.warnings[0];
}

TEST_F(BackupRunTest, MboxBackupKeepsOneFilePerFolderAndAppendsOnlyNewMessages) {
  server.create_folder("alice", "Work");
  seed("INBOX", {"x1", "x2"}, 300, ">From quoted\r\nFrom unquoted\r\n");
  seed("Work", {"y1"});
  ASSERT_FALSE(run(job(ExportFormat::Mbox)).failure);
  std::filesystem::path root = backup_root(ExportFormat::Mbox);
  auto mboxes = files_ending(root, ".mbox");
  ASSERT_EQ(mboxes.size(), 2u);
  std::string inbox = mboxes.at("INBOX.mbox");
  ExportManifest first = read_export_manifest(root);

  std::string script =
      "import mailbox,sys\nbox = mailbox.mbox(sys.argv[1])\n"
      "for k in box.keys(): sys.stdout.buffer.write(box.get_bytes(k) + b'#')\n";
  auto py = testkit::run_process({"python3", "-c", script, (root / "INBOX.mbox").string()});
  ASSERT_EQ(py.exit_code, 0) << py.err;
  std::string expected;
  for (const Seeded& s : seeded)
    if (s.folder == "INBOX") {
      std::string quoted = s.raw;
      // Both lines get one ">" more, which this reader keeps.
      for (const char* line : {"\r\n>From quoted", "\r\nFrom unquoted"}) quoted.replace(quoted.find(line), 2, "\r\n>");
      expected += quoted + "#";
    }
  EXPECT_EQ(py.out, expected);

  ASSERT_FALSE(run(job(ExportFormat::Mbox)).failure);
  EXPECT_EQ(*read_file(root / "INBOX.mbox"), inbox);
  ExportManifest second = read_export_manifest(root);
  EXPECT_EQ(second.manifest_hash, first.manifest_hash);  // the recorded checksums are kept

  seed("INBOX", {"x3"});
  ASSERT_FALSE(run(job(ExportFormat::Mbox)).failure);
  EXPECT_TRUE(read_file(root / "INBOX.mbox")->starts_with(inbox));
  EXPECT_EQ(read_export_manifest(root).total_messages, 4u);
}

// The pieces of the text that each end with `end`.
std::vector<std::string> ended_by(const std::string& text, char end) {
  std::vector<std::string> pieces;
  for (std::size_t from = 0, at; (at = text.find(end, from)) != std::string::npos; from = at + 1)
    pieces.push_back(text.substr(from, at - from));
  return pieces;
}

// Whether the run, stopped, is in a group of INBOX's records after an earlier group was listed:
// records written behind the group mark while the UID list still ends where the mark says.
bool in_a_group_after_a_listed_one(const std::filesystem::path& root) {
  auto mark = parse_group_mark(read_file(root / "INBOX" / kMboxGroupFile).value_or(""));
  std::error_code ec;
  std::uint64_t listed = std::filesystem::file_size(root / "INBOX" / kDownloadedUidsFile, ec);
  std::uint64_t written = ec ? 0 : std::filesystem::file_size(root / "INBOX.mbox", ec);
  return mark && !ec && mark->list_end > 0 && listed == mark->list_end && written > mark->mbox_end;
}

// A run killed while it wrote a group of messages: the next run cuts off what the killed one wrote
// but did not list, keeps what it listed and saves every message once.
TEST_F(BackupRunTest, AnMboxRunKilledInAGroupIsCompletedByTheNextWithEveryMessageOnce) {
  std::vector<std::string> ids;
  for (int i = 0; i < 1500; ++i) ids.push_back("k" + std::to_string(i));
  seed("INBOX", ids);
  std::filesystem::path root = backup_root(ExportFormat::Mbox);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    run(job(ExportFormat::Mbox));
    ::_exit(0);
  }
  // The run is stopped to be looked at, and killed once it is caught in a group.
  bool killed = false;
  int status = 0;
  while (!killed) {
    ::kill(child, SIGSTOP);
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    if (!WIFSTOPPED(status)) break;
    killed = in_a_group_after_a_listed_one(root);
    ::kill(child, killed ? SIGKILL : SIGCONT);
    if (!killed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (killed) ::waitpid(child, &status, 0);
  ASSERT_TRUE(killed) << "the run ended before it was caught in a group";

  ASSERT_FALSE(run(job(ExportFormat::Mbox)).failure);
  std::string script =
      "import mailbox,sys\nbox = mailbox.mbox(sys.argv[1])\n"
      "for k in box.keys(): sys.stdout.buffer.write(box.get_bytes(k) + b'#')\n";
  auto py = testkit::run_process({"python3", "-c", script, (root / "INBOX.mbox").string()});
  ASSERT_EQ(py.exit_code, 0) << py.err;
  std::vector<std::string> messages = ended_by(py.out, '#');
  std::multiset<std::string> read(messages.begin(), messages.end()), expected;
  for (const Seeded& s : seeded) expected.insert(s.raw);
  EXPECT_TRUE(read == expected) << read.size() << " messages read";
  std::vector<std::string> listed = ended_by(*read_file(root / "INBOX" / kDownloadedUidsFile), '\n');
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), ids.size());
  EXPECT_EQ(listed.size(), ids.size());
  EXPECT_EQ(read_export_manifest(root).total_messages, ids.size());
  EXPECT_FALSE(entry_exists(root / "INBOX" / kMboxGroupFile));
}

TEST_F(BackupRunTest, RenumberedFolderIsSavedAgainBesideTheOldCopy) {
  seed("INBOX", {"a", "b", "c"});
  server.create_folder("alice", "Work");
  seed("Work", {"w1", "w2", "w3"});  // the same UIDs
  ASSERT_FALSE(run(job()).failure);
  std::filesystem::path root = backup_root();
  auto old_files = files_ending(root / "INBOX", ".eml");
  auto old_work = files_ending(root / "Work", ".eml");
  server.set_uid_validity("alice", "INBOX", 4242);
  server.set_uid_validity("alice", "Work", 4343);

  RunResult renumbered = run(job());
  ASSERT_FALSE(renumbered.failure) << *renumbered.failure;
  std::string copy = "INBOX (" + new_from_date_text("en", std::chrono::system_clock::now()) + ")";
  auto line = std::find_if(renumbered.progress.log_lines.begin(), renumbered.progress.log_lines.end(),
                           [](const std::string& l) { return l.starts_with("Folder \"INBOX\" was renumbered by the provider"); });
  ASSERT_NE(line, renumbered.progress.log_lines.end());
  EXPECT_NE(line->find("-> 4242); its messages are saved to \"" + copy + "\""), std::string::npos) << *line;
  EXPECT_EQ(files_ending(root / "INBOX", ".eml").size(), 3u);
  // The count found every UID held, yet each copy is fetched from its own folder.
  EXPECT_EQ(files_ending(root / copy, ".eml"), old_files);
  EXPECT_EQ(files_ending(root / ("Work (" + new_from_date_text("en", std::chrono::system_clock::now()) + ")"), ".eml"),
            old_work);
  for (const auto& [rel, content] : old_files) EXPECT_EQ(*read_file(root / "INBOX" / rel), content);
  EXPECT_EQ(*read_file(root / copy / ".uidvalidity"), "4242\n");

  RunResult later = run(job());
  ASSERT_FALSE(later.failure);
  EXPECT_EQ(std::count_if(later.progress.log_lines.begin(), later.progress.log_lines.end(),
                          [](const std::string& l) { return l.find("was renumbered") != std::string::npos; }),
            0);
  EXPECT_EQ(files_ending(root / copy, ".eml").size(), 3u);
  ExportManifest manifest = read_export_manifest(root);
  EXPECT_TRUE(std::any_of(manifest.folders.begin(), manifest.folders.end(),
                          [&](const FolderManifest& f) { return f.name == copy; }));
}

TEST_F(BackupRunTest, BrokenConnectionIsResumedWithNothingMissingOrTwice) {
  // The drop after the first bundle breaks a request on its way or sent after it: the bundle it
  // breaks comes one message at a time, the rest is asked for again; the drop after the first
  // bundle on the new connection does the same. There are more bundles than are sent ahead at
  // once, so each drop has requests after it. The drops do not depend on when the fetched
  // messages are made durable.
  constexpr std::size_t kMessages = 4000;
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < kMessages; ++i) ids.push_back("k" + std::to_string(i));
  seed("INBOX", ids, 1000);
  RecordingJob link;
  int kicks = 0;
  std::optional<std::size_t> since = 0;  // the bundles taken when the connection was last new
  std::size_t bundles = 0, reconnects = 0, debug_seen = 0, log_seen = 0;
  link.after_update = [&](const RecordedProgress& p) {
    for (; debug_seen < p.debug_lines.size(); ++debug_seen)
      bundles += p.debug_lines[debug_seen].find("messages fetched in one request") != std::string::npos;
    for (; log_seen < p.log_lines.size(); ++log_seen)
      reconnects += p.log_lines[log_seen].starts_with("Reconnected to the server after");
    std::size_t done = static_cast<std::size_t>(kicks);
    if (done == 2 || reconnects < done) return;
    if (!since) since = bundles;
    if (bundles == *since) return;
    ++kicks;
    since.reset();
    server.kick("alice");
  };
  RunResult result = run(job(), &link);
  ASSERT_FALSE(result.failure) << *result.failure;
  EXPECT_EQ(kicks, 2);
  EXPECT_EQ(std::count_if(result.progress.log_lines.begin(), result.progress.log_lines.end(),
                          [](const std::string& l) { return l.starts_with("Reconnected to the server after"); }),
            2);
  std::filesystem::path root = backup_root();
  EXPECT_EQ(files_ending(root, ".eml").size(), kMessages);
  expect_every_message_saved(root);
  expect_manifest_matches_files(root);
  EXPECT_EQ(result.progress.processed, kMessages);
}

// A server that goes away for good in the middle of a run ends it with the lost server's code, the
// messages saved so far and the folders done and not done by their names on the server; the next
// run, once the server is back, fetches only what is missing.
TEST_F(BackupRunTest, AServerThatGoesAwayEndsTheRunInterruptedAndTheNextRunFetchesTheRest) {
  // Large messages taken in at a limited pace: most of them still wait on the server when it goes.
  // While the first bundle is saved, the requests ahead ask for no more than their bound beyond
  // it; a bundle past those is asked for only after the server has gone, however much of what was
  // asked the connection's buffers already hold.
  constexpr std::size_t kSize = 300'000;
  const std::size_t count = (kBundleBytes + kAheadBytes) / kSize + kBundleMessages;
  std::vector<std::string> work;
  for (std::size_t i = 0; i < count; ++i) work.push_back("w" + std::to_string(i));
  seed("INBOX", {"i1", "i2"});
  seed("R\u00e9unions", work, kSize);
  BackupJob limited = job();
  limited.limits.messages_per_second = 20;
  RecordingJob link;
  bool paused = false;
  link.after_update = [&](const RecordedProgress& p) {
    if (paused || p.processed < 20) return;
    paused = true;
    server.pause();
  };
  RunResult result = run(limited, &link);
  server.resume();
  ASSERT_TRUE(result.failure);
  EXPECT_TRUE(result.failure->starts_with("CONNECTION_LOST:")) << *result.failure;
  ASSERT_TRUE(result.progress.interruption);
  const Json& lost = *result.progress.interruption;
  std::filesystem::path root = backup_root();
  std::size_t saved = files_ending(root, ".eml").size();
  EXPECT_EQ(lost["savedMessages"], saved);
  EXPECT_LT(saved, count + 2);
  EXPECT_NE(std::find(lost["foldersDone"].begin(), lost["foldersDone"].end(), "INBOX"), lost["foldersDone"].end());
  EXPECT_EQ(lost["foldersNotReached"], Json::array({"R&AOk-unions"}));  // its name on the server

  std::size_t fetched_before = uids_fetched();
  RunResult again = run(job());
  ASSERT_FALSE(again.failure) << *again.failure;
  EXPECT_FALSE(again.progress.interruption);
  EXPECT_EQ(again.progress.processed, count + 2);
  EXPECT_EQ(uids_fetched() - fetched_before, count + 2 - saved);  // only what was missing
  expect_every_message_saved(root);
  expect_manifest_matches_files(root);
}

TEST_F(BackupRunTest, StopRequestEndsTheRunWithAManifestOfWhatIsOnDisk) {
  server.create_folder("alice", "Work");
  std::vector<std::string> ids;
  for (int i = 0; i < 40; ++i) ids.push_back("s" + std::to_string(i));
  seed("INBOX", ids);
  seed("Work", {"w1", "w2"});
  RecordingJob first;
  // The stop comes as the second folder begins, while the first one's last messages may still be
  // on their way to the disk: they are kept, nothing of the second folder is saved.
  first.after_update = [&](const RecordedProgress& p) {
    if (p.current_folder == "Work") first.stop = true;
  };
  BackupJob one_at_a_time = job();
  one_at_a_time.include_folders = {"INBOX", "Work"};
  one_at_a_time.connections = 1;  // side by side, "Work" could begin before INBOX is saved
  RunResult stopped = run(one_at_a_time, &first);
  ASSERT_FALSE(stopped.failure);
  std::uint64_t saved = stopped.progress.processed;
  EXPECT_EQ(saved, 40u);
  EXPECT_TRUE(files_ending(backup_root() / "Work", ".eml").empty());
  EXPECT_EQ(stopped.progress.log_lines.back(),
            "Job stopped by user. " + std::to_string(saved) + " messages saved so far (0.0 MB).");
  EXPECT_TRUE(stopped.progress.finished);
  expect_manifest_matches_files(backup_root());
  EXPECT_EQ(read_export_manifest(backup_root()).total_messages, saved);

  ASSERT_FALSE(run(job()).failure);
  seed("INBOX", {"late1", "late2", "late3"});
  std::uint32_t first_late = server.uids("alice", "INBOX")[40];
  RecordingJob second;
  second.after_update = [&](const RecordedProgress& p) {
    if (!p.debug_lines.empty() && p.debug_lines.back().find("UID " + std::to_string(first_late) + " (") !=
                                      std::string::npos)
      second.stop = true;
  };
  BackupJob inbox_first = job();
  inbox_first.include_folders = {"INBOX", "Work"};
  inbox_first.connections = 1;
  ASSERT_FALSE(run(inbox_first, &second).failure);
  // The stop came before "Work" was reached: its saved messages keep their entries.
  expect_manifest_matches_files(backup_root());
  EXPECT_EQ(read_export_manifest(backup_root()).total_messages, 45u);
  EXPECT_EQ(read_export_manifest(backup_root()).folders.back().name, "Work");

  // A stop while the run counts: the manifest written keeps every entry of the last one.
  RecordingJob third;
  third.after_update = [&](const RecordedProgress& p) {
    if (!p.log_lines.empty() && p.log_lines.back().starts_with("Counting messages")) third.stop = true;
  };
  RunResult counting = run(job(), &third);
  ASSERT_FALSE(counting.failure);
  EXPECT_EQ(counting.progress.log_lines.back(), "Job stopped by user. 0 messages saved so far (0.0 MB).");
  expect_manifest_matches_files(backup_root());
  EXPECT_EQ(read_export_manifest(backup_root()).total_messages, 45u);
}

TEST_F(BackupRunTest, DryRunCountsAndWritesNothing) {
  server.create_folder("alice", "Work");
  seed("INBOX", {"a", "b"});
  seed("Work", {"c"});
  BackupJob dry = job();
  dry.dry_run = true;
  RunResult result = run(dry);
  ASSERT_FALSE(result.failure);
  EXPECT_FALSE(std::filesystem::exists(backup_root()));
  EXPECT_FALSE(result.progress.output_dir);
  EXPECT_TRUE(result.progress.log_lines.back().starts_with("Dry run finished: 3 messages, 0.0 MB in ")) <<
      result.progress.log_lines.back();
  EXPECT_TRUE(body_fetches().empty());
}

// A selected folder by its name on the server, and that name as the user reads it.
class MissingFolder : public BackupRunTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

// The run's errors, its warning and its log name the folder as the user reads it, not in the
// server's modified UTF-7.
TEST_P(MissingFolder, IsSkippedWithAWarningAndNamedAsNotSaved) {
  const auto [imap_name, shown] = GetParam();
  seed("INBOX", {"a"});
  BackupJob j = job();
  j.include_folders = {"INBOX", imap_name};
  RunResult result = run(j);
  ASSERT_TRUE(result.failure);
  EXPECT_EQ(*result.failure, fmt::format("Folders not saved in full: \"{}\"", shown));
  EXPECT_EQ(result.progress.errors.front(), fmt::format("Folder \"{}\" was not saved: it could not be searched.", shown));
  ASSERT_EQ(result.progress.warnings.size(), 1u);
  EXPECT_TRUE(result.progress.warnings[0].starts_with(
      fmt::format("Skipped folder {}: Failed to examine folder '{}'", shown, shown)))
      << result.progress.warnings[0];
  std::string logged = fmt::format("WARNING: Skipped {}: Failed to examine folder '{}'", shown, shown);
  EXPECT_TRUE(std::any_of(result.progress.log_lines.begin(), result.progress.log_lines.end(),
                          [&](const std::string& line) { return line.starts_with(logged); }))
      << testing::PrintToString(result.progress.log_lines);
  EXPECT_EQ(files_ending(backup_root(), ".eml").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Names, MissingFolder,
                         ::testing::Values(std::pair{"Nowhere", "Nowhere"},
                                           std::pair{"Projekte/&ANw-n&AO8-code", "Projekte/\u00dcn\u00efcode"}),
                         [](const auto& info) { return info.index == 0 ? std::string("Ascii") : std::string("ModifiedUtf7"); });

TEST_F(BackupRunTest, WrongPasswordFailsTheJobWithTheClientsText) {
  BackupJob j = job();
  j.source.password = "wrong";
  RunResult result = run(j);
  ASSERT_TRUE(result.failure);
  EXPECT_TRUE(result.failure->starts_with("authentication failed: ")) << *result.failure;
  EXPECT_EQ(result.progress.log_lines[result.progress.log_lines.size() - 2], "ERROR: " + *result.failure);
  EXPECT_TRUE(result.progress.finished);
}

}  // namespace
}  // namespace korvanta::backup
