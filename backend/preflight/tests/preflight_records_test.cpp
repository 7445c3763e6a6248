// The pre-flight report's records and the readers of an earlier backup that need no server:
// manifest counts, creation times, message files per folder, the write test, the JSON form.
#include <gtest/gtest.h>

#include <filesystem>

#include "backup/folder_names.hpp"
#include "backup/manifest.hpp"
#include "common/file_io.hpp"
#include "preflight/preflight_backup.hpp"
#include "preflight/preflight_json.hpp"
#include "preflight/preflight_manifest.hpp"
#include "preflight/write_probe.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

// Flattens a reading to one line so that a table row can compare all of it at once: a reading with
// no value becomes "unreadable", otherwise the time comes first and then the folders in the order
// they were read, as in "created= INBOX:0".
std::string counts_text(const std::optional<ManifestCounts>& m) {
  if (!m) return "unreadable";
  std::string out = "created=" + m->created;
  for (const auto& f : m->folders) out += " " + f.name + ":" + std::to_string(f.message_count);
  return out;
}

// Fixes what the reader accepts. A missing message_count reads as 0 and unknown keys such as "x"
// are skipped, but a folder without a name makes the whole manifest unreadable, as do a repeated
// key, a wrong type, text after the closing brace or a byte that is not UTF-8. Counts must be
// whole numbers that fit 64 bits: 18446744073709551615 passes, one more does not, nor does 12.0.
TEST(PreflightRecords, ManifestCountsReader) {
  struct Case {
    std::string text;
    std::string read;
  } cases[] = {
      {"{}", "created="},
      {R"({"folders":[{"name":"INBOX"}]})", "created= INBOX:0"},
      {R"( {"version":1,"created":"2024-03-05T10:20:30+00:00","folders":[{"name":"INBOX","message_count":3,
          "entries":[{"uid":1,"sha256":"ab"}],"x":null},{"name":"Sent","message_count":18446744073709551615}],
          "manifest_hash":"00"} )",
       "created=2024-03-05T10:20:30+00:00 INBOX:3 Sent:18446744073709551615"},
      {R"({"folders":[{"name":"A","message_count":12.0}]})", "unreadable"},
      {R"({"folders":[{"name":"A","message_count":-1}]})", "unreadable"},
      {R"({"folders":[{"name":"A","message_count":18446744073709551616}]})", "unreadable"},
      {R"({"created":null})", "unreadable"},
      {R"({"created":"a","created":"b"})", "unreadable"},
      {R"({"folders":[{"message_count":1}]})", "unreadable"},
      {R"({"folders":[{"name":"A","name":"B"}]})", "unreadable"},
      {R"({"folders":{"name":"A"}})", "unreadable"},
      {R"({"folders":["INBOX"]})", "unreadable"},
      {R"({"folders":[{"name":5}]})", "unreadable"},
      {R"({} x)", "unreadable"},
      {R"({"created":"a")", "unreadable"},
      {"[]", "unreadable"},
      {"{\"created\":\"\xFF\"}", "unreadable"},
  };
  testkit::TempDir dir;
  // The rows share one folder, and each write replaces the manifest of the row before.
  for (const auto& c : cases) {
    write_file(dir.path() / backup::kManifestFile, c.text);
    auto counts = read_manifest_counts(dir.path());
    // The result has two layers: this one holds even for malformed text, and the value inside is
    // what may be empty. It must be an ASSERT because the next line dereferences it.
    ASSERT_TRUE(counts) << c.text;
    EXPECT_EQ(counts_text(*counts), c.read) << c.text;
  }
}

