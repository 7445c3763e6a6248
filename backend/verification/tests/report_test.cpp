// The verification report: its text line by line, golden files in English and German, the report
// file, and the names by which reports are recognised.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>

#include "common/file_io.hpp"
#include "testkit/temp_dir.hpp"
#include "texts/report_texts.hpp"
#include "verification/report_document.hpp"
#include "verification/report_file.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

// 2025-03-09 14:05:30 UTC; the tests read times in UTC.
const auto kReportTime = std::chrono::system_clock::from_time_t(1741529130);

// Fixture that pins the clock's zone and offers a fixed context plus helpers that read a built
// report back as text. The tests compare what the reader of a report sees, so a change of wording,
// spacing or line order shows up here.
class Report : public testing::Test {
 protected:
  // Report time is printed in local time, so the zone has to be fixed before a report is built:
  // kReportTime must come out as 14:05 on any machine. tzset makes the C library take up the
  // changed variable.
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
  }

  // Language and job type vary between tests, the rest is fixed. The address is expected masked in
  // the Source line, while the destination path, which holds the same address, is compared in
  // full.
  static ReportContext context(const std::string& language = "en", JobType type = JobType::Backup) {
    return ReportContext{language, type, "erin@example.org", "/home/erin/Mail/backup-erin@example.org-eml", kReportTime};
  }

  // Splits at line feeds and drops them, so a blank line becomes an empty string and the final
  // line feed adds no element. Tests rely on the positions: index 4 is the Job line, index 6 the
  // Destination line.
  static std::vector<std::string> lines(const VerificationResult& r, const ReportContext& c = context()) {
    std::vector<std::string> out;
    std::istringstream in(build_verification_report(r, c));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  // Returns the whole line, prefix included, from an English backup report. When no line matches,
  // the text "(none)" makes the caller's expectation fail with something readable.
  static std::string line_after(const VerificationResult& r, const std::string& prefix) {
    for (const std::string& line : lines(r))
      if (line.starts_with(prefix)) return line;
    return "(none)";
  }

  // The whole line must be equal, so the two blanks that indent a note or an issue are part of the
  // wanted text.
  static bool has_line(const VerificationResult& r, const std::string& wanted, const ReportContext& c = context()) {
    for (const std::string& line : lines(r, c))
      if (line == wanted) return true;
    return false;
  }
};

// Stores the counts as given and does not reconcile them. Expected may exceed present plus
// missing, as with the archive folder of the golden record (5, 4, 0), where the difference belongs
// to a folder that could not be checked.
FolderCheck checked(const std::string& name, std::uint64_t expected, std::uint64_t present, std::uint64_t missing,
                    std::uint64_t fresh = 0) {
  FolderCheck f;
  f.name = name;
  f.expected = expected;
  f.present = present;
  f.missing = missing;
  f.new_during_run = fresh;
  return f;
}

// The record of the golden files: one message missing, one arrived, a renumbered folder, an
// unchecked folder, a checksum problem.
VerificationResult golden_record() {
  VerificationResult r;
  r.kind = "local";
  r.format = "eml";
  FolderCheck inbox = checked("INBOX", 4, 3, 1, 1);
  inbox.missing_items.push_back({12, "Quarterly report", "Tue, 1 Dec 2026 10:00:00 +0100"});
  FolderCheck drafts = checked("Entw\u00fcrfe", 2, 2, 0);
  FolderCheck archive = checked("Archive (new from 2025-03-09)", 5, 4, 0);
  archive.unchecked = "uidvalidity_changed";
  r.folders = {inbox, drafts, archive};
  r.renumbered.push_back({"Archive", "Archive (new from 2025-03-09)"});
  r.hash_checked = 9;
  r.hash_verified = 8;
  r.hash_failed = 1;
  r.hash_issues = {"Hash mismatch: INBOX/7.eml (expected 3a7bd3e2360a, got 0cbc6611f554)"};
  // Called last, when folders and checksum counts are in place; this function sets no status or
  // totals by hand.
  summarize_verification(r);
  return r;
}

