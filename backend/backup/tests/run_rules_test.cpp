/*
 * Pins the small decisions a backup run makes: which manifest entries to drop, how many messages
 * to fetch together, when failed saves end a folder or the run, which folders to skip, and how
 * warnings and failures read. Nearly all of it calls the rule directly with literal input, without
 * a mail server. The last test instead drives the whole export job through a RecordingJob whose
 * hook throws, to see how an unexpected fault is reported.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <utility>

#include "backup/backup_run.hpp"
#include "backup/counted_warning.hpp"
#include "backup/fetch_layer.hpp"
#include "backup/folder_selection.hpp"
#include "backup/progress.hpp"
#include "backup/run_ends.hpp"
#include "backup/save_failures.hpp"
#include "common/disk_space.hpp"
#include "common/failure_text.hpp"
#include "mail/provider_rules.hpp"
#include "recording_job.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta::backup {
namespace {

TEST(KeptEntries, TheLastRunsEntriesGatheredAgainAreDroppedTheOthersLeft) {
  auto manifest_of = [](const std::vector<std::pair<std::string, std::uint64_t>>& entries) {
    ExportManifest m = new_export_manifest("backup", "a@b", "host", "eml");
    for (const auto& [folder, uid] : entries) add_manifest_entry(m, folder, uid, "message " + std::to_string(uid));
    return m;
  };
  auto left = [](const ExportManifest& m) {
    std::vector<std::pair<std::string, std::uint64_t>> entries;
    for (const FolderManifest& f : m.folders)
      for (const ManifestEntry& e : f.entries) entries.emplace_back(f.name, e.uid);
    return entries;
  };
  // A UID listed twice goes with both entries; the same UID of another folder, or of a folder only
  // this run has, takes nothing away.
  ExportManifest previous = manifest_of({{"A", 1}, {"A", 2}, {"A", 3}, {"A", 2}, {"B", 2}, {"B", 5}});
  // The previous manifest is changed in place. A/9 has no counterpart in it and so has no effect.
  drop_gathered_entries(previous, manifest_of({{"A", 2}, {"C", 5}, {"A", 9}}));
  EXPECT_EQ(left(previous), (std::vector<std::pair<std::string, std::uint64_t>>{{"A", 1}, {"A", 3}, {"B", 2}, {"B", 5}}));
  // This names exactly the four entries left, so nothing but the folders remains.
  drop_gathered_entries(previous, manifest_of({{"A", 1}, {"A", 3}, {"B", 2}, {"B", 5}}));
  EXPECT_TRUE(left(previous).empty());
  EXPECT_EQ(previous.folders.size(), 2u);  // the folders stay, their names for the store to look at
}

TEST(BundleLength, StopsAtUnknownOversizedOrTooManyBytes) {
  std::vector<std::uint32_t> uids;
  std::unordered_map<std::uint32_t, std::uint64_t> sizes;
  // All 120 sizes are known and small, yet the bundle ends at 50 messages, which hold 5,000,000
  // bytes.
  for (std::uint32_t u = 1; u <= 120; ++u) uids.push_back(u), sizes[u] = 100'000;
  EXPECT_EQ(bundle_length(uids, sizes), 50u);
  // An oversized message ends the bundle before itself: UIDs 1 and 2 stay, and UID 3 is left for a
  // later one.
  sizes[3] = 20'000'000;
  EXPECT_EQ(bundle_length(uids, sizes), 2u);
  // A recorded size of 0 ends the bundle at the same place as the oversized one.
  sizes[3] = 0;
  EXPECT_EQ(bundle_length(uids, sizes), 2u);
  // The second message would bring the sum to 18,000,000 bytes, so the first goes alone.
  sizes[1] = 9'000'000, sizes[2] = 9'000'000;
  EXPECT_EQ(bundle_length(uids, sizes), 1u);
  sizes[1] = 16'777'216;
  EXPECT_EQ(bundle_length(uids, sizes), 1u);
  // The answer is 1 even with no UIDs, so a caller must check for an empty list itself; with no
  // sizes known, messages go one at a time.
  EXPECT_EQ(bundle_length({}, {}), 1u);
  EXPECT_EQ(bundle_length({7, 8}, {}), 1u);
}

// Ten failed saves in a row are the limit. The first time they all fall in one folder, that folder
// is skipped and the count starts over; the next ten, in B, stop the run because a skip has been
// spent.
TEST(SaveFailureStreak, SkipsAFolderOnceThenStops) {
  SaveFailureStreak streak;
  for (int i = 0; i < 9; ++i) EXPECT_EQ(note_failed_save(streak, "A"), SaveFailureDecision::KeepGoing);
  EXPECT_EQ(note_failed_save(streak, "A"), SaveFailureDecision::SkipFolder);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(note_failed_save(streak, "B"), SaveFailureDecision::KeepGoing);
  EXPECT_EQ(note_failed_save(streak, "B"), SaveFailureDecision::StopRun);

  streak.reset();  // a successful save clears the skip too
  for (int i = 0; i < 9; ++i) note_failed_save(streak, "B");
  EXPECT_EQ(note_failed_save(streak, "B"), SaveFailureDecision::SkipFolder);

  // Four failures in A and five in B make nine; the tenth stops the run at once, with no skip
  // first, because the streak spans two folders.
  SaveFailureStreak spanning;
  for (int i = 0; i < 4; ++i) note_failed_save(spanning, "A");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(note_failed_save(spanning, "B"), SaveFailureDecision::KeepGoing);
  EXPECT_EQ(note_failed_save(spanning, "B"), SaveFailureDecision::StopRun);
}

// The first skipped message is told right away and later ones are only counted. The folder's end
// then sums them up, unless there was just one, which has been told already.
TEST(CountedWarning, TellsTheFirstTimeAndAtTheFolderEndNamesThemAll) {
  struct Case {
    std::uint32_t skipped;
    std::vector<std::string> at_end;
  } cases[] = {
      {1, {}},
      {2, {"Folder \"Inbox\": 2 messages could not be fetched and were skipped (UIDs 101, 102)."}},
      {25,
       {"Folder \"Inbox\": 25 messages could not be fetched and were skipped (UIDs 101, 102, 103, 104, 105, 106, 107, "
        "108, 109, 110 and 15 more)."}},
  };
  for (const Case& c : cases) {
    // The first text goes into the immediate warning, the second into the summary.
    CountedWarning failed{"could not be read", "could not be fetched"};
    std::vector<std::string> warnings;
    // UIDs start at 101. With 25 of them the summary names 101 to 110 and counts the other 15.
    for (std::uint32_t n = 1; n <= c.skipped; ++n) failed.note(warnings, "Inbox", 100 + n);
    EXPECT_EQ(warnings, std::vector<std::string>{"Folder \"Inbox\": a message could not be read and was skipped (UID 101)."});
    EXPECT_EQ(failed.count(), c.skipped);
    warnings.clear();
    failed.tell_all(warnings, "Inbox");
    EXPECT_EQ(warnings, c.at_end) << c.skipped;
    // Telling the summary also resets the count, so the same object can serve the next folder.
    EXPECT_EQ(failed.count(), 0u);
  }
}

// The failure text puts a bar between path and detail, so a bar within the detail becomes a slash.
// Blanks and line ends around it go, and a detail of control characters alone leaves nothing
// behind the bar.
TEST(WriteFailedMessage, CleansTheDetail) {
  EXPECT_EQ(failure_text(write_failed("/b", " a|b\r\n")), "WRITE_FAILED:/b|a/b");
  EXPECT_EQ(failure_text(write_failed("/b", "\x01\x02")), "WRITE_FAILED:/b|");
  EXPECT_EQ(write_failed("/b", "x").kind, FailureKind::WriteFailed);
  EXPECT_EQ(disk_full_failure("/x").kind, FailureKind::DiskFull);
}

TEST(FolderRules, SkipsByEntryAndBySpamJunkTrash) {
  std::vector<std::string> none;
  for (const char* name : {"INBOX/Spamfilter", "[Gmail]/Spam", "Junk E-mail", "Deleted Items", "Papierkorb", "Trash"})
    EXPECT_TRUE(should_skip_folder(name, none, true)) << name;
  // The first name is "Gelöschte Elemente" in IMAP's modified UTF-7; it is not among the names the
  // rule knows.
  for (const char* name : {"Gel&APY-schte Elemente", "Inbox"}) EXPECT_FALSE(should_skip_folder(name, none, true)) << name;
  EXPECT_FALSE(should_skip_folder("Deleted Items", none, false));
  std::vector<std::string> archive{"Archive"};
  // An entry matches anywhere in the folder's name, not just as a whole name or a parent, but its
  // case must agree.
  for (const char* name : {"Archive", "Archive/2019", "Old Archive", "Gmail Archive"})
    EXPECT_TRUE(should_skip_folder(name, archive, false)) << name;
  EXPECT_FALSE(should_skip_folder("archive", archive, false));
  EXPECT_TRUE(should_skip_folder("x", {""}, false));
}

TEST(FolderRules, GmailQueryAppendsTheLabelLessTest) {
  EXPECT_EQ(kGmailUnlabeledTest.size(), 86u);
  EXPECT_EQ(gmail_unlabeled_query(" \t"), kGmailUnlabeledTest);
  // The filter's own trailing blank is kept and a joining one added, hence two blanks before the
  // test.
  EXPECT_EQ(gmail_unlabeled_query("SINCE 1-Jan-2024 "), "SINCE 1-Jan-2024  " + std::string(kGmailUnlabeledTest));
}

TEST(ProgressTexts, RoundsMegabytesAndSummarisesFetches) {
  EXPECT_EQ(megabytes(0), "0.0");
  EXPECT_EQ(megabytes(1'572'864), "1.5");
  // One byte short of 1,048,576 still rounds to 1.0.
  EXPECT_EQ(megabytes(1'048'575), "1.0");
  EXPECT_EQ(fetch_summary_line(0, 0, 0, false), "Fetched 0 messages in 0 bundles and 0 one at a time");
  EXPECT_EQ(fetch_summary_line(120, 3, 2, true),
            "Fetched 120 messages in 3 bundles and 2 one at a time (bundles switched off after repeated failures)");
}

TEST(JobThread, AnUnexpectedFaultKeepsItsOwnTextInTheDebugLogWithoutTheSecrets) {
  testkit::TempDir destination;
  BackupJob job;
  job.source.email = "alice@example.org";
  job.source.password = "hunter2-secret";
  job.destination.folder_path = destination.path().string();
  RecordingJob link;
  bool thrown = false;
  link.after_update = [&](const RecordedProgress&) {  // the run's first update fails
    // Only the first update throws; the later ones must get through, as they carry the error lines
    // checked below.
    if (std::exchange(thrown, true)) return;
    // The password is put into the exception's text on purpose: the debug line must show it
    // masked.
    throw std::length_error("record of hunter2-secret too long");
  };
  run_local_export_thread(job, link, nullptr);
  RecordedProgress p = link.progress();
  EXPECT_EQ(p.errors, std::vector<std::string>{"Internal error during export. Already saved messages are kept."});
  EXPECT_EQ(p.debug_lines, std::vector<std::string>{"ERROR: Unexpected fault during export (std::length_error): "
                                                    "record of ******** too long"});
  EXPECT_EQ(p.log_lines.back(), "Job completed with errors.");
  EXPECT_TRUE(p.finished);
  // The job has to clear its running mark after a fault too.
  EXPECT_FALSE(link.running);
}

}  // namespace
}  // namespace korvanta::backup
