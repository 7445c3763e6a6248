// The check of an export folder against its manifest: EML files re-read and hashed, MBOX files and
// their UID tracking counted, the manifest's own checksum, and the manifest file's strict reading.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "backup/eml_files.hpp"
#include "backup/folder_map.hpp"
#include "backup/message_files.hpp"
#include "backup/manifest.hpp"
#include "backup/mbox_writer.hpp"
#include "backup/mbox_store.hpp"
#include "common/file_io.hpp"
#include "common/sha256.hpp"
#include "testkit/appended_file.hpp"
#include "testkit/temp_dir.hpp"
#include "verification/export_check.hpp"
#include "verification/export_verification.hpp"
#include "backup/tests/mbox_saved_alone.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using backup::ExportManifest;

// An export written with the backup engine's own writers: folder map, message files, manifest.
class ExportFolder {
 public:
  // The manifest starts without messages. Each add() extends it, and seal() must follow the last
  // add() for its recorded hash to match.
  explicit ExportFolder(const std::string& format) {
    manifest = backup::new_export_manifest("backup", "erin@example.org", "127.0.0.1", format);
  }

  // Saves the message on disk and records the same bytes in the manifest, so an untouched export
  // checks as intact. The recorded manifest hash is not renewed here.
  void add(const std::string& folder, std::uint64_t uid, const std::string& bytes) {
    names_.push_back(folder);
    // Directories are assigned afresh from the whole list of names on each call, and a folder is
    // listed once for each of its messages. The map is then written again to match.
    dirs_ = backup::assign_folder_dirs({}, names_);
    EXPECT_TRUE(backup::write_folder_map(dirs_.dirs, root()));
    if (manifest.format == "mbox") {
      EXPECT_TRUE(backup::save_alone(root(), dirs_, folder, "sender@example.org", bytes, uid));
    } else {
      // write_file returns something that tests true on failure, hence EXPECT_FALSE.
      fs::create_directories(folder_dir(folder));
      EXPECT_FALSE(write_file(eml(folder, uid), bytes));
    }
    backup::add_manifest_entry(manifest, folder, uid, bytes);
  }

  // Call this after the last change to the manifest that should pass as genuine. Damage cases that
  // leave it out do so to get the integrity issue from the stale hash.
  void seal() { manifest.manifest_hash = backup::manifest_hash_of(manifest); }

  const fs::path& root() const { return dir_->path(); }
  fs::path eml(const std::string& folder, std::uint64_t uid) const {
    return backup::folder_path(root(), dirs_, folder) / backup::eml_file_name(uid);
  }
  // For an MBOX export this directory holds the UID tracking file, while the messages lie beside
  // it in a file of the same path with ".mbox" added.
  fs::path folder_dir(const std::string& folder) const { return root() / backup::to_path(backup::folder_dir_for(dirs_, folder)); }

  // Checks the manifest held in memory, not one read from the folder, so a test can damage its
  // fields directly.
  ExportCheckResult check() const { return verify_manifest_and_uids(manifest, root()); }

  ExportManifest manifest;

 private:
  // Owning the directory through a unique_ptr lets the fixture be returned by value but not
  // copied, so two fixtures cannot share one directory.
  std::unique_ptr<testkit::TempDir> dir_ = std::make_unique<testkit::TempDir>();
  std::vector<std::string> names_;
  backup::FolderDirs dirs_;
};

// The cases rely on this order: folders[0] is INBOX with UIDs 1 and 2, folders[1] is Sent with UID
// 5, three messages in all.
ExportFolder eml_export() {
  ExportFolder e("eml");
  e.add("INBOX", 1, "Subject: one\r\n\r\nOne.\r\n");
  e.add("INBOX", 2, "Subject: two\r\n\r\nTwo.\r\n");
  e.add("Sent", 5, "Subject: five\r\n\r\nFive.\r\n");
  e.seal();
  return e;
}

std::string issues_of(const ExportCheckResult& r) {
  std::string out;
  for (const auto& issue : r.issues) out += issue + "\n";
  return out;
}