// Compares the complete text, so any change to the wording, the layout or golden_record needs both
// golden files changed as well. The assertion comes before the dereference and ends the test at
// the first file that cannot be read.
TEST_F(Report, MatchesTheGoldenFileInEachLanguage) {
  for (const char* language : {"en", "de"}) {
    auto golden = read_file(fs::path(KORVANTA_SOURCE_DIR) / "backend/verification/tests/golden" /
                            (std::string("report-") + language + ".txt"));
    ASSERT_TRUE(golden) << language;
    EXPECT_EQ(build_verification_report(golden_record(), context(language)), *golden) << language;
  }
}

// The rows fix which finding wins. For an incomplete copy the larger of missing and tool_missing
// is named: 3 and 5 give 5, 3 and 2 give 3, 0 and 1 give 1. Only when both are zero does the
// sentence turn to checksums, even with 0 failures. An unchecked status hides all counts, here 3,
// 2 and 4. One email has a sentence of its own; zero takes the plural.
TEST_F(Report, ResultSentenceFollowsStatusAndCounts) {
  struct Case {
    const char* status;
    std::uint64_t expected, missing, hash_failed;
    std::optional<std::uint64_t> tool_missing;
    const char* sentence;
  } cases[] = {
      {"complete", 1, 0, 0, {}, "The email is in the copy and was checked."},
      {"complete", 0, 0, 0, {}, "All 0 emails are in the copy"},
      {"complete", 7, 0, 0, {}, "All 7 emails are in the copy"},
      {"incomplete", 9, 3, 0, 5, "5 emails are missing from the copy."},
      {"incomplete", 9, 3, 0, 2, "3 emails are missing from the copy."},
      {"incomplete", 9, 0, 0, 1, "1 email is missing from the copy."},
      {"incomplete", 9, 0, 2, {}, "2 files in the copy do not match their checksum."},
      {"incomplete", 9, 0, 0, 0, "0 files in the copy do not match their checksum."},
      {"unchecked", 9, 3, 2, 4, "The copy could not be fully checked."},
      {"not_verified", 1, 0, 0, {}, "The copy could not be fully checked."},
  };
  for (const auto& c : cases) {
    VerificationResult r;
    r.status = c.status;
    r.expected = c.expected;
    r.missing = c.missing;
    r.hash_failed = c.hash_failed;
    r.tool_missing = c.tool_missing;
    // Only the beginning is compared, because the sentence may go on: the rows for 0 and 7 emails
    // stop before its end.
    EXPECT_TRUE(line_after(r, "Result: ").starts_with(std::string("Result: ") + c.sentence))
        << c.status << " " << line_after(r, "Result: ");
  }
}

// Values start in column 13: the longest English labels, such as "Destination:", take twelve
// columns and one blank follows. "Job:" therefore gets nine blanks.
TEST_F(Report, HeaderPadsLabelsAndLeavesAnEmptyFormatOut) {
  VerificationResult r;
  r.format = "mbox";
  auto with_format = lines(r);
  // The app version is spelled out in the expected lines and has to follow the version the report
  // prints. The format is stored in lower case and shown in capitals.
  EXPECT_EQ(std::vector<std::string>(with_format.begin(), with_format.begin() + 8),
            (std::vector<std::string>{"Korvanta \u2013 Verification report", "==============================",
                                      "Created:     2025-03-09 14:05", "App version: 0.3.4-beta11", "Job:         Backup",
                                      "Source:      e***@example.org",
                                      "Destination: /home/erin/Mail/backup-erin@example.org-eml", "Format:      MBOX"}));
  // Without a format its line disappears altogether, so index 7 now holds the blank line that ends
  // the header.
  r.format.clear();
  EXPECT_EQ(lines(r)[6], "Destination: /home/erin/Mail/backup-erin@example.org-eml");
  EXPECT_EQ(lines(r)[7], "");
  EXPECT_EQ(lines(r, context("en", JobType::Archive))[4], "Job:         Archive");
  // Chinese marks its labels with the full-width colon and sets no blank after it: the longest
  // labels (four wide characters and the colon, ten columns) run straight into their values
  auto chinese = lines(r, context("zh", JobType::Migration));
  EXPECT_EQ(chinese[2], "\u521b\u5efa\u65f6\u95f4\uff1a2025-03-09 14:05");
  // The short label takes six columns, two characters and the wide colon, so four blanks bring it
  // to the same ten columns.
  EXPECT_EQ(chinese[4], "\u4efb\u52a1\uff1a    \u8fc1\u79fb");
  // French sets a no-break space before its colon
  EXPECT_TRUE(lines(r, context("fr", JobType::Backup))[4].starts_with("Op\u00e9ration\u00a0: ")) << lines(r, context("fr"))[4];
}

