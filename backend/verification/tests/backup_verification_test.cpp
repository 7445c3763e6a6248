// Whole backups of the seeded Dovecot account with the check of the copy at their end, the
// verification report in the backup folder, and verify_export and open_verification_report
// through korvanta-invoke on good and damaged copies of a finished backup.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include "backup/folder_map.hpp"
#include "backup/message_files.hpp"
#include "backup/manifest.hpp"
#include "backup/eml_files.hpp"
#include "common/file_io.hpp"
#include "common/sha256.hpp"
#include "testkit/appended_file.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/fake_default_handler.hpp"
#include "testkit/must_run.hpp"
#include "testkit/removable_volume.hpp"
#include "testkit/temp_dir.hpp"
#include "verification/backup_copy_check.hpp"
#include "verification/export_verification.hpp"
#include "verification_mailbox.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using testkit::driver_call;
using verifytest::dovecot;

// The IMAP name of the drafts folder in modified UTF-7, where "&APw-" stands for "ü". eml_file and
// the manifest take this form; the directory on disk, the warnings and the report use
// verifytest::kDrafts.
const std::string kDraftsImap = "Entw&APw-rfe";

struct Finished {
  fs::path root;
  Json verification;
  verifytest::RecordingLink link;
};

// Runs a backup with the check of the copy, as job control starts it.
void run_backup(const backup::BackupJob& job, verifytest::RecordingLink& link) {
  BackupCopyCheck check;
  backup::run_local_export_thread(job, link, &check);
  // An ASSERT leaves only this helper, not the test that called it, which is why the tests wrap
  // the call in ASSERT_NO_FATAL_FAILURE. Once it has passed, link.verification and link.output_dir
  // hold values and may be dereferenced.
  ASSERT_TRUE(link.errors.empty()) << link.errors.front();
  ASSERT_TRUE(link.verification) << "no check result";
  ASSERT_TRUE(link.output_dir);
}

// Folder name -> expected, present, missing, new during the run.
using Counts = std::map<std::string, std::vector<std::uint64_t>>;
// Keyed by name, so a comparison does not depend on the order of the folders in the result.
// Looking up a folder that is not there gives an empty vector, which equals no set of four counts.
Counts folder_counts(const Json& verification) {
  Counts out;
  for (const Json& f : verification["folders"])
    out[f["name"].get<std::string>()] = {f["expected"], f["present"], f["missing"], f["newDuringRun"]};
  return out;
}

// The path of a message file of a finished backup.
// The spare user's `folder`, holding `count` messages of its own, and the backup of it alone.
backup::BackupJob spare_folder_job(const fs::path& into, ExportFormat format, const std::string& folder, int count) {
  // The tests address these messages as UID 1 to `count`, so the folder must not have been filled
  // before; each caller therefore brings a folder name of its own.
  std::vector<std::string> raws;
  for (int i = 1; i <= count; ++i) raws.push_back(verifytest::message(folder + std::to_string(i)));
  dovecot().add_messages(verifytest::kSpareUser, folder, raws);
  auto job = verifytest::backup_job(into, format, "en", verifytest::kSpareUser);
  // Keeps the spare user's other folders, filled by other tests, out of this backup and its
  // counts.
  job.include_folders = {folder};
  return job;
}

// Takes the directory from the folder map saved in `root` instead of joining the names, because
// the two can differ: kDraftsImap lies in a directory named verifytest::kDrafts. A backup must
// therefore have run into `root` before.
fs::path eml_file(const fs::path& root, const std::string& folder, std::uint32_t uid) {
  return backup::folder_path(root, backup::load_folder_map(root, {folder}, backup::UnreadableMap::Left).dirs, folder) /
         backup::eml_file_name(uid);
}

// Spells out the gaps of an expected table row by number, so that a row can be checked against the
// column widths of the header line.
std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Reads the file at reportPath, not the text in the result, so it shows what reached the disk. The
// placeholder makes a missing file fail the comparison with a readable message instead of
// dereferencing an empty optional.
std::string report_file_text(const Json& verification) {
  auto bytes = read_file(verification["reportPath"].get<std::string>());
  return bytes ? *bytes : "(no report file)";
}