// Each case damages a fresh export in one way. Missing files alone rate as "warnings"; a changed
// or unreadable file, or a manifest that contradicts itself, rates as "failed".
TEST(ExportCheck, EmlDamageIsCountedNamedAndRated) {
  struct Case {
    const char* what;
    std::function<void(ExportFolder&)> damage;
    std::uint64_t verified, failed, missing;
    std::vector<std::string> issues;  // each compared by its beginning
    const char* status;
    std::map<std::string, std::uint64_t> problems;
  } cases[] = {
      {"intact", [](ExportFolder&) {}, 3, 0, 0, {}, "verified", {}},
      {"intact, manifest hash not recorded", [](ExportFolder& e) { e.manifest.manifest_hash.clear(); }, 3, 0, 0, {},
       "verified", {}},
      {"file deleted", [](ExportFolder& e) { fs::remove(e.eml("INBOX", 2)); }, 2, 0, 1, {"Missing: INBOX/2.eml"},
       "warnings", {{"INBOX", 1}}},
      {"one byte changed",
       [](ExportFolder& e) { write_file(e.eml("Sent", 5), "Subject: five\r\n\r\nFivE.\r\n"); },
       2, 1, 0, {"Hash mismatch: Sent/5.eml (expected "}, "failed", {{"Sent", 1}}},
      {"deleted and changed",
       [](ExportFolder& e) {
         // One file missing and one changed: the folder's problem count adds both, giving 2, and
         // the changed file decides the status.
         fs::remove(e.eml("INBOX", 1));
         write_file(e.eml("INBOX", 2), "x");
       },
       1, 1, 1, {"Missing: INBOX/1.eml", "Hash mismatch: INBOX/2.eml"}, "failed", {{"INBOX", 2}}},
      {"message file is a folder",
       [](ExportFolder& e) {
         // Something still stands at the path, so this counts as failed and not as missing.
         fs::remove(e.eml("INBOX", 1));
         fs::create_directory(e.eml("INBOX", 1));
       },
       2, 1, 0, {"Read error: INBOX/1.eml \u2014 not a regular file (a folder)"}, "failed", {{"INBOX", 1}}},
      {"folder directory gone", [](ExportFolder& e) { fs::remove_all(e.folder_dir("INBOX")); }, 1, 0, 2,
       {"Missing: INBOX/1.eml", "Missing: INBOX/2.eml"}, "warnings", {{"INBOX", 2}}},
      {"checksum recorded in capitals",
       [](ExportFolder& e) {
         // The file stays intact and the digits mean the same, but the checksums are compared as
         // text, so capitals do not match.
         std::string h = e.manifest.folders[1].entries[0].sha256.hex();
         for (char& c : h) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         e.manifest.folders[1].entries[0].sha256 = backup::EntryChecksum(h);
         // Without the new seal the edited entry would also raise the integrity issue, and the
         // case expects a single issue.
         e.seal();
       },
       2, 1, 0, {"Hash mismatch: Sent/5.eml"}, "failed", {{"Sent", 1}}},
      {"entry and its file removed after writing",
       [](ExportFolder& e) {
         // With file and entry both gone no file check can notice. Two entries are left against a
         // recorded total of 3, and the old hash no longer fits, so both manifest issues appear.
         fs::remove(e.eml("INBOX", 2));
         e.manifest.folders[0].entries.pop_back();
       },
       2, 0, 0, {kManifestTotalIssue, kManifestIntegrityIssue}, "failed", {}},
      {"entries removed from a manifest without a hash",
       [](ExportFolder& e) {
         // With no hash recorded there is no integrity issue, but one remaining entry against a
         // total of 3 still fails the export.
         e.manifest.folders[0].entries.clear();
         e.manifest.manifest_hash.clear();
       },
       1, 0, 0, {kManifestTotalIssue}, "failed", {}},
      {"format in capitals checks no folder", [](ExportFolder& e) { e.manifest.format = "EML"; }, 0, 0, 0, {},
       "verified", {}},
  };
  for (auto& c : cases) {
    ExportFolder e = eml_export();
    c.damage(e);
    ExportCheckResult r = e.check();
    // The total is 3 in every case, even where entries were removed, because it repeats the number
    // recorded in the manifest instead of counting entries.
    EXPECT_EQ((std::vector<std::uint64_t>{r.verified, r.failed, r.missing, r.total}),
              (std::vector<std::uint64_t>{c.verified, c.failed, c.missing, 3}))
        << c.what;
    // This has to be an ASSERT, since the loop below indexes r.issues by the expected count.
    ASSERT_EQ(r.issues.size(), c.issues.size()) << c.what << "\n" << issues_of(r);
    for (std::size_t i = 0; i < c.issues.size(); ++i) EXPECT_TRUE(r.issues[i].starts_with(c.issues[i])) << r.issues[i];
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.problems_by_folder, c.problems) << c.what;
  }
}

