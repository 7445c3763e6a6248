// The ZIP import of mail files, on ZIP files written by Python's zipfile and Info-ZIP's zip.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "app/app.hpp"
#include "archives/written_paths.hpp"
#include "explorer/zip_import.hpp"
#include "testkit/app_calls.hpp"
#include "testkit/must_run.hpp"
#include "testkit/owner_only.hpp"
#include "testkit/recording_desktop.hpp"
#include "testkit/run_process.hpp"
#include "testkit/small_volume.hpp"
#include "testkit/space_filler.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using testkit::call_command;
using testkit::run_process;

// Runs the explorer_unpack_zip command through an App and checks both its JSON answer and what is
// left on disk. The fixture allows one folder, Mail, as an explorer root; most tests have a Python
// script write a ZIP there, unpack it and compare the answer with unpacked_into or an error code.
// Folder naming and the space budget are also tested by direct calls. The tests of free space use
// small volumes of their own and are skipped where none can be had.
std::string file_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every file and folder below the folder, relative, folders with a trailing "/".
std::set<std::string> tree(const fs::path& folder) {
  // A sorted set, since the directory iterator promises no order.
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    auto relative = fs::relative(entry.path(), folder).string();
    names.insert(entry.is_directory() ? relative + "/" : relative);
  }
  return names;
}

// The command's answer for an import into `folder` that passed nothing over.
Json unpacked_into(const fs::path& folder) {
  return Json{{"ok", {{"folder", folder.string()}, {"skipped", {{"count", 0}, {"names", Json::array()}}}}}};
}

// Member order matters: app is built on desktop, and mail on tmp. Each test gets a new fixture, so
// allowed roots and written paths do not carry over.
struct ZipImport : testing::Test {
  testkit::RecordingDesktop desktop;
  App app{desktop};
  testkit::TempDir tmp;
  fs::path mail = tmp.path() / "Mail";

  void SetUp() override {
    fs::create_directories(mail);
    allow_explorer_root(app.explorer(), mail);
  }
  fs::path make_zip(const std::string& kind, const fs::path& zip) {
    auto made = run_process({"python3", MAKE_ZIPS, kind, zip.string()});
    EXPECT_EQ(made.exit_code, 0) << made.err;
    return zip;
  }
  // The label names the window the call comes from; one other than "explorer" is used below to
  // show a refusal.
  Json unpack(const fs::path& zip, const std::string& label = "explorer") {
    return call_command(app, "explorer_unpack_zip", {{"path", zip.string()}}, label);
  }
};

TEST_F(ZipImport, KeepsOnlySafeMailEntriesInANewFolderBesideTheZip) {
  auto zip = make_zip("mixed", mail / "backup.zip");
  Json answer = unpack(zip);
  ASSERT_EQ(answer, unpacked_into(mail / "backup"));
  EXPECT_EQ(tree(mail / "backup"), (std::set<std::string>{"Inbox/", "Inbox/1.eml", "Inbox/2.eml", "a/", "a/b.eml",
                                                          ".uidvalidity", "Notes.TXT", "Sent/", "1.eml"}));
  // Files are created with O_EXCL, so a later entry for the same path cannot replace the bytes of
  // the first.
  EXPECT_EQ(file_text(mail / "backup/1.eml"), "first");
  EXPECT_EQ(testkit::not_owner_only(mail / "backup"), std::vector<std::string>{});
  // A backslash in an entry's name counts as a folder separator, so "Inbox\1.eml" lands in Inbox.
  EXPECT_EQ(file_text(mail / "backup/Inbox/1.eml"), "content of Inbox\\1.eml");

  // The new folder is an allowed root at once; the next import takes the next free name.
  Json listed = call_command(app, "explorer_list", {{"path", (mail / "backup").string()}}, "explorer");
  EXPECT_EQ(listed["ok"].size(), 4u) << listed;
  EXPECT_EQ(unpack(zip), unpacked_into(mail / "backup (2)"));
}