// Finds whole lines: the line breaks on both sides keep "Sent" from matching inside a longer line,
// and the one put before the text lets its first line match too. The last line is found only if a
// line break ends it.
bool has_line(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

class BackupVerification : public testing::Test {
 protected:
  // gtest builds the fixture anew for each test, so the folder starts empty. Runs within one test
  // share it, which makes the second one a follow-up run over the saved files.
  testkit::TempDir destination;
};

TEST_F(BackupVerification, EmlBackupIsCompleteWithEveryFolderCountedAndReported) {
  verifytest::RecordingLink english;
  ASSERT_NO_FATAL_FAILURE(run_backup(verifytest::backup_job(destination.path(), ExportFormat::Eml, "en"), english));
  const Json& v = *english.verification;
  EXPECT_EQ(v["kind"], "local");
  EXPECT_EQ(v["format"], "eml");
  EXPECT_EQ(v["status"], "complete") << v.dump(1);
  // The maps must be equal as a whole: empty folders have to be listed with zeros, and a folder
  // too many fails as well. 3 + 2 + 1 gives the 6 expected and checked below.
  EXPECT_EQ(folder_counts(v), (Counts{{"INBOX", {3, 3, 0, 0}},
                                      {"Drafts", {0, 0, 0, 0}},
                                      {"Sent", {2, 2, 0, 0}},
                                      {"Trash", {0, 0, 0, 0}},
                                      {"Junk", {0, 0, 0, 0}},
                                      {"Archive", {0, 0, 0, 0}},
                                      {"Entw\u00fcrfe", {1, 1, 0, 0}}}))
      << v.dump(1);
  EXPECT_EQ(v["expected"], 6);
  EXPECT_EQ(v["hashChecked"], 6);
  EXPECT_EQ(v["hashVerified"], 6);
  EXPECT_EQ(v["hashIssues"], Json::array());
  EXPECT_NE(std::find(english.log_lines.begin(), english.log_lines.end(),
                      "Check: 6 of 6 messages in the copy, 0 missing, 0 new during the run; 6 of 6 files verified by "
                      "SHA-256 \u2014 complete"),
            english.log_lines.end());

  fs::path root = *english.output_dir;
  fs::path report = v["reportPath"].get<std::string>();
  EXPECT_EQ(report.parent_path(), root);
  EXPECT_TRUE(report.filename().string().starts_with("Verification-report-")) << report;
  std::string text = report_file_text(v);
  // The file begins with the UTF-8 byte order mark, the text in the result does not; behind the
  // mark both must agree byte for byte.
  EXPECT_EQ(text, "\xEF\xBB\xBF" + v["reportText"].get<std::string>());
  EXPECT_TRUE(has_line(text, "Job:         Backup")) << text;
  // The report shows the account masked: the first letter and the domain stay, the rest becomes
  // asterisks.
  EXPECT_TRUE(has_line(text, "Source:      e***@example.org")) << text;
  EXPECT_TRUE(has_line(text, "Destination: " + root.string())) << text;
  EXPECT_TRUE(has_line(text, "Result: All 6 emails are in the copy and were checked. Korvanta does not delete anything "
                             "at your provider. Before you delete anything there, open a few emails in the copy to "
                             "check them."))
      << text;
  EXPECT_TRUE(has_line(text, "Folder      expected  present  missing     new")) << text;
  // The numbers are right-aligned under the header. "expected" ends in column 20, so the 5 letters
  // of INBOX, 14 blanks and one digit fill it; "present" and "missing" add 9 columns each, "new"
  // adds 8.
  EXPECT_TRUE(has_line(text, "INBOX" + blanks(14) + "3" + blanks(8) + "3" + blanks(8) + "0" + blanks(7) + "0")) << text;
  // Widths count characters, not bytes: "Entwürfe" is 8 characters in 9 bytes, and 8 + 11 + 1
  // again ends in column 20.
  EXPECT_TRUE(has_line(text, "Entw\u00fcrfe" + blanks(11) + "1" + blanks(8) + "1" + blanks(8) + "0" + blanks(7) + "0"));
  EXPECT_TRUE(has_line(text, "Checksums (SHA-256): 6 files re-read, 6 match, 0 missing or different.")) << text;

  // A later run in German: nothing new to save, every file checked again, a German report beside.
  verifytest::RecordingLink german;
  ASSERT_NO_FATAL_FAILURE(run_backup(verifytest::backup_job(destination.path(), ExportFormat::Eml, "de"), german));
  const Json& w = *german.verification;
  EXPECT_EQ(w["status"], "complete");
  EXPECT_EQ(w["hashVerified"], 6);
  fs::path german_report = w["reportPath"].get<std::string>();
  EXPECT_TRUE(german_report.filename().string().starts_with("Pruefbericht-")) << german_report;
  // The second report has another file name, so the first one must still be there after the German
  // run.
  EXPECT_TRUE(fs::exists(report));
  // From here on the lines are looked up in the text of the result. A byte order mark in front of
  // a first line, as in the file, would keep has_line from finding that line.
  text = w["reportText"];
  EXPECT_EQ(report_file_text(w), "\xEF\xBB\xBF" + text);
  EXPECT_TRUE(has_line(text, "Korvanta \u2013 Pr\u00fcfbericht")) << text;
  EXPECT_TRUE(has_line(text, "Auftrag:     Sicherung")) << text;
  EXPECT_TRUE(has_line(text, "Ergebnis: Alle 6 E-Mails sind in der Kopie und wurden gepr\u00fcft. Korvanta l\u00f6scht "
                             "nichts beim Anbieter. Bevor du dort l\u00f6schst, \u00f6ffne zur Kontrolle einige E-Mails "
                             "in der Kopie."))
      << text;
  EXPECT_TRUE(has_line(text, "Ordner      erwartet  vorhanden  fehlen     neu")) << text;
  // The German headers have other widths, hence other gaps: "vorhanden" with its two blanks takes
  // 11 columns, so 10 blanks and a digit, and "fehlen" takes 8, so 7 and a digit.
  EXPECT_TRUE(has_line(text, "Sent" + blanks(15) + "2" + blanks(10) + "2" + blanks(7) + "0" + blanks(7) + "0")) << text;
  EXPECT_TRUE(has_line(text, "Pr\u00fcfsummen (SHA-256): 6 Dateien erneut gelesen, 6 stimmen, 0 fehlen oder weichen ab."))
      << text;
}

TEST_F(BackupVerification, MboxBackupReReadsWhatItAppendedAndCountsEarlierMessages) {
  verifytest::RecordingLink first;
  ASSERT_NO_FATAL_FAILURE(run_backup(verifytest::backup_job(destination.path(), ExportFormat::Mbox), first));
  EXPECT_EQ((*first.verification)["format"], "mbox");
  EXPECT_EQ((*first.verification)["status"], "complete") << first.verification->dump(1);
  EXPECT_EQ((*first.verification)["hashChecked"], 6);
  EXPECT_EQ((*first.verification)["hashVerified"], 6);  // the quoted "From " line included

  verifytest::RecordingLink second;
  ASSERT_NO_FATAL_FAILURE(run_backup(verifytest::backup_job(destination.path(), ExportFormat::Mbox), second));
  const Json& v = *second.verification;
  EXPECT_EQ(v["status"], "complete");
  // The second run appends nothing and so re-reads nothing. The six earlier messages move from
  // hashChecked to mboxCounted, the report says so in words, and the status stays complete.
  EXPECT_EQ(v["hashChecked"], 0);
  EXPECT_EQ(v["mboxCounted"], 6);
  EXPECT_TRUE(has_line(v["reportText"], "6 emails from earlier runs are listed in the MBOX file but were not checked one "
                                         "by one by checksum."));
}

// The files ("{folder}/{name}") opened in the folders while `work` runs, as often as they were
// opened, seen through inotify.
std::multiset<std::string> files_opened(const std::vector<fs::path>& folders, const std::function<void()>& work) {
  // IN_NONBLOCK ends the reading loop below: once the queue is empty, read gives -1 instead of
  // waiting for further events.
  int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  EXPECT_GE(fd, 0);
  std::map<int, std::string> watched;
  // A watch on a directory reports the opening of its direct entries. The watches must stand
  // before `work` starts, or its first openings would be lost; the map leads from the watch number
  // in an event back to the folder's name.
  for (const fs::path& folder : folders) watched[::inotify_add_watch(fd, folder.c_str(), IN_OPEN)] = folder.filename();
  work();
  std::multiset<std::string> opened;
  // The events are read in place through a cast pointer, so the buffer needs the alignment of
  // inotify_event.
  alignas(inotify_event) char buffer[1 << 16];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
    for (char* p = buffer; p < buffer + n;) {
      auto* event = reinterpret_cast<inotify_event*>(p);
      // Opening the watched directory itself gives an event without a name, with len 0; such
      // events are passed over.
      if (event->len > 0) opened.insert(watched[event->wd] + "/" + event->name);
      // Events differ in length: len bytes of padded name follow the fixed header, so both are
      // needed to reach the next one.
      p += sizeof(inotify_event) + event->len;
    }
  ::close(fd);
  return opened;
}

// A damage of a saved file, each with its modification time put back (only the change time tells).
struct Damage {
  // Also the key under which the repair test keeps the original and the damaged bytes, so it must
  // differ for each damage.
  const char* what;
  // The IMAP name, as eml_file takes it; with `uid` it names the one file to damage.
  std::string folder;
  std::uint32_t uid;
  std::function<void(std::string&)> change;
};

// Three of the four keep the size of the file, so with the modification time put back only the
// content gives them away. Each hits a different file, which leaves INBOX/3.eml untouched and
// Sent/2.eml free for the message that is expunged.
const std::vector<Damage>& damages() {
  static const std::vector<Damage> all = {
      {"one bit flipped", "INBOX", 1, [](std::string& b) { b[b.size() / 2] ^= 1; }},
      {"zeroed at its size", "INBOX", 2, [](std::string& b) { b.assign(b.size(), '\0'); }},
      {"cut by a byte", "Sent", 1, [](std::string& b) { b.pop_back(); }},
      {"one byte zeroed", kDraftsImap, 1, [](std::string& b) { b[b.size() / 3] = '\0'; }},
  };
  return all;
}

// Returns the damaged bytes, so that a test can compare them with the ".bad" file kept later.
// `change` may alter the length, as cutting the manifest in half does.
std::string damage_in_place(const fs::path& file, const std::function<void(std::string&)>& change) {
  struct stat before {};
  EXPECT_EQ(::stat(file.c_str(), &before), 0);
  std::string bytes = *read_file(file);
  change(bytes);
  EXPECT_FALSE(write_file(file, bytes));
  // The order is access time, then modification time, as utimensat expects. It must run after the
  // writing, which sets a new modification time itself.
  timespec times[2] = {before.st_atim, before.st_mtim};
  EXPECT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  return bytes;
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Every run reads each saved file once, the folder pass and the check of the copy sharing that
// reading, and holds it against the manifest: a damaged file is set aside and its message
// fetched again from the server, byte for byte; a file whose message the server no longer has
// stays as it is and is named. verify_export then finds the copy whole.
TEST_F(BackupVerification, EveryRunReadsEachFileOnceAndFetchesDamagedOnesAgain) {
  // The expunge below changes the account for good, so this test needs a user whose counts no
  // other test relies on.
  const char* user = verifytest::kRepairUser;
  auto job = [&] { return verifytest::backup_job(destination.path(), ExportFormat::Eml, "en", user); };
  verifytest::RecordingLink first, second, third, fourth;
  ASSERT_NO_FATAL_FAILURE(run_backup(job(), first));
  fs::path root = *first.output_dir;
  std::vector<fs::path> folders;
  for (const char* folder : {"INBOX", "Sent", kDraftsImap.c_str()})
    folders.push_back(eml_file(root, folder, 1).parent_path());
  // A leftover under this name must not stand in for the reading of the files, and the run has to
  // remove it; both are checked after the second run.
  ASSERT_FALSE(write_file(root / ".checked_files", "KVCHECK1 left by an older version"));
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // the files' times lie a second back
  auto read_in_second = files_opened(folders, [&] { ASSERT_NO_FATAL_FAILURE(run_backup(job(), second)); });
  std::multiset<std::string> eml_read;
  // Other entries of these folders may be opened as well; only the message files count here.
  for (const std::string& name : read_in_second)
    if (name.ends_with(".eml")) eml_read.insert(name);
  // A multiset keeps repeated names, so a second opening recorded for one of the six files would
  // fail the comparison just as a file left unread would.
  EXPECT_EQ(eml_read, (std::multiset<std::string>{"INBOX/1.eml", "INBOX/2.eml", "INBOX/3.eml", "Sent/1.eml",
                                                   "Sent/2.eml", std::string(verifytest::kDrafts) + "/1.eml"}));
  EXPECT_EQ((*second.verification)["hashVerified"], 6);
  EXPECT_FALSE(fs::exists(root / ".checked_files"));

  std::map<std::string, std::string> original, damaged;
  for (const Damage& d : damages()) {
    fs::path file = eml_file(root, d.folder, d.uid);
    original[d.what] = *read_file(file);
    damaged[d.what] = damage_in_place(file, d.change);
  }
  // Damaged and then expunged on the server, so the third run finds a mismatch it has no source to
  // mend.
  fs::path gone = eml_file(root, "Sent", 2);
  std::string gone_damaged = damage_in_place(gone, [](std::string& b) { b[0] ^= 0x20; });
  dovecot().doveadm({"expunge", "-u", user, "mailbox", "Sent", "uid", "2"});
  ASSERT_NO_FATAL_FAILURE(run_backup(job(), third));

  for (const Damage& d : damages()) {
    fs::path file = eml_file(root, d.folder, d.uid);
    EXPECT_EQ(*read_file(file), original[d.what]) << d.what;
    EXPECT_EQ(*read_file(file.string() + ".bad"), damaged[d.what]) << d.what;
    // eml_file needs the IMAP name, while the warning names the folder as the user reads it; the
    // drafts folder is the one where the two differ.
    std::string shown = d.folder == kDraftsImap ? verifytest::kDrafts : d.folder;
    EXPECT_TRUE(has(third.warnings, verifytest::repaired_warning(shown, d.uid)))
        << d.what << "\n" << testing::PrintToString(third.warnings);
  }
  EXPECT_EQ(*read_file(gone), gone_damaged);
  // Nothing could take the place of this file, so it is not moved to a ".bad" name.
  EXPECT_FALSE(fs::exists(gone.string() + ".bad"));
  EXPECT_TRUE(has(third.warnings, "Folder \"Sent\": the saved file of UID 2 no longer matches its checksum and the "
                                  "server no longer has the message; the file is kept as it is."))
      << testing::PrintToString(third.warnings);
  const Json& v = *third.verification;
  EXPECT_EQ(v["status"], "complete") << v.dump(1);
  // Six files are saved, but the check counts the five whose messages the server still has: the
  // four repaired ones and INBOX/3.eml. The kept damaged file therefore does not stop the run from
  // being complete.
  EXPECT_EQ((std::vector<int>{v["hashChecked"], v["hashVerified"], v["hashFailed"]}), (std::vector<int>{5, 5, 0}));

  auto checked = verify_export_manifest(root / backup::kManifestFile, root);
  ASSERT_TRUE(checked);
  // The manifest still lists the message that was expunged, so here six entries are checked, one
  // more than in the check at the end of the run.
  EXPECT_EQ(checked->verified, 5u);  // the repaired ones and the untouched one
  EXPECT_EQ(checked->failed, 1u);    // the file of the message gone from the server

  ASSERT_NO_FATAL_FAILURE(run_backup(job(), fourth));  // nothing left to repair
  for (const Damage& d : damages()) EXPECT_EQ(*read_file(eml_file(root, d.folder, d.uid)), original[d.what]);
  // The run may still warn about the kept file of UID 2 in "Sent", so only warnings of a repair
  // are counted, not all of them.
  EXPECT_EQ(std::count_if(fourth.warnings.begin(), fourth.warnings.end(),
                          [](const std::string& w) { return w.find("fetched again") != w.npos; }),
            0);
}

// The records of a folder's MBOX file as the manifest places them, UID -> bytes.
std::map<std::uint64_t, std::string> mbox_records(const fs::path& root, const std::string& folder) {
  // Works for folders whose name is also the name of the MBOX file. The places come from the
  // manifest as it now stands, so after a repair the function has to be called again; a folder the
  // manifest does not list gives an empty map.
  std::string bytes = *read_file(root / (folder + ".mbox"));
  std::map<std::uint64_t, std::string> records;
  for (const backup::FolderManifest& f : backup::read_export_manifest(root).folders)
    if (f.name == folder)
      for (const backup::ManifestEntry& e : f.entries) records[e.uid] = bytes.substr(e.mbox.offset(), e.mbox.length());
  return records;
}

// A damaged MBOX file of a folder the server has since thinned out: the repaired file keeps every
// record that still reads back as saved, that of a message the server no longer has too; a
// damaged one the server still has is fetched again byte for byte, and one it no longer has is
// named where it is kept. In "Gone" one byte of UID 2 changed and UID 4 is expunged; in "Lost"
// the damaged UID 4 is the one expunged.
TEST_F(BackupVerification, RepairedMboxKeepsWhatOnlyTheBackupHolds) {
  const char* user = verifytest::kSpareUser;
  for (const std::string folder : {"Gone", "Lost"}) {
    std::vector<std::string> raws;
    for (int i = 1; i <= 5; ++i) raws.push_back(verifytest::message(folder + std::to_string(i)));
    dovecot().add_messages(user, folder, raws);
  }
  auto job = [&] { return verifytest::backup_job(destination.path(), ExportFormat::Mbox, "en", user); };
  verifytest::RecordingLink first, second, third;
  ASSERT_NO_FATAL_FAILURE(run_backup(job(), first));
  fs::path root = *first.output_dir;
  // Taken before the damage: these records are the bytes the repaired files are put together from
  // below.
  auto gone = mbox_records(root, "Gone"), lost = mbox_records(root, "Lost");
  ASSERT_EQ(gone.size(), 5u);
  std::map<std::string, std::string> damaged;
  for (auto [folder, uid] : {std::pair<std::string, char>{"Gone", '2'}, {"Lost", '4'}})
    damaged[folder] = damage_in_place(root / (folder + ".mbox"), [&](std::string& b) {
      // find gives the place of the "H", so the byte changed is the "e" behind it: 0x65 ^ 0x20 is
      // 0x45, "Hello Gone2" becomes "HEllo Gone2". The length stays the same, so the other records
      // keep their places and still match.
      b[b.find("Hello " + folder + uid) + 1] ^= 0x20;
    });
  for (const char* folder : {"Gone", "Lost"}) dovecot().doveadm({"expunge", "-u", user, "mailbox", folder, "uid", "4"});
  ASSERT_NO_FATAL_FAILURE(run_backup(job(), second));

  // The records that still match keep their order and the one fetched again goes to the end, hence
  // UID 2 last. Joined, the records must give the whole file, so a gap or a stray byte between
  // them fails too.
  EXPECT_EQ(*read_file(root / "Gone.mbox"), gone[1] + gone[3] + gone[4] + gone[5] + gone[2]);
  // UID 4 was both damaged and expunged, so it drops out of the file; its remains are only in the
  // ".bad" file.
  EXPECT_EQ(*read_file(root / "Lost.mbox"), lost[1] + lost[2] + lost[3] + lost[5]);
  for (const char* folder : {"Gone", "Lost"}) {
    EXPECT_EQ(*read_file(root / (std::string(folder) + ".mbox.bad")), damaged[folder]) << folder;
    // Only the start and the count are compared. "4 of its 5" fits both folders: "Gone" loses UID
    // 2 until it is fetched again, "Lost" loses UID 4.
    bool told = std::any_of(second.warnings.begin(), second.warnings.end(), [&](const std::string& w) {
      return w.starts_with("Folder \"" + std::string(folder) + "\": " + folder + ".mbox no longer holds") &&
             w.find("it was kept as " + std::string(folder) + ".mbox.bad, 4 of its 5 messages are kept") != w.npos;
    });
    EXPECT_TRUE(told) << folder << "\n" << testing::PrintToString(second.warnings);
  }
  EXPECT_TRUE(has(second.warnings, "Folder \"Lost\": the saved copy of UID 4 no longer matched its checksum and the "
                                   "server no longer has the message; what is left of it is kept in Lost.mbox.bad."))
      << testing::PrintToString(second.warnings);
  // Each folder has four messages left on the server and all of them are in the copy, so the lost
  // UID 4 does not make the run incomplete.
  EXPECT_EQ((*second.verification)["status"], "complete") << second.verification->dump(1);
  auto checked = verify_export_manifest(root / backup::kManifestFile, root);
  ASSERT_TRUE(checked);
  EXPECT_EQ(checked->status, "verified");
  EXPECT_EQ(checked->verified, 9u);  // Gone's five, message 4 among them, and Lost's four
  // mbox_records reads the new manifest here. With record 2 moved to the end, message 4 now begins
  // earlier by the length of that record, and its place must have been written anew for the bytes
  // to match.
  EXPECT_EQ(mbox_records(root, "Gone")[4], gone[4]);

  std::map<std::string, std::string> repaired;
  for (const char* folder : {"Gone", "Lost"}) repaired[folder] = *read_file(root / (std::string(folder) + ".mbox"));
  ASSERT_NO_FATAL_FAILURE(run_backup(job(), third));  // nothing left to repair
  EXPECT_TRUE(third.warnings.empty()) << testing::PrintToString(third.warnings);
  for (const auto& [folder, bytes] : repaired) EXPECT_EQ(*read_file(root / (folder + ".mbox")), bytes) << folder;
  // Five in "Gone" and four in "Lost". The total covers the whole manifest, so a message in
  // another folder of the backup would change it.
  EXPECT_EQ(backup::read_export_manifest(root).total_messages, 9u);
}

// On a drive whose file system gives no file a second name (exFAT), the repair of a damaged MBOX
// file keeps the damaged one aside as a copy forced to the disk: the record of a message the server
// has since deleted stays in the repaired file, and verify_export agrees. (FAT keeps aside the same
// way, common_set_aside_test; the FUSE driver for FAT cannot append to a small file, so no MBOX
// backup runs on it.)
TEST_F(BackupVerification, RepairedMboxOnADriveWithoutLinksKeepsWhatOnlyTheBackupHolds) {
  const char* user = verifytest::kSpareUser;
  for (auto format : {testkit::RemovableVolume::Format::ExFat}) {
    // The format's name is part of the folder's name, so that each format gets a server folder of
    // its own with UIDs counted from 1.
    std::string folder = std::string("Gone") + testkit::RemovableVolume::format_name(format);
    SCOPED_TRACE(folder);
    testkit::RemovableVolume drive(format);
    // Two cases are kept apart: a machine that cannot provide such a volume goes to KORVANTA_SKIP,
    // while one that can but has nothing mounted fails the test.
    if (drive.machine_cannot()) KORVANTA_SKIP(drive.why_not());
    ASSERT_TRUE(drive.mounted()) << drive.why_not();
    // The backup goes to the mounted drive, not to the fixture's folder, so that the repair meets
    // the limits of that file system.
    backup::BackupJob job = spare_folder_job(drive.path(), ExportFormat::Mbox, folder, 5);
    verifytest::RecordingLink first, second;
    ASSERT_NO_FATAL_FAILURE(run_backup(job, first));
    fs::path root = *first.output_dir;
    auto records = mbox_records(root, folder);
    ASSERT_EQ(records.size(), 5u);
    std::string damaged = damage_in_place(root / (folder + ".mbox"), [&](std::string& b) {
      b[b.find("Hello " + folder + "2") + 1] ^= 0x20;
    });
    dovecot().doveadm({"expunge", "-u", user, "mailbox", folder, "uid", "4"});
    ASSERT_NO_FATAL_FAILURE(run_backup(job, second));

    // The same order as on a drive with links: the matching records 1, 3, 4, 5 first, then record
    // 2 as fetched again. value_or turns a file that is not there into a readable mismatch.
    EXPECT_EQ(read_file(root / (folder + ".mbox")).value_or("(none)"),
              records[1] + records[3] + records[4] + records[5] + records[2]);
    EXPECT_EQ(read_file(root / (folder + ".mbox.bad")).value_or("(none)"), damaged);
    bool told = std::any_of(second.warnings.begin(), second.warnings.end(), [&](const std::string& w) {
      return w.starts_with("Folder \"" + folder + "\": " + folder + ".mbox no longer holds") &&
             w.find("it was kept as " + folder + ".mbox.bad, 4 of its 5 messages are kept") != w.npos;
    });
    EXPECT_TRUE(told) << testing::PrintToString(second.warnings);
    EXPECT_EQ((*second.verification)["status"], "complete") << second.verification->dump(1);
    auto checked = verify_export_manifest(root / backup::kManifestFile, root);
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->status, "verified");
    EXPECT_EQ(checked->verified, 5u);  // message 4, gone from the server, among them
  }
}

// A manifest that cannot be read records no checksum: a checksum taken from a saved file proves
// nothing of it, so each saved copy is held against the server's message before it is kept. A
// changed byte is then found in an EML file (set aside, the message fetched again) and in an MBOX
// file (kept aside whole, every message saved again); nothing damaged is counted verified.
TEST_F(BackupVerification, AnUnreadableManifestLetsNoDamagedCopyPass) {
  // Two ways to make the manifest unreadable: a second "format" key right behind the opening
  // brace, which leaves the rest of the text intact, and a text that breaks off in the middle. The
  // run must refuse the first as firmly as the second.
  struct Breakage {
    const char* what;
    std::function<void(std::string&)> change;
  } breakages[] = {
      {"a duplicate key", [](std::string& m) { m.insert(m.find('{') + 1, "\n  \"format\": \"eml\","); }},
      {"cut in half", [](std::string& m) { m.resize(m.size() / 2); }},
  };
  for (ExportFormat format : {ExportFormat::Eml, ExportFormat::Mbox})
    for (const Breakage& b : breakages) {
      bool eml = format == ExportFormat::Eml;
      std::string what = std::string(eml ? "EML, " : "MBOX, ") + b.what;
      // Four combinations of format and breakage run here, and each needs a first run into an
      // empty folder.
      testkit::TempDir into;
      auto job = [&] { return verifytest::backup_job(into.path(), format); };
      verifytest::RecordingLink first, second;
      ASSERT_NO_FATAL_FAILURE(run_backup(job(), first));
      fs::path root = *first.output_dir;
      fs::path damaged_file = eml ? eml_file(root, "INBOX", 2) : root / "INBOX.mbox";
      std::string whole = *read_file(damaged_file);
      std::string damaged = damage_in_place(damaged_file, [](std::string& m) { m[m.find("Hello in2") + 1] ^= 0x20; });
      // Must follow the first run and come before the second, which then finds a changed message
      // file and no checksum to hold it against.
      damage_in_place(root / backup::kManifestFile, b.change);
      ASSERT_NO_FATAL_FAILURE(run_backup(job(), second));

      // For MBOX this also means that saving all messages again gives the same bytes as the first
      // run did.
      EXPECT_EQ(read_file(damaged_file).value_or("(none)"), whole) << what;
      EXPECT_EQ(read_file(damaged_file.string() + ".bad").value_or("(none)"), damaged) << what;
      // An EML file can be compared with the server's message on its own, so the warning names one
      // UID. The places of the MBOX records are lost with the manifest, so that file is set aside
      // as a whole and the warning speaks of all its messages.
      std::string told = eml ? "Folder \"INBOX\": the saved file of UID 2 differed from the server's message; the "
                               "message was fetched again from the server and the damaged file kept as \"2.eml.bad\"."
                             : "Folder \"INBOX\": INBOX.mbox cannot be held against the last manifest, which could not "
                               "be read; it was kept as INBOX.mbox.bad and its messages are saved again from the "
                               "server. Those it no longer has are only in INBOX.mbox.bad.";
      EXPECT_TRUE(has(second.warnings, told)) << what << "\n" << testing::PrintToString(second.warnings);
      EXPECT_EQ((*second.verification)["status"], "complete") << what << second.verification->dump(1);
      // In MBOX too, all six count as verified rather than as counted from earlier runs, because
      // this run wrote them again.
      EXPECT_EQ((*second.verification)["hashVerified"], 6) << what;
      auto checked = verify_export_manifest(root / backup::kManifestFile, root);
      ASSERT_TRUE(checked) << what;
      EXPECT_EQ(checked->status, "verified") << what;
      EXPECT_EQ(checked->verified, 6u) << what;
    }
}

// Without a readable manifest, a saved file whose message the server no longer has cannot be held
// against anything: it stays as it is, is named, and is not counted verified.
TEST_F(BackupVerification, AnUnreadableManifestNamesTheFilesItCannotCheck) {
  const std::string folder = "Unproven";
  backup::BackupJob job = spare_folder_job(destination.path(), ExportFormat::Eml, folder, 4);
  verifytest::RecordingLink first, second;
  ASSERT_NO_FATAL_FAILURE(run_backup(job, first));
  fs::path root = *first.output_dir;
  // This file is not damaged. It shows that even unchanged bytes are not counted as verified when
  // neither a manifest nor the server can vouch for them.
  std::string gone = *read_file(eml_file(root, folder, 3));
  damage_in_place(root / backup::kManifestFile, [](std::string& m) { m.resize(m.size() / 2); });
  dovecot().doveadm({"expunge", "-u", verifytest::kSpareUser, "mailbox", folder, "uid", "3"});
  ASSERT_NO_FATAL_FAILURE(run_backup(job, second));

  EXPECT_EQ(read_file(eml_file(root, folder, 3)).value_or("(none)"), gone);
  EXPECT_TRUE(has(second.warnings, "Folder \"Unproven\": the last manifest could not be read, and the server gave no "
                                   "message for the saved file 3.eml to hold it against; it is kept as it was found, "
                                   "left out of the manifest."))
      << testing::PrintToString(second.warnings);
  auto checked = verify_export_manifest(root / backup::kManifestFile, root);
  ASSERT_TRUE(checked);
  // Four files are saved, but the entry of UID 3 is left out of the new manifest, so three remain
  // to be checked.
  EXPECT_EQ(checked->verified, 3u);
}

// A run killed while it repaired left damaged files set aside that no report named: the next run
// names each file set aside since the last manifest was written (the killed run had fetched the
// message of UID 1 again, not yet that of UID 2), never one an earlier finished run told of.
TEST_F(BackupVerification, TheRunAfterAKilledRepairNamesWhatItSetAside) {
  auto job = [&] { return verifytest::backup_job(destination.path(), ExportFormat::Eml); };
  verifytest::RecordingLink first, second, third, fourth;
  ASSERT_NO_FATAL_FAILURE(run_backup(job(), first));
  fs::path inbox = eml_file(*first.output_dir, "INBOX", 1).parent_path();
  // Put there before the second run, which then writes a newer manifest; for the third run this
  // file is therefore one that was already dealt with.
  ASSERT_FALSE(write_file(inbox / "3.eml.bad", "set aside and told of by a finished run"));
  ASSERT_NO_FATAL_FAILURE(run_backup(job(), second));
  std::string whole = *read_file(inbox / "2.eml");
  ASSERT_FALSE(write_file(inbox / "1.eml.bad", "damaged"));  // as the killed run left them
  // Renaming keeps the modification time from the first saving, which lies before the last
  // manifest, so that time alone would not show that the file was set aside since.
  fs::rename(inbox / "2.eml", inbox / "2.eml.bad");
  ASSERT_NO_FATAL_FAILURE(run_backup(job(), third));
  EXPECT_TRUE(has(third.warnings, "Folder \"INBOX\": a run that did not finish kept 1.eml.bad, 2.eml.bad aside, saved "
                                  "files that no longer matched their checksums; their messages are saved again from "
                                  "the server where it still has them."))
      << testing::PrintToString(third.warnings);
  // One warning names both files, and 3.eml.bad must not bring a second one.
  EXPECT_EQ(third.warnings.size(), 1u) << testing::PrintToString(third.warnings);
  EXPECT_EQ(*read_file(inbox / "2.eml"), whole);
  EXPECT_EQ((*third.verification)["status"], "complete");
  // The third run wrote a manifest newer than both ".bad" files, so nothing is left to tell
  // although they still lie in the folder.
  ASSERT_NO_FATAL_FAILURE(run_backup(job(), fourth));
  EXPECT_TRUE(fourth.warnings.empty()) << testing::PrintToString(fourth.warnings);
}

TEST_F(BackupVerification, ChangesDuringTheRunAreReportedAsNewOrNamedAsMissing) {
  verifytest::RecordingLink link;
  // The hook runs inside the backup, at the log line that opens the check: the messages are saved
  // by then, and the check has yet to look at the files. That line must come first in just one
  // update, since a second one would add another message and the count of 1 below would fail.
  link.after_update = [&](const backup::ProgressUpdate& u) {
    if (u.log_lines.empty() || !u.log_lines.front().starts_with("Checking the copy")) return;
    dovecot().add_messages(verifytest::kChangingUser, "INBOX", {verifytest::message("late")});
    // Relies on link.output_dir being set before the check begins.
    fs::remove(eml_file(*link.output_dir, "Sent", 2));
  };
  ASSERT_NO_FATAL_FAILURE(run_backup(
      verifytest::backup_job(destination.path(), ExportFormat::Eml, "en", verifytest::kChangingUser), link));
  const Json& v = *link.verification;
  // The late message is counted as new and changes neither the expected nor the present number.
  EXPECT_EQ(folder_counts(v)["INBOX"], (std::vector<std::uint64_t>{3, 3, 0, 1})) << v.dump(1);
  EXPECT_EQ(v["newDuringRun"], 1);
  // The deleted file does not show up here but as one failed checksum and one named issue, and the
  // status becomes incomplete.
  EXPECT_EQ(v["missing"], 0);
  EXPECT_EQ(v["hashFailed"], 1);
  EXPECT_EQ(v["hashIssues"], Json::array({"Missing: Sent/2.eml"}));
  EXPECT_EQ(v["status"], "incomplete");
  std::string text = report_file_text(v);
  EXPECT_TRUE(has_line(text, "Result: 1 files in the copy do not match their checksum.")) << text;
  EXPECT_TRUE(has_line(text, "1 new email arrived during the run. It is not in this copy; another run will pick it up."));
  EXPECT_TRUE(has_line(text, "  Missing: Sent/2.eml")) << text;
  // The same issue also goes to the debug log, there with "CHECK: " in front.
  EXPECT_NE(std::find(link.debug_lines.begin(), link.debug_lines.end(), "CHECK: Missing: Sent/2.eml"),
            link.debug_lines.end());
}

// A finished backup, copied afresh for each damage.
class DamagedCopies : public testing::Test {
 protected:
  // gtest calls this once, before the first test of the suite. The two backups serve all tests
  // below, so a test must not change them; it damages what fresh_copy gives it.
  static void SetUpTestSuite() {
    for (ExportFormat format : {ExportFormat::Eml, ExportFormat::Mbox}) {
      verifytest::RecordingLink link;
      run_backup(verifytest::backup_job(finished_->path(), format), link);
      (format == ExportFormat::Eml ? eml_root_ : mbox_root_) = *link.output_dir;
    }
  }

  // The copies are named "1", "2" and so on inside the test's own folder, so several damages in
  // one test do not meet. `damage` gets the path of the copy, not that of the original.
  fs::path fresh_copy(const fs::path& root, const std::function<void(const fs::path&)>& damage) {
    fs::path copy = copies.path() / std::to_string(++copies_made);
    fs::copy(root, copy, fs::copy_options::recursive);
    damage(copy);
    return copy;
  }

  // Neither total_messages nor manifest_hash is worked out again, so an edit that drops an entry
  // leaves both at odds with the entries that remain.
  static void edit_manifest(const fs::path& root, const std::function<void(Json&)>& edit) {
    Json manifest = Json::parse(*read_file(root / backup::kManifestFile));
    edit(manifest);
    write_file(root / backup::kManifestFile, manifest.dump(2));
  }

  // Turns the "H" of "Hello in2" into "h" and keeps the length, so the recorded places stay right
  // and just one record differs.
  static void change_mbox_byte(const fs::path& root) {
    std::string bytes = *read_file(root / "INBOX.mbox");
    bytes[bytes.find("Hello in2")] ^= 0x20;
    write_file(root / "INBOX.mbox", bytes);
  }

  // Created with the program's static objects and thus before SetUpTestSuite uses it. It must
  // outlive the single tests, since both roots lie inside it.
  static inline std::unique_ptr<testkit::TempDir> finished_ = std::make_unique<testkit::TempDir>();
  static inline fs::path eml_root_, mbox_root_;
  testkit::TempDir copies;
  int copies_made = 0;
  testkit::DriverHome home;
};

TEST_F(DamagedCopies, VerifyExportAnswersForEachDamage) {
  struct Case {
    const char* what;
    // Refers to one of the two static roots, which SetUpTestSuite has filled by the time the table
    // is built.
    const fs::path& root;
    std::function<void(const fs::path&)> damage;
    Json expected;  // members of the parsed answer that must match
  } cases[] = {
      {"good EML export", eml_root_, [](const fs::path&) {},
       {{"verified", 6}, {"failed", 0}, {"missing", 0}, {"total", 6}, {"issues", Json::array()}, {"status", "verified"},
        {"problems_by_folder", Json::object()}}},
      {"one .eml deleted", eml_root_, [](const fs::path& r) { fs::remove(eml_file(r, "INBOX", 2)); },
       {{"verified", 5}, {"missing", 1}, {"issues", {"Missing: INBOX/2.eml"}}, {"status", "warnings"},
        {"problems_by_folder", {{"INBOX", 1}}}}},
      {"one byte of an .eml changed",
       eml_root_,
       [](const fs::path& r) {
         std::string bytes = *read_file(eml_file(r, kDraftsImap, 1));
         bytes[bytes.size() / 2] ^= 0x20;
         write_file(eml_file(r, kDraftsImap, 1), bytes);
       },
       {{"verified", 5}, {"failed", 1}, {"status", "failed"}, {"problems_by_folder", {{kDraftsImap, 1}}}}},
      {"entry removed from the manifest with its file",
       eml_root_,
       [](const fs::path& r) {
         // With file and entry both gone, no file is missing and no checksum fails. The loss shows
         // only in the manifest itself: total_messages still says 6 while five entries are left,
         // and manifest_hash no longer fits them.
         fs::remove(eml_file(r, "Sent", 1));
         edit_manifest(r, [](Json& m) {
           for (Json& f : m["folders"])
             if (f["name"] == "Sent") f["entries"].erase(0);
         });
       },
       {{"verified", 5}, {"failed", 0}, {"missing", 0}, {"total", 6},
        {"issues",
         {"Manifest integrity check failed: total_messages does not match the entries",
          "Manifest integrity check failed: manifest_hash does not match entry hashes"}},
        {"status", "failed"},
        {"problems_by_folder", Json::object()}}},
      {"good MBOX export", mbox_root_, [](const fs::path&) {},
       {{"verified", 6}, {"issues", Json::array()}, {"status", "verified"}}},
      {"MBOX tracking file missing a line",
       mbox_root_,
       [](const fs::path& r) { write_file(r / "INBOX" / ".downloaded_uids", "1\n3\n"); },
       {{"verified", 5}, {"missing", 1}, {"issues", {"MBOX folder INBOX: expected 3 UIDs, found 2 in tracking file"}},
        {"status", "warnings"}, {"problems_by_folder", Json::object()}}},
      {"one byte of an MBOX file changed", mbox_root_, [](const fs::path& r) { change_mbox_byte(r); },
       {{"verified", 5}, {"failed", 1}, {"missing", 0}, {"status", "failed"}, {"problems_by_folder", {{"INBOX", 1}}}}},
      {"MBOX manifest of an older program, which keeps no record places",
       mbox_root_,
       [](const fs::path& r) {
         // The answer stays "verified" without an integrity issue, so manifest_hash does not cover
         // these three keys.
         edit_manifest(r, [](Json& m) {
           for (Json& f : m["folders"])
             for (Json& e : f["entries"])
               for (const char* key : {"mbox_offset", "mbox_length", "mbox_quotes"}) e.erase(key);
         });
         change_mbox_byte(r);  // not seen without the places, as before
       },
       {{"verified", 6}, {"failed", 0}, {"issues", Json::array()}, {"status", "verified"}}},
      {"one byte added to an .eml",
       eml_root_,
       [](const fs::path& r) { testkit::append_to_file(eml_file(r, "Sent", 2), "x"); },
       {{"verified", 5}, {"failed", 1}, {"missing", 0}, {"status", "failed"}, {"problems_by_folder", {{"Sent", 1}}}}},
  };
  // The cases go to the driver as one list of calls, and the answers are matched to the cases by
  // their place in it.
  std::vector<Json> calls;
  for (auto& c : cases)
    calls.push_back(driver_call("verify_export", {{"exportDir", fresh_copy(c.root, c.damage).string()}}));
  auto run = home.run(calls);
  ASSERT_EQ(run.answers.size(), std::size(cases)) << run.err;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    ASSERT_TRUE(run.answers[i]["ok"].is_string()) << cases[i].what << ": " << run.answers[i];
    // "ok" holds the result as a text that is JSON itself, so it has to be parsed a second time.
    // After that, only the members a case lists are compared.
    Json answer = Json::parse(run.answers[i]["ok"].get<std::string>());
    for (const auto& [key, value] : cases[i].expected.items())
      EXPECT_EQ(answer[key], value) << cases[i].what << ": " << key << " in " << answer;
  }
  // The answers are picked by place in the table: 2 is the changed byte in the drafts, 8 the byte
  // added to Sent/2.eml. A case put in before them shifts both numbers.
  Json changed = Json::parse(run.answers[2]["ok"].get<std::string>());
  // The folder is named as the user reads it, not in the server's modified UTF-7.
  std::string drafts = verifytest::kDrafts;
  EXPECT_TRUE(changed["issues"][0].get<std::string>().starts_with("Hash mismatch: " + drafts + "/1.eml (expected "))
      << changed;
  Json longer = Json::parse(run.answers[8]["ok"].get<std::string>());
  std::string whole = *read_file(eml_file(eml_root_, "Sent", 2));
  EXPECT_EQ(longer["issues"][0].get<std::string>().substr(0, 23), "Hash mismatch: Sent/2.e") << longer;
  // The shown value is the start, 12 hex digits, of the hash over the old bytes and the added "x":
  // the file is read to its real end, not just to the length it was saved with.
  EXPECT_NE(longer["issues"][0].get<std::string>().find("got " + sha256_hex(whole + "x").substr(0, 12) + ")"),
            std::string::npos)
      << longer;
}