// One record is changed step by step, so earlier values stay set: the detail given for the first
// note is also expected, in brackets, behind the second.
TEST_F(Report, NotesExplainTheDifferences) {
  VerificationResult r;
  r.status = "unchecked";
  r.note = "not_verified";
  EXPECT_TRUE(has_line(r, "  The check could not be carried out."));
  r.note_detail = "destination: connection refused";
  EXPECT_TRUE(has_line(r, "  The check could not be carried out. (destination: connection refused)"));
  r.note = "count_failed";
  EXPECT_TRUE(has_line(r, "  The number of emails in the source or destination could not be read. "
                          "(destination: connection refused)"));
  // Each of these four counts brings its own line, independent of the note. The values 1 and later
  // 4 or 2 cover singular and plural, where verbs and pronouns change along with the noun.
  r.new_during_run = 1;
  r.gone_during_run = 2;
  r.elsewhere = 3;
  r.surplus = 1;
  EXPECT_TRUE(has_line(r, "1 new email arrived during the run. It is not in this copy; another run will pick it up."));
  EXPECT_TRUE(has_line(r, "2 emails may have been deleted or moved at the provider during the run and are therefore "
                          "not in this copy. Simply run it again to bring the copy up to date."));
  EXPECT_TRUE(has_line(r, "3 emails were already in another folder at the destination and were not filed there again."));
  EXPECT_TRUE(has_line(r, "The destination holds 1 more email than the source \u2013 possibly a duplicate or an email "
                          "that was there before."));
  r.new_during_run = 4;
  r.surplus = 2;
  EXPECT_TRUE(has_line(r, "4 new emails arrived during the run. They are not in this copy; another run will pick them up."));
  EXPECT_TRUE(line_after(r, "The destination holds 2 more emails").ends_with("were there before."));
}