TEST_F(ZipImport, OutcomesWhenNothingOrNotAllCanBeWritten) {
  struct Case {
    std::string kind;
    std::string code;
  } cases[] = {{"pdf", "NO_MAIL_FILES"}, {"bzip2", "UNSUPPORTED_ZIP"}, {"many", "TOO_MANY_FILES"}};
  for (const auto& c : cases) {
    auto zip = make_zip(c.kind, mail / (c.kind + ".zip"));
    EXPECT_EQ(unpack(zip), (Json{{"error", c.code}})) << c.kind;
  }
  // The output folder is made before the entries are looked at, so a ZIP without mail leaves it
  // empty. The entry count is checked earlier, so "many" leaves no folder.
  EXPECT_TRUE(fs::is_empty(mail / "pdf"));
  EXPECT_FALSE(fs::exists(mail / "many"));

  std::ofstream(tmp.path() / "secret.eml") << "secret";
  // With -P the entry is encrypted; it is counted as unsupported, and as nothing else was written
  // that count decides the error.
  auto encrypted = run_process({"zip", "-j", "-q", "-P", "pw", (mail / "locked.zip").string(), (tmp.path() / "secret.eml").string()});
  ASSERT_EQ(encrypted.exit_code, 0) << encrypted.err;
  EXPECT_EQ(unpack(mail / "locked.zip"), (Json{{"error", "UNSUPPORTED_ZIP"}}));

  std::ofstream(mail / "not.zip") << "no zip at all";
  EXPECT_EQ(unpack(mail / "not.zip"), (Json{{"error", "READ_FAILED"}}));
  EXPECT_EQ(unpack(mail / "missing.zip"), (Json{{"error", "NOT_FOUND"}}));
  // This file does not exist either, yet the answer is NOT_ALLOWED: the place is judged before
  // existence.
  EXPECT_EQ(unpack(tmp.path() / "outside.zip"), (Json{{"error", "NOT_ALLOWED"}}));
  EXPECT_EQ(unpack(mail / "pdf.zip", "print"), (Json{{"error", "NOT_ALLOWED"}}));
}

TEST_F(ZipImport, NamesDecodeFromCodePage437AndFolderNamesRunOut) {
  auto zip = make_zip("cp437", mail / "old.zip");
  ASSERT_EQ(unpack(zip), unpacked_into(mail / "old"));
  // The expected name is UTF-8, where ü is the bytes C3 BC. The hyphen after them also ends the
  // hex escape.
  EXPECT_EQ(file_text(mail / "old/\xC3\xBC-Gr.eml"), "cp437");

  fs::create_directories(mail / "full");
  // Together with the plain "backup" made below, this takes all 999 names that
  // create_unpack_folder tries.
  for (int i = 2; i <= 999; ++i) fs::create_directory(mail / "full" / ("backup (" + std::to_string(i) + ")"));
  fs::create_directory(mail / "full/backup");
  EXPECT_EQ(unpack(make_zip("mixed", mail / "full/backup.zip")), (Json{{"error", "WRITE_FAILED"}}));
  // A name that is only a leading dot and letters has no extension, so its stem is the whole
  // ".zip".
  EXPECT_EQ(create_unpack_folder(mail, mail / ".zip").value(), mail / ".zip");
  // The byte FF cannot occur in UTF-8, so the fixed name replaces the stem.
  EXPECT_EQ(create_unpack_folder(mail, mail / "\xFF.zip").value(), mail / "korvanta-archive");
}

TEST_F(ZipImport, ADamagedEntryLeavesNoPartialFile) {
  for (const char* kind : {"long", "crc"}) {
    auto zip = make_zip(kind, mail / (std::string(kind) + ".zip"));
    EXPECT_EQ(unpack(zip), (Json{{"error", "READ_FAILED"}})) << kind;
    // The failed copy deletes only its own file; the entry written before it stays, as does the
    // folder.
    EXPECT_EQ(tree(mail / kind), (std::set<std::string>{"ok.eml"})) << kind;
  }
}