TEST_F(DamagedCopies, VerifyExportRefusesWhatIsNoExport) {
  fs::path empty = copies.path() / "empty";
  fs::create_directories(empty);
  write_file(copies.path() / "file", "x");
  fs::path bom = fresh_copy(eml_root_, [](const fs::path& r) {
    write_file(r / backup::kManifestFile, "\xEF\xBB\xBF" + *read_file(r / backup::kManifestFile));
  });
  // A folder bearing the manifest's name exists but cannot be read as a file, so the answer is a
  // read error and not that no manifest was found.
  fs::path folder_named_manifest = copies.path() / "odd";
  fs::create_directories(folder_named_manifest / backup::kManifestFile);
  auto run = home.run({driver_call("verify_export", {{"exportDir", empty.string()}}),
                       driver_call("verify_export", {{"exportDir", (copies.path() / "nowhere").string()}}),
                       driver_call("verify_export", {{"exportDir", (copies.path() / "file").string()}}),
                       driver_call("verify_export", {{"exportDir", bom.string()}}),
                       driver_call("verify_export", {{"exportDir", folder_named_manifest.string()}}),
                       driver_call("verify_export", {{"exportDir", 5}}),
                       driver_call("verify_export", {{"exportDir", eml_root_.string()}}, "explorer")});
  ASSERT_EQ(run.answers.size(), 7u) << run.err;
  // An empty folder, a path that does not exist and a plain file get the same answer, since none
  // of them holds a manifest.
  for (int i : {0, 1, 2}) EXPECT_EQ(run.answers[i], (Json{{"error", kNoManifestFound}})) << i;
  EXPECT_TRUE(run.answers[3]["error"].get<std::string>().starts_with("Failed to parse manifest: expected value at line 1"))
      << run.answers[3];
  EXPECT_EQ(run.answers[4],
            (Json{{"error", "READ_FAILED:" + (folder_named_manifest / backup::kManifestFile).string() +
                                ": not a regular file (a folder)"}}));
  // A number in place of the path must give an error; its wording is left open.
  EXPECT_TRUE(run.answers[5].contains("error")) << run.answers[5];
  // The export is good, so the refusal comes from the "explorer" passed with the call and not from
  // the path.
  EXPECT_EQ(run.answers[6], (Json{{"error", "NOT_ALLOWED"}}));
}