// The name column is as wide as the widest entry plus two, and each count is right-aligned under
// its heading. "Sent -> Sent Items" has 18 columns, so names take 20 and the expected count ends
// at column 30, below the last letter of "expected".
TEST_F(Report, FolderTableAlignsCountsUnderTheirHeadings) {
  VerificationResult r;
  r.kind = "migration";
  FolderCheck same = checked("INBOX", 100, 100, 0, 3);
  same.destination = "INBOX";
  FolderCheck mapped = checked("Sent", 5, 4, 1);
  mapped.destination = "Sent Items";
  FolderCheck failed = checked("Trash", 0, 0, 0);
  failed.unchecked = "count_failed";
  r.folders = {same, mapped, failed};
  auto all = lines(r);
  auto heading = std::find(all.begin(), all.end(), "Folder                expected  present  missing     new");
  // The iterator is indexed below to reach the rows after the heading, so the test must stop here
  // if the heading was not found.
  ASSERT_NE(heading, all.end()) << build_verification_report(r, context());
  // The destination is named only where it differs from the source folder.
  EXPECT_EQ(heading[1], "INBOX                      100      100        0       3");
  EXPECT_EQ(heading[2], "Sent -> Sent Items           5        4        1       0");
  EXPECT_EQ(heading[3], "Trash" + std::string(17, ' ') + "not checked: The number of emails in the source or destination could "
                        "not be read.");

  FolderCheck renumbered = checked("Old", 5, 4, 0);
  renumbered.unchecked = "uidvalidity_changed_earlier";
  FolderCheck longest = checked(std::string(70, 'x'), 1, 1, 0);
  r.folders = {renumbered, longest};
  // Assigning the new lines invalidates the old iterator, so the heading has to be searched again.
  all = lines(r);
  heading = std::find_if(all.begin(), all.end(), [](const std::string& l) { return l.starts_with("Folder "); });
  ASSERT_NE(heading, all.end());
  // A name widens the column to 60 at most: 60 plus two is 62, that is "Folder" and 56 blanks. The
  // 70 characters below are printed in full and shift their own counts by eight.
  EXPECT_EQ(*heading, "Folder" + std::string(56, ' ') + "  expected  present  missing     new");
  EXPECT_TRUE(heading[1].starts_with("Old" + std::string(59, ' ') + "  not checked: "));
  // Present and expected are added to the reason here; the Trash row above, with 0 of 0, ends with
  // the reason alone.
  EXPECT_TRUE(heading[1].ends_with(" (4/5)"));
  EXPECT_EQ(heading[2], std::string(70, 'x') + "         1        1        0       0");  // pushed right

  // padded by display width: each of the seven Japanese characters takes two columns
  r.folders = {checked("INBOX", 3, 3, 0), checked("\u65e5\u672c\u8a9e\u306e\u30e1\u30fc\u30eb", 2, 2, 0)};
  all = lines(r);
  heading = std::find(all.begin(), all.end(), "Folder" + std::string(12, ' ') + "expected  present  missing     new");
  ASSERT_NE(heading, all.end()) << build_verification_report(r, context());
  EXPECT_EQ(heading[1], "INBOX" + std::string(11, ' ') + "         3        3        0       0");
  // Seven characters of two columns make 14, plus two is 16, the width INBOX reaches with eleven
  // blanks. Padding by bytes or characters would break the alignment.
  EXPECT_EQ(heading[2], "\u65e5\u672c\u8a9e\u306e\u30e1\u30fc\u30eb  " + std::string("         2        2        0       0"));

  r.folders.clear();
  all = lines(r);
  // With no folders the word "Folder" itself sets the width, 6 plus 2, and a blank line follows
  // the heading.
  heading = std::find(all.begin(), all.end(), "Folder    expected  present  missing     new");
  ASSERT_NE(heading, all.end());
  EXPECT_EQ(heading[1], "");
}

// The record's kind chooses the lines: a migration is described by counts per folder and what the
// tool reported, a local copy by its checksums.
TEST_F(Report, MethodLinesSayHowTheCopyWasChecked) {
  VerificationResult migration;
  migration.kind = "migration";
  migration.tool_missing = 4;
  EXPECT_TRUE(has_line(migration, "The number of emails per folder was compared between source and destination."));
  EXPECT_TRUE(has_line(migration, "Checksums: not applicable (migration to another mailbox)."));
  EXPECT_TRUE(has_line(migration, "imapsync reports at the end: 4 emails of the source are not in the destination."));

  VerificationResult local;
  local.kind = "local";
  local.hash_checked = 12;
  local.hash_verified = 10;
  local.hash_failed = 2;
  local.mbox_counted = 30;
  // Sixty issues go beyond the limit of the list, which ends after the fiftieth.
  for (int i = 1; i <= 60; ++i) local.hash_issues.push_back("issue " + std::to_string(i));
  EXPECT_TRUE(has_line(local, "Checksums (SHA-256): 12 files re-read, 10 match, 2 missing or different."));
  EXPECT_TRUE(has_line(local, "30 emails from earlier runs are listed in the MBOX file but were not checked one by one "
                              "by checksum."));
  EXPECT_TRUE(has_line(local, "  issue 50"));
  EXPECT_FALSE(has_line(local, "  issue 51"));
}