TEST_F(ZipImport, EntriesSharingOneRecordAreRefusedBeforeAnythingIsWritten) {
  auto zip = make_zip("shared", mail / "shared.zip");
  // records_fit adds 30 header bytes and the compressed size for each entry, shared or not. For
  // example, 1,000 entries naming one record of 970 bytes would need 1,000,000 bytes, more than
  // such a file holds.
  EXPECT_LT(fs::file_size(zip), 200'000u);
  EXPECT_EQ(unpack(zip), (Json{{"error", "READ_FAILED"}}));
  EXPECT_FALSE(fs::exists(mail / "shared"));
}

TEST_F(ZipImport, AnEntryWhoseNameTheFileSystemRefusesIsPassedOverAndNamed) {
  auto zip = make_zip("long_name", mail / "long.zip");
  Json answer = unpack(zip);
  ASSERT_TRUE(answer.contains("ok")) << answer;
  EXPECT_EQ(answer["ok"]["folder"], (mail / "long").string());
  // Inbox/ is there but empty, because an entry's parent folder is made before its file name is
  // tried.
  EXPECT_EQ(tree(mail / "long"), (std::set<std::string>{"1.eml", "2.eml", "Inbox/"}));
  // The names as the page shows them: cut to 200 characters.
  EXPECT_EQ(answer["ok"]["skipped"], (Json{{"count", 2}, {"names", {std::string(200, 'x'), "Inbox/" + std::string(194, 'y')}}}));
}

TEST_F(ZipImport, AZipInAFolderWrittenInThisRunIsNotUnpacked) {
  fs::path backup = tmp.path() / "backup";
  fs::create_directories(backup);
  remember_written_path(*app.written_paths(), backup);
  auto zip = make_zip("mixed", backup / "inner.zip");
  EXPECT_EQ(unpack(zip), (Json{{"error", "NOT_ALLOWED"}}));
  // The refusal comes before the archive is opened, so no output folder is made.
  EXPECT_FALSE(fs::exists(backup / "inner"));
}

TEST(ZipImportVolume, TheBudgetKeepsFiftyMebibytesFree) {
  testkit::SmallVolume volume(testkit::SmallVolume::Kind::Tmpfs, 40);
  if (!volume.available()) KORVANTA_SKIP(volume.why_not());
  testkit::RecordingDesktop desktop;
  App app{desktop};
  allow_explorer_root(app.explorer(), volume.path());
  fs::path zip = volume.path() / "backup.zip";
  ASSERT_EQ(run_process({"python3", MAKE_ZIPS, "empty_then_large", zip.string()}).exit_code, 0);
  EXPECT_FALSE(unpack_space_budget(volume.path()).unknown);
  // The volume has less free than the margin, so the budget is 0 and does not wrap around below
  // it.
  EXPECT_EQ(unpack_space_budget(volume.path()).bytes, 0u);
  Json answer = call_command(app, "explorer_unpack_zip", {{"path", zip.string()}}, "explorer");
  std::string prefix = "DISK_FULL:" + (volume.path() / "backup").string() + "|";
  ASSERT_TRUE(answer["error"].get<std::string>().starts_with(prefix)) << answer;
  // The number after the bar must be above 0.
  EXPECT_GT(std::stoull(answer["error"].get<std::string>().substr(prefix.size())), 0u);
  // An entry of 0 bytes fits a budget of 0, so it is written; the next one ends the import.
  EXPECT_EQ(tree(volume.path() / "backup"), (std::set<std::string>{"empty.eml"}));
}

// What an unpacking may write is the free space less 50 MiB, to the byte: nothing a block below
// that and at it, one block a block above it.
TEST(UnpackSpaceBudget, TheKeptFreeSpaceHoldsAtItsEdge) {
  testkit::SmallVolume volume(testkit::SmallVolume::Kind::Tmpfs, 64);
  if (!volume.available()) KORVANTA_SKIP(volume.why_not());
  // 52,428,800 is 50 * 1024 * 1024. With exactly that much free the budget is 0; with 4,096 bytes
  // more it is 4,096.
  testkit::at_kept_free_edges(volume.path(), 52'428'800, [&](const testkit::FreeEdge& edge) {
    SpaceBudget space = unpack_space_budget(volume.path());
    // An unknown free space would give a fixed budget of 16 GiB instead.
    EXPECT_FALSE(space.unknown);
    EXPECT_EQ(space.bytes, edge.writable);
  });
}

}  // namespace
}  // namespace korvanta
