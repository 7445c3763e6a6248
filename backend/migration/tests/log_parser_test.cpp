// The copy tool's output lines as progress: a recorded run of the bundled tool against its
// expected result, the classification rules and their edge cases, the summary figures and the
// masking of secrets.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/file_io.hpp"
#include "migration/log_parser.hpp"
#include "migration/tests/progress_record.hpp"

namespace korvanta {
namespace {

using testing_progress::ProgressRecord;
namespace fs = std::filesystem;

// Feeds lines of the copy tool to the parser one at a time and compares the state they leave
// behind. A ProgressRecord owns the counters and logs and lends the parser a view of them, the
// folder pairs grow in a list beside it, and the summary is tracked from the raw lines separately.
// Lines act on what earlier ones left, such as the folder line whose pair later copies are counted
// for, so order matters and each case gets a fresh record. The number readers, the merging of
// summaries and the redaction are called directly.
fs::path data_dir() { return fs::path(KORVANTA_SOURCE_DIR) / "backend/migration/tests/data"; }

// Lines come without their newline, and a last line lacking one is still returned. A file that
// cannot be opened gives an empty list and no error, so a missing recording shows only in the
// comparison afterwards.
std::vector<std::string> file_lines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Gives [["INBOX","Archive/INBOX"]] for one pair, in the order the pairs were found. The count of
// copies a pair also carries is left out, so the recorded run does not compare it.
Json pairs_json(const std::vector<FolderPair>& pairs) {
  Json list = Json::array();
  for (const auto& p : pairs) list.push_back(Json::array({p.source, p.destination}));
  return list;
}

// Null keeps a figure that was never reported apart from a reported 0.
Json optional_json(const std::optional<std::uint64_t>& value) { return value ? Json(*value) : Json(nullptr); }

TEST(LogParser, RecordedStandInRunGivesTheExpectedProgressPairsAndSummary) {
  ProgressRecord record;
  auto view = record.view();
  std::vector<FolderPair> pairs;
  ImapsyncSummary summary;
  for (const auto& raw : file_lines(data_dir() / "standin-run.txt")) {
    // The summary gets the raw line, apart from the view: the two readers share no state.
    track_sync_summary(summary, raw);
    // Both bases are 0, as nothing was counted before this run.
    handle_imapsync_line(view, raw, pairs, 0, 0, redact_log_line);
  }
  Json got = {{"progress", record.json()},
              {"folderPairs", pairs_json(pairs)},
              {"summary",
               {{"notOnDestination", optional_json(summary.not_on_destination)},
                {"detectedErrors", optional_json(summary.detected_errors)},
                {"crossDuplicates", summary.cross_duplicates}}}};
  auto expected = read_file(data_dir() / "standin-run.expected.json");
  // Has to stop the test here, since the next line dereferences the optional.
  ASSERT_TRUE(expected);
  EXPECT_EQ(got, Json::parse(*expected)) << got.dump(2);
}

// Lines fed one after the other to a fresh record; what the record and the folder pairs hold
// afterwards. Fields left at their marks are not checked.
struct LineCase {
  const char* name;
  // A case needs several lines when one depends on another: "Folder 1/1 [A] -> [A]" sets the
  // folder, after which "Transfer started again" no longer puts CONNECTING in its place.
  std::vector<std::string> lines;
  std::vector<std::string> log;  // the visible log lines, all of them
  // Compared with current_folder, which holds a folder line's text, a state word such as
  // CONNECTING, or a marker like PARSING:INBOX:1001. The mark is a dash, so an empty text could
  // still be expected.
  std::string folder = "-";
  // Signed, unlike the counter it is compared with, so that -1 can mean unchecked and 0 stays a
  // value to expect.
  std::int64_t processed = -1;
  // Follows processed upwards where needed: 7 skipped messages on a fresh record give 7 processed
  // and a total of 7.
  std::int64_t total = -1;
  // Bytes, with the figure's unit worked out and byte_base added: 3.00 KiB over a base of 9 gives
  // 3072 + 9 = 3081. A unit the parser does not count, as in 2 TiB, gives 0.
  std::int64_t transferred = -1;
  std::vector<std::string> warnings = {};
  // Held without the cross mark of the visible log. An upper-case ERR at the start or "* NO"
  // inside a line makes an error; "error:" in lower case and "[stderr] ERR:" do not.
  std::vector<std::string> errors = {};
  // The third value of a pair is the number of messages copied for it; a dry run's lines leave it
  // at 0. A second folder line for the same source does not change the destination already held.
  std::vector<FolderPair> pairs = {};
  // Messages counted before this pass. With a base of 500, "123/4567 msgs left" gives a total of
  // 500 + 4567 = 5067 and 5067 - 123 = 4944 processed.
  std::uint64_t message_base = 0;
  std::uint64_t byte_base = 0;
  // Matters for copied lines without a "left" figure, which add one to the larger of this and the
  // base: 20 with base 500 gives 501, 600 gives 601.
  std::uint64_t start_processed = 0;
  // Counts messages whose line ends its target with "(dry run)". The same words inside a source
  // folder's name do not count, and neither do messages skipped as there already.
  std::int64_t would_copy = -1;
  std::int64_t copied = -1;  // this run's copies: neither those skipped as there already nor a dry run's
};

// Folder names are read back from the tool's \x escapes before they are used, so a name holding "]
// -> [" or a newline neither splits a pair nor passes for a second folder line. The scan message
// needs more than 1000 messages on the destination: 1000 leaves everything alone, 1001 shows it.
TEST(LogParser, ClassificationRulesAndEdgeCases) {
  const LineCase cases[] = {
      {"skipped 0 is an ordinary line", {"Messages skipped : 0"}, {"Messages skipped : 0"}, "-", 0, 0},
      {"skipped 7 adds to processed and raises total",
       {"Messages skipped : 7"},
       {"✓ 7 messages already in destination — skipped"}, "-", 7, 7},
      {"ERR, * NO inside and lower-case error",
       {"ERROR: cannot select", "x * NO [CANNOT] refused", "error: not an error"},
       {"✗ ERROR: cannot select", "✗ x * NO [CANNOT] refused", "error: not an error"},
       "-", -1, -1, -1, {}, {"ERROR: cannot select", "x * NO [CANNOT] refused"}},
      {"warnings are trimmed",
       {"  WARN: folder [X] not found  ", "Warning: slow"},
       {"⚠ WARN: folder [X] not found", "⚠ Warning: slow"},
       "-", -1, -1, -1, {"WARN: folder [X] not found", "Warning: slow"}},
      {"noise lands only in the debug log; blanks are logged",
       {"Host1: connected", "Sent 12 bytes", "Info: x", "   "},
       {"   "}},
      {"stderr lines keep their prefix",
       {"[stderr] ERR: boom", "[stderr] a * NO b"},
       {"[stderr] ERR: boom", "✗ [stderr] a * NO b"}, "-", -1, -1, -1, {}, {"[stderr] a * NO b"}},
      {"destination count 1000 leaves all alone, 1001 scans, then parsing headers",
       {"Host2: folder [Big] has 1000 messages", "Host2: folder [INBOX] has 1001 messages"},
       {"Scanning destination folder [INBOX] — 1001 existing messages..."}, "PARSING:INBOX:1001"},
      {"parsing headers sets the folder with 0",
       {"Host2: folder [INBOX] has 1001 messages", "Host2: parsing headers of folder [INBOX]"},
       {"Scanning destination folder [INBOX] — 1001 existing messages...",
        "Parsing headers in INBOX (duplicate detection)"},
       "PARSING:INBOX:0"},
      {"folder line: text, log line and one pair per source",
       {"Folder 3/12 [INBOX] -> [Archive/INBOX]", "Folder 4/12 [INBOX] -> [Other]"},
       {"Folder 3/12: INBOX -> Archive/INBOX", "Folder 4/12: INBOX -> Other"}, "4/12 [INBOX] -> [Other]", -1, -1, -1,
       {}, {}, {{"INBOX", "Archive/INBOX"}}},
      {"names holding ] stay whole on both sides",
       {"Folder 1/2 [[Gmail]/Sent Mail] -> [[Gmail]/Sent Mail]"},
       {"Folder 1/2: [Gmail]/Sent Mail -> [Gmail]/Sent Mail"}, "1/2 [[Gmail]/Sent Mail] -> [[Gmail]/Sent Mail]", -1,
       -1, -1, {}, {}, {{"[Gmail]/Sent Mail", "[Gmail]/Sent Mail"}}},
      {"names the tool wrote escaped are read back byte for byte",
       {R"(Folder 1/3 [INBOX\x5D -> \x5BOther] -> [INBOX])", R"(Folder 2/3 [z\x0AFolder 9/9 \x5BINBOX\x5D\x01x] -> [a\x5Cx41])",
        R"(msg z\x0AFolder 9/9 \x5BINBOX\x5D\x01x/4 {3} copied to a\x5Cx41/7  0.01 KiB copied  2/3 msgs left)"},
       {"Folder 1/3: INBOX] -> [Other -> INBOX", "Folder 2/3: z\nFolder 9/9 [INBOX]\x01x -> a\\x41"},
       "2/3 [z\nFolder 9/9 [INBOX]\x01x] -> [a\\x41]", 1, 3, -1, {}, {}, {{"INBOX] -> [Other", "INBOX"},
       {"z\nFolder 9/9 [INBOX]\x01x", "a\\x41", 1}}, 0, 0, 0, -1, 1},
      {"state words only while no folder is set",
       {"Transfer started at now", "Checking SEARCH", "Folder 1/1 [A] -> [A]", "Transfer started again"},
       {"Transfer started at now", "Checking SEARCH", "Folder 1/1: A -> A", "Transfer started again"},
       "1/1 [A] -> [A]", -1, -1, -1, {}, {}, {{"A", "A"}}},
      {"copies are counted for their source folder, a dry run's not",
       {"Folder 1/1 [A/2024] -> [X]", "msg A/2024/3 {10} copied to X/7  1.00 KiB copied  1/3 msgs left",
        "msg A/2024/4 {10} copied to X/? (dry run)"},
       {"Folder 1/1: A/2024 -> X"}, "1/1 [A/2024] -> [X]", -1, -1, -1, {}, {}, {{"A/2024", "X", 1}}},
      {"Transfer started sets CONNECTING", {"Transfer started at now"}, {"Transfer started at now"}, "CONNECTING"},
      {"checking if SEARCH sets PREPARING", {"we are checking if SEARCH works"}, {"we are checking if SEARCH works"},
       "PREPARING"},
      {"copied line with left in the Gmail pass",
       {"msg All/9 {10} copied to Gmail Archive/1  1.50 MiB copied  123/4567 msgs left"}, {}, "-", 4944, 5067,
       1572864 + 7, {}, {}, {}, 500, 7},
      {"copied line without left raises processed past the base",
       {"msg All/9 {10} copied to Gmail Archive/1"}, {}, "-", 501, -1, 0, {}, {}, {}, 500, 0, 20},
      {"copied line without left adds one to a larger processed",
       {"msg All/9 {10} copied to X/1"}, {}, "-", 601, -1, -1, {}, {}, {}, 500, 0, 600},
      {"a dry run's messages are checked and would be copied; those already there are not",
       {"msg INBOX/1 {10} copied to INBOX (dry run)  0.00 KiB copied  2/3 msgs left",
        "msg INBOX/2 {10} copied to Old (dry run)/INBOX (dry run)  0.00 KiB copied  1/3 msgs left",
        "Messages skipped : 5"},
       {"✓ 5 messages already in destination — skipped"}, "-", 7, 7, 0, {}, {}, {}, 0, 0, 0, 2, 0},
      {"a copied message is none that would be copied", {"msg Dry (dry run)/1 {1} copied to B/1  1.00 KiB copied  1/2 msgs left"},
       {}, "-", 1, 2, 1024, {}, {}, {}, 0, 0, 0, 0, 1},
      {"a TiB figure copies nothing", {"msg A/1 {1} copied to B/1  2 TiB copied  1/2 msgs left"}, {}, "-", 1, 2, 0},
      {"bytes copied line", {"  3.00 KiB copied"}, {}, "-", -1, -1, 3072 + 9, {}, {}, {}, 0, 9},
      {"figure in the middle of a line", {"so far 2 KiB copied in all"}, {}, "-", -1, -1, 2048},
      {"Host lines with a figure are not bytes", {"Host1 4 KiB copied so far"}, {"Host1 4 KiB copied so far"}, "-", -1, -1, 0},
      {"total bytes", {"Total bytes transferred : 622"}, {}, "-", -1, -1, 622 + 5, {}, {}, {}, 0, 5},
      {"sizes of the source",
       {"Host1 folder 1/2 [INBOX] Size: 1572864 Messages: 3", "Host1 folder 2/2 [Empty] Size: 0 Messages: 0",
        "Host1 Nb messages: 3", "Host1 Total size: 1572864 bytes"},
       {"  INBOX — 3 msgs, 1.5 MB", "Total messages: 3", "Total size: 1.5 MB"}, "-", 0, 3 + 10, -1, {}, {}, {}, 10},
      {"already synced", {"all 8 identified messages in host1 are on host2"},
       {"Sync complete: 8 messages synchronized"}, "-", 8, 8},
      {"closing lines", {"Exiting with return value 11", "Exiting with return value 0", "Transfer ended"},
       {"Exiting with return value 11", "Job completed", "Job completed"}},
      {"a count beyond 64 bits reads 0", {"Host1 Nb messages: 99999999999999999999"}, {"Total messages: 0"}, "-", -1, 0},
  };
  for (const auto& c : cases) {
    // Adds the case's name to each failure below, which would otherwise point at the same line for
    // all cases.
    SCOPED_TRACE(c.name);
    ProgressRecord record;
    // Set before the first line is fed, so that the lines start from this count.
    record.processed = c.start_processed;
    auto view = record.view();
    std::vector<FolderPair> pairs;
    for (const auto& line : c.lines) handle_imapsync_line(view, line, pairs, c.message_base, c.byte_base, redact_log_line);
    EXPECT_EQ(record.log_lines.copy(), c.log);
    // Whatever was fed must be in the debug log unchanged, noise and copied lines included, while
    // the visible log holds just what the case lists.
    EXPECT_EQ(record.debug_log.copy(), c.lines);
    // The braces keep the if/else inside the macro apart from this one.
    if (std::string(c.folder) != "-") { EXPECT_EQ(record.current_folder, c.folder); }
    if (c.processed >= 0) { EXPECT_EQ(record.processed, static_cast<std::uint64_t>(c.processed)); }
    if (c.total >= 0) { EXPECT_EQ(record.total, static_cast<std::uint64_t>(c.total)); }
    if (c.transferred >= 0) { EXPECT_EQ(record.transferred, static_cast<std::uint64_t>(c.transferred)); }
    if (c.would_copy >= 0) { EXPECT_EQ(record.would_copy, static_cast<std::uint64_t>(c.would_copy)); }
    if (c.copied >= 0) { EXPECT_EQ(record.copied, static_cast<std::uint64_t>(c.copied)); }
    // Warnings, errors and pairs have no mark for unchecked: a case that names none demands that
    // there are none.
    EXPECT_EQ(record.warnings, c.warnings);
    EXPECT_EQ(record.errors, c.errors);
    EXPECT_EQ(pairs, c.pairs);
  }
}

TEST(LogParser, The501stErrorIsDroppedButStillLogged) {
  ProgressRecord record;
  auto view = record.view();
  std::vector<FolderPair> pairs;
  // Numbered lines, so that the checks below can tell which ones were kept.
  for (int i = 1; i <= 501; ++i) handle_imapsync_line(view, "ERR: " + std::to_string(i), pairs, 0, 0, redact_log_line);
  ASSERT_EQ(record.errors.size(), 500u);
  // The list is full at 500 and keeps the earliest errors; the newest is the one dropped.
  EXPECT_EQ(record.errors.back(), "ERR: 500");
  EXPECT_EQ(record.log_lines.lines().back(), "✗ ERR: 501");
}

TEST(LogParser, CopiedBytesAndCapturedNumbers) {
  // 1.5 * 1048576 = 1572864, so the fraction is applied before the result becomes a whole number.
  EXPECT_EQ(copied_bytes("1.5 MiB copied"), 1572864u);
  EXPECT_EQ(copied_bytes("2 GiB copied"), 2147483648u);
  EXPECT_EQ(copied_bytes("0.5 KiB copied"), 512u);
  EXPECT_EQ(copied_bytes("3 TiB copied"), 0u);
  EXPECT_EQ(copied_bytes("nothing"), 0u);
  // A product too large for 64 bits stops at the maximum instead of wrapping round to a small
  // figure.
  EXPECT_EQ(copied_bytes("99999999999999999999 GiB copied"), UINT64_MAX);
  // Captures any run without blanks, even an empty one, so that rejecting a non-number is left to
  // capture_u64 and not to the pattern.
  Pattern any(R"(n=(\S*))");
  EXPECT_EQ(capture_u64("n=+12", any), 12u);
  EXPECT_EQ(capture_u64("n=+", any), std::nullopt);
  EXPECT_EQ(capture_u64("n=", any), std::nullopt);
  EXPECT_EQ(capture_u64("n=-1", any), std::nullopt);
  // One more than the largest 64-bit value gives no number, unlike the byte figure above, which
  // stops at the maximum.
  EXPECT_EQ(capture_u64("n=18446744073709551616", any), std::nullopt);
  EXPECT_EQ(capture_u64("n=\xd9\xa3", any), std::nullopt);  // ARABIC-INDIC DIGIT THREE
  EXPECT_EQ(capture_u64("m=1", any), std::nullopt);
}

// Feeds repeated and malformed figures on purpose, to show which line decides when several report
// the same thing.
TEST(LogParser, SummaryFiguresAndTheirMerge) {
  ImapsyncSummary summary;
  for (const char* line : {"Messages found in host1 not in host2 : 12", "sync is not finished, there are 5 among 9",
                           "  Messages found crossduplicate on host2 : 3", "Messages found crossduplicate on host2 : 1",
                           "Detected 2 errors", "Detected x errors", "Folder 2/3 [B] -> [B]", "Folder 1/3 [A] -> [A]"})
    track_sync_summary(summary, line);
  // The 12 is not lowered by the later 5, the last crossduplicate line replaces 3 with 1, and
  // "Detected x errors" leaves the 2 as it was.
  EXPECT_EQ(summary, (ImapsyncSummary{12, 2, 1, 0, 3, 2}));

  // The same two kinds of line in the other order: 5 comes first and 7 raises it, so the larger
  // figure stands either way.
  ImapsyncSummary raised;
  track_sync_summary(raised, "sync is not finished, there are 5 among 9");
  track_sync_summary(raised, "Messages found in host1 not in host2 : 7");
  EXPECT_EQ(raised.not_on_destination, 7u);

  ImapsyncSummary first{std::nullopt, 2, 0};
  ImapsyncSummary second{std::nullopt, 3, 4};
  // Figures add up, 2 + 3 = 5 and 0 + 4 = 4, while one that neither side reported stays absent and
  // does not turn into 0.
  EXPECT_EQ(merge_summaries(first, second), (ImapsyncSummary{std::nullopt, 5, 4}));
  EXPECT_EQ(merge_summaries(ImapsyncSummary{{}, {}, 0, 0, 6, 4}, ImapsyncSummary{{}, {}, 0, 0, 1, 1}),
            (ImapsyncSummary{{}, {}, 0, 0, 7, 5}));
  // A figure known to one side only is taken over as it is; the missing one does not wipe it out.
  EXPECT_EQ(merge_summaries(ImapsyncSummary{}, ImapsyncSummary{4, std::nullopt, 0}), (ImapsyncSummary{4, std::nullopt, 0}));
}

// Q belongs to the base64 alphabet, so only the length decides whether a run is masked: 49
// characters stay and 50 are replaced.
std::string base64_run(std::size_t n) { return std::string(n, 'Q'); }

// A flag may carry at most one digit and needs a blank and a value after it, so --passwordfile,
// --password12 and a --password at the end of the line stay as they are. The digit is not kept:
// --password1 and --password both read --password? afterwards. Several flags in one line are all
// masked.
TEST(LogParser, LineRedaction) {
  const std::pair<std::string, std::string> cases[] = {
      {"imapsync --password1 s3cret --user1 a", "imapsync --password? [REDACTED] --user1 a"},
      {"--password\t\t s3cret", "--password? [REDACTED]"},
      {"--oauthaccesstoken2 /tmp/korvanta-token-ab x", "--oauthaccesstoken? [REDACTED] x"},
      {"--secret1 \"two words\"", "--secret? [REDACTED] words\""},
      {"--passwordfile x", "--passwordfile x"},
      {"--password12 x", "--password12 x"},
      {"ends with --password", "ends with --password"},
      {"--password1 a --oauthaccesstoken1 b --secret c", "--password? [REDACTED] --oauthaccesstoken? [REDACTED] --secret? [REDACTED]"},
      {"Taking string " + base64_run(49) + " as", "Taking string " + base64_run(49) + " as"},
      {"Taking string " + base64_run(50) + " as x", "Taking string [REDACTED] as x"},
      {"Taking string " + base64_run(60) + "  as", "Taking string " + base64_run(60) + "  as"},
      {"--password1 \xff\xfe s", "--password? [REDACTED] s"},
      {"plain \xe2\x82 line", "plain \xef\xbf\xbd line"},
  };
  // The result is valid UTF-8 even where the input was not: the cut-off sequence e2 82 turns into
  // a single U+FFFD, and a value made of stray bytes disappears in its mask.
  for (const auto& [line, masked] : cases) EXPECT_EQ(redact_log_line(line), masked) << line;
}

}  // namespace
}  // namespace korvanta