// The missing count and the named items are separate. INBOX misses 5 but names 2, so "3 more"
// follows; Junk names none and gets only its heading; Drafts misses nothing and is left out.
TEST_F(Report, MissingListNamesWhatItCanAndCountsTheRest) {
  VerificationResult r;
  r.kind = "local";
  FolderCheck a = checked("INBOX", 9, 4, 5);
  // A subject of blanks alone counts as none, while leading blanks before real text are kept. An
  // empty date also drops the dash before it.
  a.missing_items = {{3, " \t ", "Mon, 2 Mar 2026"}, {4, "  Indented", ""}};
  FolderCheck b = checked("Sent", 2, 0, 2);
  b.missing_items = {{1, "One", ""}, {2, "Two", ""}};
  FolderCheck c = checked("Junk", 1, 0, 1);
  r.folders = {a, b, c, checked("Drafts", 1, 1, 0)};
  auto all = lines(r);
  auto heading = std::find(all.begin(), all.end(), "Missing emails (subject \u2013 date):");
  ASSERT_NE(heading, all.end());
  // Comparing up to the end of the report also shows that nothing follows this list.
  EXPECT_EQ(std::vector<std::string>(heading + 1, all.end()),
            (std::vector<std::string>{"  INBOX (5)", "    UID 3 \u2013 (no subject) \u2013 Mon, 2 Mar 2026",
                                      "    UID 4 \u2013   Indented", "    \u2026 and 3 more", "  Sent (2)",
                                      "    UID 1 \u2013 One", "    UID 2 \u2013 Two", "  Junk (1)"}));
  auto chinese = lines(r, context("zh"));
  heading = std::find(chinese.begin(), chinese.end(), "\u7f3a\u5c11\u7684\u90ae\u4ef6\uff08\u4e3b\u9898 \u2013 \u65e5\u671f\uff09\uff1a");
  ASSERT_NE(heading, chinese.end());
  EXPECT_EQ(heading[1], "  INBOX\uff085\uff09");
  // a folder named like the form's placeholders keeps its name
  r.folders = {checked("{detail} {text}", 1, 0, 1)};
  // Text from the mailbox must not be read as a template once it has been filled in.
  EXPECT_TRUE(has_line(r, "  {detail} {text} (1)"));
  r.folders = {checked("INBOX", 1, 1, 0)};
  EXPECT_FALSE(has_line(r, "Missing emails (subject \u2013 date):"));
}

// The first character is kept whole, even where it takes two bytes in UTF-8. The domain starts at
// the first at sign, and without one nothing follows the asterisks.
TEST(MaskEmail, KeepsTheFirstCharacterAndTheDomain) {
  EXPECT_EQ(mask_email("erin@example.org"), "e***@example.org");
  EXPECT_EQ(mask_email(""), "***");
  EXPECT_EQ(mask_email("local"), "l***");
  EXPECT_EQ(mask_email("\u00e9lise@example.org"), "\u00e9***@example.org");
  EXPECT_EQ(mask_email("a@b@c"), "a***@b@c");
}

TEST(PadRight, CountsColumnsAndNeverShortens) {
  EXPECT_EQ(pad_right("\u4efb\u52a1:", 7), "\u4efb\u52a1:  ");  // two wide characters and a colon: 5 columns
  // Five columns although six bytes, so two blanks are added.
  EXPECT_EQ(pad_right("\u00c4rger", 7), "\u00c4rger  ");
  EXPECT_EQ(pad_right("abcdef", 3), "abcdef");
}

TEST_F(Report, FileCarriesByteOrderMarkAndLineFeedsAndTheSetFields) {
  testkit::TempDir dir;
  VerificationResult r = golden_record();
  // Both folder levels are new and get created. The file name takes its word from the language and
  // its time, to the minute, from the context.
  auto written = write_verification_report(r, dir.path() / "new" / "reports", context("de"));
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(*written, dir.path() / "new" / "reports" / "Pruefbericht-2025-03-09-1405.txt");
  auto bytes = read_file(*written);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(bytes->find('\r'), std::string::npos);
  EXPECT_EQ(bytes->back(), '\n');
  // The record keeps the text without the three bytes of the mark.
  EXPECT_EQ(r.report_text, bytes->substr(3));
  EXPECT_EQ(r.report_path, written->string());

  // A later report of the same minute gets a name of its own; the earlier one stays as it was.
  std::string first = *bytes;
  // Changes the text of the next report, so that overwriting the first file would be noticed
  // below.
  r.folders.clear();
  auto second = write_verification_report(r, dir.path() / "new" / "reports", context("de"));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->filename(), "Pruefbericht-2025-03-09-1405-2.txt");
  // Chinese and English share the same file word, so the English report becomes number 2 although
  // it is the first in its language.
  ASSERT_TRUE(write_verification_report(r, dir.path() / "new" / "reports", context("zh")));
  ASSERT_TRUE(write_verification_report(r, dir.path() / "new" / "reports", context("en")));
  ASSERT_TRUE(write_verification_report(r, dir.path() / "new" / "reports", context("de")));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path() / "new" / "reports")) names.push_back(e.path().filename());
  // Directory order is unspecified. A hyphen sorts before a full stop, which puts the numbered
  // names ahead of the plain one.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Pruefbericht-2025-03-09-1405-2.txt", "Pruefbericht-2025-03-09-1405-3.txt",
                                             "Pruefbericht-2025-03-09-1405.txt", "Verification-report-2025-03-09-1405-2.txt",
                                             "Verification-report-2025-03-09-1405.txt"}));
  EXPECT_EQ(*read_file(*written), first);
  EXPECT_EQ(*read_file(*second), "\xEF\xBB\xBF" + build_verification_report(r, context("de")));
}