TEST(ExportCheck, AFolderListsItsFirstProblemsAndSaysHowManyMore) {
  const std::uint64_t listed = backup::kListedProblemsPerFolder;
  // One below the limit, exactly at it, one above it, and far beyond it.
  for (std::uint64_t problems : {listed - 1, listed, listed + 1, 10 * listed}) {
    ExportFolder e("eml");
    for (std::uint64_t uid = 1; uid <= problems; ++uid) e.add("INBOX", uid, "Subject: m\r\n\r\n" + std::to_string(uid));
    e.add("Sent", 1, "Subject: kept\r\n\r\nKept.\r\n");
    e.seal();
    // Every INBOX message goes missing at once, while the one in Sent still verifies.
    fs::remove_all(e.folder_dir("INBOX"));
    ExportCheckResult r = e.check();
    EXPECT_EQ(r.missing, problems);
    EXPECT_EQ(r.verified, 1u);
    EXPECT_EQ(r.problems_by_folder, (std::map<std::string, std::uint64_t>{{"INBOX", problems}}));
    // At the limit there is no closing line. One problem more gives the full list plus "INBOX: 1
    // more problems not listed". The counts in r.missing and problems_by_folder are never cut.
    std::uint64_t shown = std::min(problems, listed);
    ASSERT_EQ(r.issues.size(), shown + (problems > listed ? 1 : 0)) << problems;
    // Problems are listed in manifest order, here ascending UIDs from 1, so the last one listed
    // has the UID equal to the number shown.
    EXPECT_EQ(r.issues[shown - 1], "Missing: INBOX/" + std::to_string(shown) + ".eml");
    if (problems > listed) {
      EXPECT_EQ(r.issues.back(), "INBOX: " + std::to_string(problems - listed) + " more problems not listed");
    }
    // The cut list keeps the JSON small even with ten times as many problems as are listed.
    EXPECT_LT(export_check_json(r).size(), 4096u) << problems;
  }
}

TEST(ExportCheck, HashMismatchShowsTwelveCharactersOfEachChecksum) {
  ExportFolder e = eml_export();
  write_file(e.eml("INBOX", 1), "changed");
  std::string recorded = e.manifest.folders[0].entries[0].sha256.hex();
  std::string got = sha256_hex("changed");
  EXPECT_EQ(e.check().issues.at(0), "Hash mismatch: INBOX/1.eml (expected " + recorded.substr(0, 12) + ", got " +
                                        got.substr(0, 12) + ")");
  // A recorded checksum of fewer than twelve characters is shown whole instead of causing an
  // error.
  e.manifest.folders[0].entries[0].sha256 = backup::EntryChecksum("short");
  e.seal();
  EXPECT_EQ(e.check().issues.at(0), "Hash mismatch: INBOX/1.eml (expected short, got " + got.substr(0, 12) + ")");
}

TEST(ExportCheck, TamperedManifestFailsEvenWithEveryFileIntact) {
  ExportFolder e = eml_export();
  // The hash has the usual length but is not the one computed from the entries. All three files
  // still count as verified, and the manifest alone makes the export fail.
  e.manifest.manifest_hash = std::string(64, '0');
  ExportCheckResult r = e.check();
  EXPECT_EQ(r.verified, 3u);
  EXPECT_EQ(r.issues, std::vector<std::string>{kManifestIntegrityIssue});
  EXPECT_EQ(r.status, "failed");
}

