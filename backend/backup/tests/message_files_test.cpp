/*
 * Checks how messages reach the disk as EML files and MBOX records, and how the small state files
 * beside them are written and read back. Each test gets its own temporary root, with directories
 * assigned for INBOX and INBOX/Work. The MBOX cases save through save_alone and turn the offsets,
 * lengths and quote positions it returns into manifest entries, which recheck_mbox_entry then
 * holds against the file. State cases plant file contents by hand and read them through the real
 * readers. Later steps in a test often build on what earlier ones left on the disk, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "backup/folder_map.hpp"
#include "backup/eml_files.hpp"
#include "backup/folder_state.hpp"
#include "backup/mbox_files.hpp"
#include "backup/mbox_recheck.hpp"
#include "backup/mbox_separator.hpp"
#include "backup/tests/separator_line.hpp"
#include "backup/mbox_store.hpp"
#include "backup/mbox_writer.hpp"
#include "common/file_io.hpp"
#include "common/sha256.hpp"
#include "mail/envelopes.hpp"
#include "testkit/appended_file.hpp"
#include "testkit/run_process.hpp"
#include "testkit/temp_dir.hpp"
#include "backup/tests/mbox_saved_alone.hpp"

namespace korvanta::backup {
namespace {

// GoogleTest builds a new fixture for each test, so files, UID lists and UIDVALIDITY values do not
// carry over from one test to the next.
class MessageFiles : public ::testing::Test {
 protected:
  // Only works out the path and creates nothing; a test that plants a file there before any writer
  // ran has to create the directory first.
  std::filesystem::path dir(const char* name) { return root.path() / to_path(folder_dir_for(dirs, name)); }
  testkit::TempDir root;
  FolderDirs dirs = assign_folder_dirs({}, {"INBOX", "INBOX/Work"});
};

TEST_F(MessageFiles, EmlIsWrittenWholeUnderItsFinalName) {
  // The three steps of an EML save: open the folder's directory, write the bytes under a part
  // name, then let finish() give them the final name. The first failure is returned as it is, so
  // the checks below see the error of whichever step failed.
  auto write = [&](std::uint64_t uid, std::string_view bytes) -> Expected<void> {
    auto dir = open_eml_dir(root.path(), folder_dir_for(dirs, "INBOX"));
    if (!dir) return dir.failure();
    auto pending = write_eml_part(dir.value(), root.path(), uid, bytes);
    if (!pending) return pending.failure();
    return pending->finish(root.path(), false);
  };
  ASSERT_TRUE(write(5, "Subject: x\r\n\r\nbody\r\n"));
  EXPECT_EQ(*read_file(dir("INBOX") / "5.eml"), "Subject: x\r\n\r\nbody\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir("INBOX") / ".5.eml.part"));

  // A directory already holds the final name, so the save must fail. The part file has to be gone
  // afterwards and the directory left as it was.
  std::filesystem::create_directory(dir("INBOX") / "7.eml");
  auto written = write(7, "x");
  ASSERT_FALSE(written);
  EXPECT_TRUE(written.error().starts_with("Failed to write EML file: ")) << written.error();
  EXPECT_FALSE(std::filesystem::exists(dir("INBOX") / ".7.eml.part"));
  EXPECT_TRUE(std::filesystem::is_directory(dir("INBOX") / "7.eml"));
}

// The folder's directory is held from its opening: a link in its place is refused then, and one
// planted there later is never written through, the files going on into the directory held.
TEST_F(MessageFiles, EmlFolderIsNeverReachedThroughALink) {
  testkit::TempDir elsewhere;
  // The link stands where the folder's directory belongs before anything is opened, so the opening
  // itself must fail, with a kind that tells it from an ordinary I/O error.
  std::filesystem::create_directory_symlink(elsewhere.path(), dir("INBOX"));
  auto refused = open_eml_dir(root.path(), folder_dir_for(dirs, "INBOX"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.failure().kind, FailureKind::UnexpectedEntry);

  std::filesystem::remove(dir("INBOX"));
  auto held = open_eml_dir(root.path(), folder_dir_for(dirs, "INBOX"));
  ASSERT_TRUE(held);
  // The directory is moved away while its handle is open and a link takes its old name. The file
  // must turn up as moved/3.eml: had the write gone by path again, it would have landed in
  // `elsewhere`.
  std::filesystem::rename(dir("INBOX"), root.path() / "moved");
  std::filesystem::create_directory_symlink(elsewhere.path(), dir("INBOX"));
  auto pending = write_eml_part(held.value(), root.path(), 3, "x");
  ASSERT_TRUE(pending);
  ASSERT_TRUE(pending->finish(root.path(), false));
  EXPECT_EQ(*read_file(root.path() / "moved" / "3.eml"), "x");
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
}

TEST_F(MessageFiles, MboxQuotesFromLinesInHeaderAndBody) {
  // Every line of ">" any number of times, then "From ", gets one ">" more, so that taking one off
  // each such line gives the message back.
  std::string message =
      "From x\r\nSubject: q\r\nFrom old@host Mon Jan  1 00:00:00 2001\r\n>From h\r\n\r\nFrom here\r\n>From kept\r\n"
      ">>From y\r\n> From z\r\n>From\r\nFrom\r\nFromage\r\nFrom \r\nend";
  QuotedBody q = quote_mbox_body(message);
  // Lines such as "> From z", ">From" and "Fromage" stay untouched, because "From" and its space
  // must follow the ">" marks directly. "From " with nothing behind it is quoted.
  EXPECT_EQ(q.body,
            ">From x\r\nSubject: q\r\n>From old@host Mon Jan  1 00:00:00 2001\r\n>>From h\r\n\r\n>From here\r\n"
            ">>From kept\r\n>>>From y\r\n> From z\r\n>From\r\nFrom\r\nFromage\r\n>From \r\nend");
  // The offsets count in the quoted body, not in the message: each is the place of an added ">".
  // The line "From old@host" starts at byte 20 of the message, but the mark added at byte 0 moves
  // it on, hence 21.
  EXPECT_EQ(q.quote_offsets, (std::vector<std::uint64_t>{0, 21, 62, 74, 86, 99, 142}));
  EXPECT_EQ(quote_mbox_body("\nFrom a\n").body, "\n>From a\n");  // no header at all
}

TEST_F(MessageFiles, MboxRecordsDescribeWhereEachMessageLies) {
  auto path = mbox_path_for_folder(dirs, root.path(), "INBOX/Work");
  EXPECT_EQ(path, root.path() / "INBOX" / "Work.mbox");
  auto first = save_alone(root.path(), dirs, "INBOX/Work", "a@b Mon Dec 14 16:05:09 2026", "S: 1\r\n\r\nFrom x\r\n", 1);
  auto second = save_alone(root.path(), dirs, "INBOX/Work", "c@d date", "no final line feed", 2);
  auto third = save_alone(root.path(), dirs, "INBOX/Work", "e@f date", "", 3);
  ASSERT_TRUE(first && second && third);
  // A record's length covers its separator line, the quoted body and the line feeds behind it, so
  // each record begins exactly where the one before it ends.
  EXPECT_EQ(second->record_offset, first->record_len);
  EXPECT_EQ(third->record_offset, first->record_len + second->record_len);
  // A message ending in a line feed gets one more as the blank line between records, one without
  // gets two. The empty message gets just one after its separator line.
  EXPECT_EQ(*read_file(path),
            "From a@b Mon Dec 14 16:05:09 2026\nS: 1\r\n\r\n>From x\r\n\n"
            "From c@d date\nno final line feed\n\n"
            "From e@f date\n\n");
  auto dir = FolderHandle::open_holding(root.path(), path);
  ASSERT_TRUE(dir);
  // Sizes leave out the separator, the added ">" and the closing line feeds: 6 + 2 + 8 = 16 bytes
  // for the first message, although its quoted line takes 9 in the file.
  std::uint64_t sizes[] = {16, 18, 0};  // the messages' own bytes
  for (std::size_t k = 0; k < 3; ++k) {
    const MboxAppendInfo& info = *(k == 0 ? first : k == 1 ? second : third);
    std::string record = read_file(path)->substr(info.record_offset, info.record_len);
    // Two checksums are kept apart: record_sha256 is over the whole record as it lies in the file,
    // message_sha256 over the message with its quoting taken off again.
    EXPECT_EQ(sha256_digest(record), info.record_sha256);
    ManifestEntry entry{k + 1, sizes[k], info.message_sha256,
                        PackedPlace(info.record_offset, info.record_len, info.quote_offsets)};
    EXPECT_TRUE(recheck_mbox_entry(*dir, path.filename(), entry)) << k;
  }
}

// The time is written as the sender's clock showed it, with the zone dropped: 10:00 +0100 stays
// 10:00. The weekday is worked out from the date. Two-digit years up to 49 fall in the 2000s, and
// 99 means 1999.
TEST_F(MessageFiles, FromLineIsTheTraditionalFormWithAOneWordSender) {
  struct Case {
    const char* sender;
    const char* date;
    const char* line;
  } cases[] = {
      {"a@b", "Tue, 15 Dec 2026 10:00:00 +0100", "a@b Tue Dec 15 10:00:00 2026"},
      {"a@b", "Mon, 1 Dec 2026 10:00:00 +0100", "a@b Tue Dec 01 10:00:00 2026"},  // the day named wrongly
      {"Carl Carter/NA/Enron@enron.com", "15 Dec 2026 09:05 -0800 (PST)",
       "Carl_Carter/NA/Enron@enron.com Tue Dec 15 09:05:00 2026"},
      {"x@y", "Wed,  1 Dec 99 23:59:60 GMT", "x@y Wed Dec 01 23:59:60 1999"},
      {"x@y", "Sat, 1 Jan 05 00:00:00 +0000", "x@y Sat Jan 01 00:00:00 2005"},
      {"x@y", "1 Jan 49 10:00:00 +0000", "x@y Fri Jan 01 10:00:00 2049"},
      {"x@y", "Fri, 1 Jan 102 10:00:00 +0000", "x@y Tue Jan 01 10:00:00 2002"},  // three digits: from 1900
      {"x@y", "1 Jan 1970 00:00:00 +0100", "x@y Thu Jan 01 00:00:00 1970"},
      {"x@y", "31 Dec 9999 23:59:59 -1200", "x@y Fri Dec 31 23:59:59 9999"},
      // The forms the identity of a message reads as well.
      {"x@y", "15 DEC 2026 10:00:00 +0100", "x@y Tue Dec 15 10:00:00 2026"},
      {"x@y", "tue, 15 Dec 2026 10:00:00 +0100", "x@y Tue Dec 15 10:00:00 2026"},
      {"x@y", "Tuesday, 15 Dec 2026 10:00:00 +0100", "x@y Tue Dec 15 10:00:00 2026"},
      {"x@y", "Tue,15 Dec 2026 10:00:00 +0100", "x@y Tue Dec 15 10:00:00 2026"},
      {"x@y", "Tue, 15 Dec 2026 (sent) 10:00:00 +0100", "x@y Tue Dec 15 10:00:00 2026"},
  };
  // The year limits apply to the date as written, not to its UTC value: midnight on 1 Jan 1970 at
  // +0100 is still 1969 in UTC, yet it is kept.
  for (const Case& c : cases) EXPECT_EQ(mbox_from_line(c.sender, c.date), c.line) << c.date;
  // Unreadable, or a year before 1970 or beyond four digits: the current time.
  for (const char* unreadable : {"", "d\tx", "31 Feb 2026 10:00:00 +0000", "15 Dec 2026 25:00 +0000", "15 Foo 2026 10:00",
                                 "Thu, 22 Aug 0102 12:07:35 +0800", "1 Jan 50 10:00:00 +0000", "31 Dec 1969 23:59:59 +0000",
                                 "1 Jan 99999 10:00:00 +0000", "1 Jan 0000 10:00:00 +0000", "7 Dec 2026 09:-5 +0000",
                                 "-1 Dec 2026 09:05 +0000"}) {
    // The line breaks and the space in the sender each become "_". Left in, they would end the
    // separator line early and begin a second one inside the record.
    std::string now = mbox_from_line("a@b\r\nFrom evil", unreadable);
    EXPECT_TRUE(now.starts_with("a@b__From_evil ")) << now;
    // The current time in UTC, in the asctime form.
    std::string date = now.substr(now.find(' ') + 1);
    // The clock may pass into the next second between the call and this comparison, so the second
    // before is accepted as well.
    EXPECT_TRUE(date == asctime_utc(std::time(nullptr)) || date == asctime_utc(std::time(nullptr) - 1)) << date;
  }
  std::string filled = mbox_from_line("", "");
  EXPECT_TRUE(filled.starts_with(std::string(kPlaceholderSender) + " ")) << filled;
  EXPECT_EQ(asctime_utc(0), "Thu Jan 01 00:00:00 1970");
}

// A date with a year is what makes a line a separator; "From " and a sender alone are not enough,
// or ordinary prose would split a message. Seconds may be left out, and the sender can be as odd
// as a lone comma.
TEST_F(MessageFiles, SeparatorLinesOfBothFormsAreRecognised) {
  for (const char* line : {"From a@b Tue Dec 15 10:00:00 2026", "From a@b Tue Dec  1 10:00 2026",
                           "From a@b Tue, 15 Dec 2026 10:00:00 +0100", "From MAILER-DAEMON@localhost 15 Dec 2026 10:00:00", "From , Tue Dec 15 10:00:00 2026"})
    EXPECT_TRUE(is_separator_line(line)) << line;
  for (const char* line : {"From a@b", "From here on, it works", ">From a@b Tue Dec 15 10:00:00 2026",
                           "Frxm a@b Tue Dec 15 10:00:00 2026", "From a@b Tue Dec 15 10:00:00", ""})
    EXPECT_FALSE(is_separator_line(line)) << line;
}

TEST_F(MessageFiles, MboxEntryIsCheckedAtThePlaceTheManifestKeeps) {
  const char* messages[] = {"Subject: a\r\nFrom old@host Mon Jan  1 00:00:00 2001\r\n\r\nFrom x\r\n", "no final line feed",
                            ""};
  std::vector<ManifestEntry> entries;
  for (const char* m : messages) {
    // All three messages are saved under UID 1: an entry is found by its offset and length, so
    // equal UIDs do not get in the way.
    auto info = save_alone(root.path(), dirs, "INBOX", mbox_from_line("a@b", ""), m, 1);
    ASSERT_TRUE(info);
    entries.push_back(ManifestEntry{1, std::string_view(m).size(), sha256_digest(m),
                                    MboxPlace{info->record_offset, info->record_len, info->quote_offsets}});
  }
  // A record with the separator line that folders begun by earlier versions hold.
  auto older = save_alone(root.path(), dirs, "INBOX", "a@b Tue, 15 Dec 2026 10:00:00 +0100", "S: old\n\nx\n", 2);
  ASSERT_TRUE(older);
  entries.push_back(
      ManifestEntry{2, 10, sha256_digest("S: old\n\nx\n"), MboxPlace{older->record_offset, older->record_len, {}}});
  auto path = mbox_path_for_folder(dirs, root.path(), "INBOX");
  auto dir = FolderHandle::open_holding(root.path(), path);
  ASSERT_TRUE(dir);
  auto recheck = [&](const ManifestEntry& e) { return recheck_mbox_entry(*dir, path.filename(), e); };
  for (const ManifestEntry& e : entries) EXPECT_TRUE(recheck(e));
  // An entry without a place passes although its checksum matches nothing in the file, so a
  // success here does not by itself prove that bytes were compared.
  EXPECT_TRUE(recheck(ManifestEntry{1, 3, sha256_digest("abc")}));  // no place: not read
  std::string good = *read_file(path);
  // A flipped byte in the separator, the header, the body or the end piece; a place past the end.
  for (std::size_t at : {std::size_t{1}, std::size_t{40}, entries[0].mbox.length() - 3, entries[0].mbox.length() - 1}) {
    std::string bad = good;
    bad[at] ^= 0x01;
    ASSERT_FALSE(write_file(path, bad));
    auto rechecked = recheck(entries[0]);
    ASSERT_FALSE(rechecked) << at;
    EXPECT_EQ(rechecked.error(), "content differs");
    // Damage must stay with the record it hit: the neighbouring entry is read from its own place
    // and still passes.
    EXPECT_TRUE(recheck(entries[1])) << at;
  }
  ASSERT_FALSE(write_file(path, good));
  MboxPlace last = entries[2].mbox.place();
  // Size and checksum are right for the empty message; only the place is one byte late. The older
  // record lies behind it, so the shifted range is still inside the file and must fail for its
  // content, not for its end.
  EXPECT_FALSE(recheck(ManifestEntry{1, 0, sha256_digest(""), MboxPlace{last.offset + 1, last.length, {}}}));
  // Places and sizes a damaged manifest states, far beyond the file: damaged, nothing reserved for them.
  constexpr std::uint64_t kHuge = 1'000'000'000'000'000, kMax = ~std::uint64_t{0};
  struct Stated {
    // The pair kMax and 1 adds up to 0 in 64 bits, so a bounds check that simply sums offset and
    // length would let it through. The last case has a range that fits the file and only an
    // impossible message size.
    std::uint64_t offset, length, size;
  } stated[] = {{0, std::uint64_t{2} << 30, 0}, {0, kHuge, 0}, {0, kMax, 0}, {kMax, 1, 0}, {kHuge, kHuge, 0},
                {0, last.offset + last.length, kMax}};
  for (const Stated& s : stated) {
    auto rechecked = recheck(ManifestEntry{1, s.size, sha256_digest(""), MboxPlace{s.offset, s.length, {}}});
    ASSERT_FALSE(rechecked) << s.offset << " " << s.length;
    EXPECT_EQ(rechecked.error(), "content differs");
  }
  // A file that is gone must be told apart from a damaged one: the error carries the system's own
  // text instead of "content differs".
  std::filesystem::remove(path);
  auto gone = recheck(entries[0]);
  ASSERT_FALSE(gone);
  EXPECT_NE(gone.error().find("No such file"), std::string::npos) << gone.error();
}

// Reads the file with the mailbox module of Python, which shares no code with the writer, so an
// error made alike in writing and rechecking would still show. It needs python3 on the machine.
TEST_F(MessageFiles, PythonMailboxReadsTheMessagesBack) {
  const char* messages[] = {"Subject: one\n\nline\n>From quoted\nFrom here\nend\n",
                            "Subject: two\r\n\r\nFrom the start\r\n", "Subject: three\n\nno newline",
                            "Subject: four\nFrom old@host Mon Jan  1 00:00:00 2001\n\nx\n"};
  for (const char* m : messages) ASSERT_TRUE(save_alone(root.path(), dirs, "INBOX", "a@b x", m, 1));
  // Line feeds are printed as "|" and each message is closed by "#", so that the whole mailbox can
  // be compared as one string. "\r" is left as it is.
  std::string script =
      "import mailbox,sys\n"
      "box = mailbox.mbox(sys.argv[1])\n"
      "for k in box.keys(): sys.stdout.buffer.write(box.get_bytes(k).replace(b'\\n', b'|') + b'#')\n";
  auto result = testkit::run_process({"python3", "-c", script, mbox_path_for_folder(dirs, root.path(), "INBOX")});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // Each message comes back with its own bytes; lines that began with ">" any number of times,
  // then "From ", carry one quoting ">" more, which this reader keeps.
  EXPECT_EQ(result.out,
            "Subject: one||line|>>From quoted|>From here|end|#"
            "Subject: two\r|\r|>From the start\r|#"
            "Subject: three||no newline|#"
            "Subject: four|>From old@host Mon Jan  1 00:00:00 2001||x|#");
}

TEST_F(MessageFiles, UidTrackingReadsWhatItCanAndUndoesAFailedRecord) {
  std::filesystem::create_directories(dir("INBOX"));
  // write_file's result is true on failure, hence ASSERT_FALSE. Spaces and a leading "+" are
  // accepted, and the repeated 7 counts once. Words, negatives, a bare "+" and
  // 18446744073709551616, one more than 64 bits hold, are passed over without losing the other
  // lines.
  ASSERT_FALSE(write_file(dir("INBOX") / kDownloadedUidsFile, "  42 \n+7\nabc\n-3\n\n18446744073709551616\r\n7\n+\n"));
  EXPECT_EQ(read_downloaded_uids(root.path(), dirs, "INBOX"), (std::unordered_set<std::uint64_t>{42, 7}));
  // A byte that is not valid UTF-8 spoils the whole list, unlike a bad line: even the readable 1
  // above it is dropped.
  ASSERT_FALSE(write_file(dir("INBOX") / kDownloadedUidsFile, "1\n\xff\n"));
  EXPECT_TRUE(read_downloaded_uids(root.path(), dirs, "INBOX").empty());

  // A directory in place of the tracking file: the UID cannot be recorded, the record goes again.
  std::filesystem::create_directories(dir("INBOX/Work") / kDownloadedUidsFile);
  auto saved = save_alone(root.path(), dirs, "INBOX/Work", "a@b x", "S: 1\n\nbody\n", 3);
  ASSERT_FALSE(saved);
  EXPECT_TRUE(saved.error().starts_with("Failed to open UID tracking file: ")) << saved.error();
  // The MBOX file itself remains, cut back to nothing, so no record is left whose UID is not
  // listed.
  EXPECT_EQ(std::filesystem::file_size(mbox_path_for_folder(dirs, root.path(), "INBOX/Work")), 0u);
}

// The value is an unsigned 32-bit number: 4294967295 is the largest read, and one more is refused
// rather than wrapped to 0. The file is taken whole, so "12a" gives nothing instead of 12, while
// blanks around the number and a leading "+" are allowed.
TEST_F(MessageFiles, UidValidityIsReadAsANumber) {
  EXPECT_FALSE(read_uidvalidity(root.path(), dirs, "INBOX"));
  ASSERT_TRUE(write_uidvalidity(root.path(), dirs, "INBOX", 4294967295u));
  EXPECT_EQ(*read_file(dir("INBOX") / kUidValidityFile), "4294967295\n");
  EXPECT_EQ(read_uidvalidity(root.path(), dirs, "INBOX"), 4294967295u);
  for (const char* bad : {"+", "12a", "-1", "4294967296", ""}) {
    ASSERT_FALSE(write_file(dir("INBOX") / kUidValidityFile, bad));
    EXPECT_FALSE(read_uidvalidity(root.path(), dirs, "INBOX")) << bad;
  }
  ASSERT_FALSE(write_file(dir("INBOX") / kUidValidityFile, " +17\n"));
  EXPECT_EQ(read_uidvalidity(root.path(), dirs, "INBOX"), 17u);
}

TEST_F(MessageFiles, RenumberedFolderGetsOneCopyPerUidValidity) {
  using namespace std::chrono;
  auto day = system_clock::now();
  EXPECT_TRUE(new_from_date_text("de", day).starts_with("neu ab 20"));
  EXPECT_TRUE(new_from_date_text("en-US", day).starts_with("new from 20"));
  EXPECT_TRUE(new_from_date_text("tr", day).ends_with(" itibar\u0131yla yeni"));

  ASSERT_TRUE(write_uidvalidity(root.path(), dirs, "INBOX", 5));
  // A directory already bears the name the copy would get, so the copy must move on to the name
  // with ", 2" instead of mixing its messages into that directory.
  std::filesystem::create_directories(root.path() / "INBOX (new from 2026-12-14)");
  auto copy = handle_renumbered_folder(root.path(), dirs, "INBOX", 9, "new from 2026-12-14");
  ASSERT_TRUE(copy) << copy.error();
  EXPECT_EQ(copy->name, "INBOX (new from 2026-12-14, 2)");
  EXPECT_TRUE(copy->created_now);
  EXPECT_EQ(read_uidvalidity(root.path(), dirs, copy->name), 9u);
  // This line, the new UIDVALIDITY, a tab and the copy's name, is kept in the original folder and
  // lets a later run find the same copy again.
  EXPECT_EQ(*read_file(dir("INBOX") / kRenumberedFile), "9\tINBOX (new from 2026-12-14, 2)\n");
  EXPECT_EQ(read_folder_map(root.path(), UnreadableMap::Left).map.at(copy->name), "INBOX (new from 2026-12-14, 2)");

  // The same UIDVALIDITY with another date text must lead back to the first copy. If the date
  // decided, each later day would start another full copy.
  auto again = handle_renumbered_folder(root.path(), dirs, "INBOX", 9, "new from 2027-01-01");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->name, copy->name);
  EXPECT_FALSE(again->created_now);
  // Neither line names a copy: one has no number, the other has 11 but an empty name. UIDVALIDITY
  // 11 therefore still gets a new copy, under the plain dated name since nothing holds that one.
  ASSERT_FALSE(testkit::append_to_file(dir("INBOX") / kRenumberedFile, "x\tignored\n11\t\n"));
  EXPECT_EQ(handle_renumbered_folder(root.path(), dirs, "INBOX", 11, "new from 2027-01-01")->name,
            "INBOX (new from 2027-01-01)");
}

}  // namespace
}  // namespace korvanta::backup