TEST_F(Report, FileErrorsLeaveTheRecordAlone) {
  testkit::TempDir dir;
  // A regular file in the place of a parent folder makes creating the report folder fail.
  write_file(dir.path() / "plain", "x");
  VerificationResult r;
  // A value from before shows that a failed write leaves the path untouched.
  r.report_path = "earlier";
  auto folder_failed = write_verification_report(r, dir.path() / "plain" / "reports", context());
  ASSERT_FALSE(folder_failed);
  EXPECT_TRUE(folder_failed.error().starts_with("Could not create report folder: ")) << folder_failed.error();
  // a folder that takes no files (even from root)
  auto file_failed = write_verification_report(r, "/proc/self/fdinfo", context());
  ASSERT_FALSE(file_failed);
  EXPECT_TRUE(file_failed.error().starts_with("Could not write verification report: ")) << file_failed.error();
  EXPECT_EQ(r.report_path, "earlier");
  EXPECT_EQ(r.report_text, "");
}

// Recognition needs a known word with its hyphen and the exact ending ".txt". The stamp is the
// last 15 bytes before the ending, or the whole name if shorter: "2025-03-09-1405-1" has 17, so
// its first two are lost. A number from 2 up is instead padded to four digits, so that 0002 sorts
// before 0012 as text.
TEST(ReportNames, AreRecognisedByFileWordAndEnding) {
  struct Case {
    const char* name;
    bool report;
    std::optional<std::string> stamp;
  } cases[] = {
      {"Verification-report-2025-03-09-1405.txt", true, "2025-03-09-1405"},
      {"Verification-report-2025-03-09-1405-2.txt", true, "2025-03-09-1405-0002"},  // the second of that minute
      {"Verification-report-2025-03-09-1405-12.txt", true, "2025-03-09-1405-0012"},
      {"Verification-report-2025-03-09-1405-1.txt", true, "25-03-09-1405-1"},  // no later report's number
      {"Pruefbericht-x.txt", true, "Pruefbericht-x"},
      {"Dogrulama-raporu-2025-03-09-1405.txt", true, "2025-03-09-1405"},
      {"Rapport-de-verification-.txt", true, "e-verification-"},
      {"verification-report-2025-03-09-1405.txt", false, {}},
      {"Verification-report-2025-03-09-1405.TXT", false, {}},
      {"Verification-report-2025-03-09-1405.txt.bak", false, {}},
      {"Verification-report.txt", false, {}},
      {"notes.txt", false, {}},
      {"Pruefbericht-\u00fc2025-03-09-140.txt", true, {}},  // the stamp would begin inside "ü"
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_verification_report_name(c.name), c.report) << c.name;
    auto parsed = parse_report_file_name(fs::path("/logs/reports") / c.name);
    // A name can be recognised and still give no stamp, as the last row shows, so the two results
    // are checked separately.
    EXPECT_EQ(parsed.has_value(), c.stamp.has_value()) << c.name;
    if (parsed && c.stamp) {
      EXPECT_EQ(parsed->first, *c.stamp) << c.name;
      EXPECT_EQ(parsed->second, fs::path("/logs/reports") / c.name);
    }
  }
}

}  // namespace
}  // namespace korvanta