TEST(ExportCheck, EmptyManifestAndUnreadableFolderMap) {
  // An export with no entries and no seal is verified, as its recorded total agrees with having
  // none.
  ExportFolder e("eml");
  ExportCheckResult empty = e.check();
  EXPECT_EQ(empty.verified + empty.failed + empty.missing, 0u);
  EXPECT_TRUE(empty.issues.empty());
  EXPECT_EQ(empty.status, "verified");
  e.manifest.total_messages = 42;  // echoed; no entry is left of them
  ExportCheckResult emptied = e.check();
  EXPECT_EQ(emptied.issues, std::vector<std::string>{kManifestTotalIssue});
  EXPECT_EQ(emptied.status, "failed");
  EXPECT_EQ(emptied.total, 42u);

  ExportFolder broken = eml_export();
  write_file(broken.root() / backup::kFolderMapFile, "{not json");
  EXPECT_EQ(broken.check().status, "verified");  // INBOX and Sent keep their directories without the map
  EXPECT_FALSE(fs::exists(broken.root() / ".folder_map.json.bad"));
  EXPECT_EQ(read_file(broken.root() / backup::kFolderMapFile), "{not json");  // the check changes nothing
}

TEST(ExportCheck, MboxFoldersAreCheckedByTheirFileAndUidTracking) {
  auto mbox_export = [] {
    ExportFolder e("mbox");
    // The body has a line starting with "From ", like an MBOX separator line, yet each message
    // must count once.
    for (std::uint64_t uid : {1, 2, 3}) e.add("INBOX", uid, "Subject: m\r\n\r\nFrom here on.\r\n");
    e.add("Sent", 9, "Subject: s\r\n\r\nS.\r\n");
    e.seal();
    return e;
  };
  struct Case {
    const char* what;
    std::function<void(ExportFolder&)> damage;
    std::uint64_t verified, missing;
    std::vector<std::string> issues;
    const char* status;
  } cases[] = {
      {"intact", [](ExportFolder&) {}, 4, 0, {}, "verified"},
      {"file gone", [](ExportFolder& e) { fs::remove(e.folder_dir("INBOX").string() + ".mbox"); }, 1, 3,
       {"Missing MBOX file: INBOX.mbox"}, "warnings"},
      {"tracking gone", [](ExportFolder& e) { fs::remove(e.folder_dir("Sent") / ".downloaded_uids"); }, 4, 0,
       {"Warning: no UID tracking file for Sent (MBOX file exists)"}, "verified"},
      {"tracking unreadable",
       [](ExportFolder& e) { write_file(e.folder_dir("Sent") / ".downloaded_uids", "9\n\xff\n"); }, 4, 0,
       {"Warning: could not read UID tracking for Sent: stream did not contain valid UTF-8"}, "verified"},
      {"tracking lists fewer",
       [](ExportFolder& e) {
         // Seven lines hold a UID: blank lines are skipped, "3\r" counts, and so does the last
         // line without a newline. Seven of INBOX plus one of Sent make 8 verified, and 10 - 7 = 3
         // are missing.
         e.manifest.folders[0].message_count = 10;
         write_file(e.folder_dir("INBOX") / ".downloaded_uids", "1\n2\n \n3\r\n4\n5\n\n6\n7");
       },
       8, 3, {"MBOX folder INBOX: expected 10 UIDs, found 7 in tracking file"}, "warnings"},
      {"tracking lists more",
       [](ExportFolder& e) { testkit::append_to_file(e.folder_dir("INBOX") / ".downloaded_uids", "4\n4\n"); }, 4, 0,
       {}, "verified"},
      {"legacy file name", [](ExportFolder& e) {
         // The check must also find the MBOX file directly in the root under the folder's plain
         // name.
         fs::rename(e.folder_dir("Sent").string() + ".mbox", e.root() / "Sent.mbox");
       }, 4, 0, {}, "verified"},
  };
  // Extra tracking lines do not raise the count: with "4" appended twice INBOX lists five lines,
  // but still adds just its 3 expected messages.
  for (auto& c : cases) {
    ExportFolder e = mbox_export();
    c.damage(e);
    ExportCheckResult r = e.check();
    EXPECT_EQ(r.verified, c.verified) << c.what;
    EXPECT_EQ(r.missing, c.missing) << c.what;
    EXPECT_EQ(r.failed, 0u) << c.what;
    EXPECT_EQ(r.issues, c.issues) << c.what;
    EXPECT_EQ(r.status, c.status) << c.what;
    // Missing MBOX messages are not entered by folder, even where r.missing is 3.
    EXPECT_TRUE(r.problems_by_folder.empty()) << c.what;
  }
}