// The time keeps its own offset and is not converted to UTC; Z and -00:00 both come out as +00:00.
// A fraction is padded to three or nine digits in these rows (.5 gives .500, seven digits give
// nine) and dropped when it is zero. A time without an offset, or on a day that does not exist
// such as 30 February, gives no value.
TEST(PreflightRecords, CreationTimeWrittenAgainWithItsOwnOffset) {
  struct Case {
    std::string created;
    std::optional<std::string> shown;
  } cases[] = {
      {"2024-03-05T10:20:30+01:00", "2024-03-05T10:20:30+01:00"},
      {" 2024-03-05 10:20:30Z \n", "2024-03-05T10:20:30+00:00"},
      {"2024-03-05t10:20:30z", "2024-03-05T10:20:30+00:00"},
      {"2024-03-05T10:20:30-00:00", "2024-03-05T10:20:30+00:00"},
      {"2024-03-05T10:20:30.5-05:30", "2024-03-05T10:20:30.500-05:30"},
      {"2024-03-05T10:20:30.000+02:00", "2024-03-05T10:20:30+02:00"},
      {"2024-03-05T10:20:30.1234567+00:00", "2024-03-05T10:20:30.123456700+00:00"},
      {"2024-03-05T10:20:30", std::nullopt},
      {"2024-02-30T10:20:30Z", std::nullopt},
      {"yesterday", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(normalized_created_time(c.created), c.shown) << c.created;
}

// The suffix is matched with its case, so 13.EML does not count, and a bare ".eml" has no name
// before it and does not count either.
TEST(PreflightRecords, MessageFilesOfAFolder) {
  testkit::TempDir dir;
  for (const char* name : {"12.eml", "13.EML", ".14.eml.part", ".eml", "notes.txt"}) write_file(dir.path() / name, "x");
  fs::create_directory(dir.path() / "old.eml");
  EXPECT_EQ(count_eml_entries(dir.path()), 2u);  // 12.eml and the sub-folder old.eml
  // A folder that is not on disk counts as empty instead of failing.
  EXPECT_EQ(count_eml_entries(dir.path() / "missing"), 0u);
}

TEST(PreflightRecords, WriteTestOfTheDestinationFolder) {
  testkit::TempDir dir;
  fs::path fresh = dir.path() / "a" / "b" / "c";
  EXPECT_TRUE(destination_folder_writable(fresh));
  EXPECT_TRUE(fs::is_directory(fresh));  // created with its parents, and it stays
  EXPECT_FALSE(fs::exists(fresh / kWriteTestFile));

  // A probe file left behind must neither fail the test nor outlast it.
  write_file(fresh / kWriteTestFile, "left over from an earlier run");
  EXPECT_TRUE(destination_folder_writable(fresh));
  EXPECT_FALSE(fs::exists(fresh / kWriteTestFile));

  // Another user's link in the probe's place is not written through (the check says no instead).
  write_file(dir.path() / "victim", "victim's");
  fs::create_symlink(dir.path() / "victim", fresh / kWriteTestFile);
  EXPECT_FALSE(destination_folder_writable(fresh));
  EXPECT_EQ(*read_file(dir.path() / "victim"), "victim's");
  // The link itself stays too: the refusal removes nothing it did not make.
  EXPECT_TRUE(fs::is_symlink(fresh / kWriteTestFile));

  // A plain file blocks the path both as the folder itself and as a parent of it.
  write_file(dir.path() / "file", "x");
  EXPECT_FALSE(destination_folder_writable(dir.path() / "file"));
  EXPECT_FALSE(destination_folder_writable(dir.path() / "file" / "below"));
  EXPECT_FALSE(destination_folder_writable(""));
}

// The folders with their message counts on the server.
PreflightResult listed(const std::vector<std::pair<std::string, std::uint32_t>>& folders) {
  PreflightResult r;
  for (const auto& [n, messages] : folders) {
    // The values go by position: after the two names come messages, size and whether the size is
    // exact, then special use, existing and new messages, which start out unset.
    r.folder_details.push_back({n, n, messages, 0, true, std::nullopt, std::nullopt, std::nullopt});
    r.total_messages += messages;
  }
  return r;
}

// The earlier backup as the check reads it for the report's listed folders.
void add_earlier(PreflightResult& r, const std::optional<fs::path>& dir, ExportFormat format) {
  std::vector<std::string> names;
  for (const auto& folder : r.folder_details) names.push_back(folder.name);
  // Reading the disk and merging into the report are two steps; the merge changes r in place.
  add_earlier_backup(r, read_earlier_backup(names, dir, format));
}

// Uses the backup's own mapping from folder name to directory, so the test files lie where the
// reader looks for them.
fs::path folder_dir(const fs::path& root, const std::string& name) {
  return root / backup::to_path(backup::folder_to_dir_path(name));
}

// The steps build on one another in the same folder: first no marker, then a marker with files,
// and the manifest last. Their order matters, since the earlier expectations rely on there being
// no manifest yet.
TEST(PreflightRecords, EarlierBackupCounts) {
  testkit::TempDir dir;
  const fs::path root = dir.path();
  const std::vector<std::pair<std::string, std::uint32_t>> ten = {{"INBOX", 5}, {"Sent", 0}, {"Archive", 5}};

  auto none = listed({{"INBOX", 5}, {"Sent", 0}, {"Archive", 0}});
  add_earlier(none, root, ExportFormat::Eml);  // no markers: no earlier backup
  EXPECT_EQ(none.existing_messages, 0u);
  EXPECT_EQ(none.new_messages, 5u);
  EXPECT_FALSE(none.is_incremental);

  // This marker alone is enough for the folder to be taken as an earlier backup.
  write_file(root / ".last_run", "\nLast run: x\n");
  fs::create_directories(folder_dir(root, "INBOX"));
  fs::create_directories(folder_dir(root, "Sent"));
  for (const char* f : {"1.eml", "2.eml", "3.eml.part"}) write_file(folder_dir(root, "INBOX") / f, "x");
  write_file(folder_dir(root, "Sent") / "9.eml", "x");
  // Spaces around a UID are ignored, the repeated 4 counts once and the line that is no number is
  // skipped, which leaves two.
  write_file(folder_dir(root, "Sent") / ".downloaded_uids", "4\n 5 \n4\nnot a uid\n");

  auto eml = listed(ten);
  add_earlier(eml, root, ExportFormat::Eml);
  EXPECT_EQ(eml.existing_messages, 3u);
  // INBOX gives 5 - 2 = 3, Sent 0 - 1 stops at 0 and Archive gives 5, so 8; subtracting the totals
  // would give 10 - 3 = 7.
  EXPECT_EQ(eml.new_messages, 8u);  // per folder: Sent's message deleted on the server takes none off
  EXPECT_TRUE(eml.is_incremental);
  EXPECT_EQ(eml.existing_created, std::nullopt);
  for (const auto& f : eml.folder_details) EXPECT_EQ(f.existing_messages, std::nullopt) << f.name;  // no manifest

  // For mbox the count comes from the UID list, not from the .eml files beside it.
  auto mbox = listed({{"INBOX", 0}, {"Sent", 1}, {"Archive", 0}});
  add_earlier(mbox, root, ExportFormat::Mbox);
  EXPECT_EQ(mbox.existing_messages, 2u);  // the distinct UIDs of Sent
  EXPECT_EQ(mbox.new_messages, 0u);       // more saved than the source holds

  auto pst = listed({{"INBOX", 4}, {"Sent", 0}, {"Archive", 0}});
  add_earlier(pst, root, ExportFormat::Pst);
  EXPECT_EQ(pst.existing_messages, 0u);
  // The marker is there, but with no message counted for this format the run is not incremental.
  EXPECT_FALSE(pst.is_incremental);

  write_file(root / ".manifest.json",
             R"({"created":"2024-03-05 10:20:30Z","folders":[{"name":"INBOX","message_count":1},)"
             R"({"name":"INBOX","message_count":5000000000},{"name":"Gone","message_count":3}]})");
  auto with_manifest = listed(ten);
  add_earlier(with_manifest, root, ExportFormat::Eml);
  EXPECT_EQ(with_manifest.existing_messages, 3u);  // still the files
  // INBOX has 5 against the capped count and Sent 0 against 1, so both stop at 0; Archive's 5
  // remain.
  EXPECT_EQ(with_manifest.new_messages, 5u);       // by the manifest's count where it names the folder
  EXPECT_EQ(with_manifest.folder_details[0].existing_messages, 4294967295u);  // the later entry, capped
  EXPECT_EQ(with_manifest.folder_details[1].existing_messages, 1u);           // not listed: its files
  EXPECT_EQ(with_manifest.folder_details[2].existing_messages, 0u);
  EXPECT_EQ(with_manifest.existing_created, "2024-03-05T10:20:30+00:00");

  // Without a backup folder nothing is read, even though the earlier files still exist, and the
  // per-folder counts stay unset instead of becoming 0.
  auto no_folder = listed(ten);
  add_earlier(no_folder, std::nullopt, ExportFormat::Eml);
  EXPECT_EQ(no_folder.existing_messages, 0u);
  EXPECT_EQ(no_folder.folder_details[0].existing_messages, std::nullopt);
}

TEST(PreflightRecords, FolderJsonLeavesOutAMissingSpecialUse) {
  FolderDetail plain{"INBOX", "INBOX", 3, 300, true, std::nullopt, std::nullopt, std::nullopt};
  // The last two numbers differ so that swapped existing and new counts would show.
  FolderDetail all{"[Gmail]/All Mail", "[Gmail]/All Mail", 9, 900, false, "all", 4, 2};
  // A folder without a special use has no such key (the page reads its absence as an ordinary folder);
  // one without an earlier backup has its counts as null, not as 0.
  Json ordinary = to_json(plain);
  EXPECT_FALSE(ordinary.contains("specialUse")) << ordinary.dump();
  EXPECT_TRUE(ordinary["existingMessages"].is_null());
  EXPECT_TRUE(ordinary["newMessages"].is_null());
  Json mirror = to_json(all);
  EXPECT_EQ(mirror["specialUse"], "all");
  EXPECT_EQ(mirror["existingMessages"], 4);
  EXPECT_EQ(mirror["newMessages"], 2);
  EXPECT_EQ(mirror["sizeExact"], false);
}

}  // namespace
}  // namespace korvanta