TEST_F(DamagedCopies, OpenVerificationReportOpensOnlyExistingReports) {
  testkit::FakeDefaultHandler handler(home.data_home(), home.config_home(), {"text/plain"});
  fs::path report;
  // The report's name varies behind its fixed beginning, so it has to be looked up in the folder.
  for (const auto& e : fs::directory_iterator(eml_root_))
    if (e.path().filename().string().starts_with("Verification-report-")) report = e.path();
  ASSERT_FALSE(report.empty());
  // The same bytes as the real report under another name: the name decides, not the content.
  fs::path renamed = copies.path() / "notes.txt";
  fs::copy_file(report, renamed);
  // Differs from an accepted name in the capital ".TXT", so the ending is compared with regard to
  // case.
  fs::path capitals = copies.path() / "Verification-report-2025-03-09-1405.TXT";
  fs::copy_file(report, capitals);
  // The name fits but belongs to a folder, so existing under the right name is not enough.
  fs::path folder = copies.path() / "Verification-report-2025-03-09-1405.txt";
  fs::create_directories(folder);
  fs::path missing = copies.path() / "Verification-report-2000-01-01-0000.txt";

  auto open = [](const fs::path& p) { return driver_call("open_verification_report", {{"path", p.string()}}); };
  auto run = home.run({open(report), open(missing), open(renamed), open(capitals), open(folder), open("")},
                      {}, handler.environment());
  ASSERT_EQ(run.answers.size(), 6u) << run.err;
  EXPECT_EQ(run.answers[0], (Json{{"ok", nullptr}}));
  // The refusals share one wording, whichever condition failed, and give the path back as it was
  // passed.
  for (const auto& [i, path] : std::vector<std::pair<int, fs::path>>{{1, missing}, {2, renamed}, {3, capitals}, {4, folder}})
    EXPECT_EQ(run.answers[i], (Json{{"error", "Report not found: " + path.string()}})) << i;
  EXPECT_EQ(run.answers[5], (Json{{"error", "Report not found: "}}));
  auto received = handler.received(1);
  // One start for six calls: the refused ones must not have reached the handler.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_NE(received[0].find(report.filename().string()), std::string::npos) << received[0];

  // Offers a handler for https links but none for plain text. The report passes the check of its
  // path, and the error then comes from the attempt to open it.
  testkit::FakeDefaultHandler none(home.data_home(), home.config_home(), {"x-scheme-handler/https"});
  Json failed = home.run({open(report)}, {}, none.environment()).answers.at(0);
  EXPECT_TRUE(failed["error"].get<std::string>().starts_with("Could not open report: ")) << failed;
}

}  // namespace
}  // namespace korvanta