TEST(ExportCheck, ResultIsCompactJsonWithFoldersInByteOrder) {
  ExportCheckResult r;
  r.verified = 3;
  r.total = 3;
  r.status = "verified";
  EXPECT_EQ(export_check_json(r),
            R"({"verified":3,"failed":0,"missing":0,"total":3,"issues":[],"status":"verified","problems_by_folder":{}})");
  // Capitals sort before small letters in byte order, so "archive" comes last.
  r.problems_by_folder = {{"Sent", 1}, {"archive", 2}, {"INBOX", 3}};
  r.issues = {"Missing: \"x\"/1.eml"};
  EXPECT_EQ(export_check_json(r),
            R"({"verified":3,"failed":0,"missing":0,"total":3,"issues":["Missing: \"x\"/1.eml"],"status":"verified",)"
            R"("problems_by_folder":{"INBOX":3,"Sent":1,"archive":2}})");
}

TEST(ExportManifestFile, IsReadStrictly) {
  ExportFolder e = eml_export();
  ASSERT_TRUE(backup::write_export_manifest(e.root(), e.manifest, {}));
  fs::path file = e.root() / backup::kManifestFile;
  std::string text = *read_file(file);
  // Overwrites the manifest file with the content and gives back either the status or the error
  // text, so that both outcomes can be compared as strings.
  auto check = [&](const std::string& content) {
    write_file(file, content);
    auto r = verify_export_manifest(file, e.root());
    return r ? "status " + r->status : r.error();
  };
  EXPECT_EQ(check(text), "status verified");
  // Unknown fields are ignored, however nested. substr(1) drops the original opening brace so that
  // the new field can be put in front.
  EXPECT_EQ(check("{\"comment\": {\"nested\": [1, {\"x\": null}]}, " + text.substr(1)), "status verified");
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = text;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  // 65535 is the largest value a u16 holds, and 65536 below is the first one refused.
  EXPECT_EQ(check(replaced("\"version\": 1", "\"version\": 65535")), "status verified");
  EXPECT_TRUE(check(replaced("\"version\": 1", "\"version\": 65536")).starts_with(
      "Failed to parse manifest: invalid value: integer `65536`, expected u16 at line "));
  std::string without_bytes = text;
  std::size_t at = without_bytes.find("  \"total_bytes\"");
  // Removes the whole line, from its indentation through its newline, leaving the rest valid JSON.
  without_bytes.erase(at, without_bytes.find('\n', at) + 1 - at);
  EXPECT_TRUE(check(without_bytes).starts_with("Failed to parse manifest: missing field `total_bytes` at line "))
      << check(without_bytes);
  // A UTF-8 byte order mark is not skipped but refused as the start of the JSON.
  EXPECT_TRUE(check("\xEF\xBB\xBF" + text).starts_with("Failed to parse manifest: expected value at line 1 column "));
  // The byte 0xFF never occurs in UTF-8. The encoding is refused as a read error, before any parse
  // error can be reported.
  EXPECT_EQ(check("{\"x\": \"\xff\"}"), "Failed to read manifest: stream did not contain valid UTF-8");
  fs::remove(file);
  // A folder in the manifest's place gives a read failure that names the path, not a parse error.
  fs::create_directory(file);
  auto directory = verify_export_manifest(file, e.root());
  ASSERT_FALSE(directory);
  EXPECT_EQ(directory.failure().kind, FailureKind::ReadFailed);
  EXPECT_EQ(directory.error(), "READ_FAILED:" + file.string() + ": not a regular file (a folder)");
}

}  // namespace
}  // namespace korvanta
