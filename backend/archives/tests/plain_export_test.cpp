// The guards of the deletion of a plain export folder, on records planted as a passed check
// leaves them.
#include <gtest/gtest.h>

#include <functional>
#include <new>

#include "archives/archive_test_hooks.hpp"
#include "archives/plain_export.hpp"
#include "common/file_io.hpp"
#include "testkit/allocations/allocations.hpp"
#include "testkit/temp_dir.hpp"

namespace fs = std::filesystem;

namespace korvanta {
namespace {

const std::string kNotWritten = "This folder was not written by Korvanta in this session; it was not deleted";
const std::string kNotChecked = "The archive has not been checked or has changed since; the folder was not deleted";

void put(const fs::path& path, const std::string& bytes = "x") {
  fs::create_directories(path.parent_path());
  ASSERT_FALSE(write_file(path, bytes));
}

struct Case {
  const char* what;
  std::string folder = "backup-1";
  std::vector<std::string> files = {};                  // besides INBOX/1.eml, present at the check
  std::function<void(const fs::path& tmp)> after = {};  // done after the check
  bool registered = true;
  bool checked = true;
  std::string expected;
};

class PlainExportTest : public ::testing::Test {
 protected:
  // Builds the folder, registers it and records a passed check as the case says, then answers
  // the guards' verdict.
  std::string run(const Case& c) {
    testkit::TempDir dir;
    tmp_ = dir.path();
    fs::path source = tmp_ / c.folder;
    put(source / "INBOX" / "1.eml");
    put(source / ".manifest.json", "{}");
    put(source / "INBOX" / ".uidvalidity", "1");
    for (const auto& f : c.files) put(source / f);
    put(tmp_ / "Mail.kovault", "archive");
    SharedPathList written;
    ArchiveCheckRecords records;
    if (c.registered) written.paths.push_back(source);
    if (c.checked)
      store_check_record(records, {source, tmp_ / "Mail.kovault", *vault_file_stamp(tmp_ / "Mail.kovault"),
                                   ManifestFile::Listed, *compared_file_list(source, ManifestFile::Listed)});
    if (c.after) c.after(tmp_);
    hook(written, records);
    auto verdict = check_plain_export_deletion(written, records, source, tmp_ / "Mail.kovault");
    bool kept = fs::exists(source / "INBOX" / "1.eml");
    EXPECT_TRUE(kept) << c.what;
    return verdict ? "passed" : verdict.error();
  }
  std::function<void(SharedPathList&, ArchiveCheckRecords&)> hook = [](auto&, auto&) {};
  fs::path tmp_;
};

TEST_F(PlainExportTest, EachGuardRefusesWithItsText) {
  Case cases[] = {
      {.what = "valid", .expected = "passed"},
      {.what = "named exactly backup-", .folder = "backup-", .expected = "passed"},
      {.what = "not registered", .registered = false, .expected = kNotWritten},
      {.what = "mail-1", .folder = "mail-1", .expected = "Not a Korvanta export folder"},
      {.what = "Archive-1", .folder = "Archive-1", .expected = "Not a Korvanta export folder"},
      {.what = "no check", .checked = false, .expected = kNotChecked},
      {.what = "archive touched",
       .after = [](const fs::path& tmp) {
         fs::last_write_time(tmp / "Mail.kovault", fs::last_write_time(tmp / "Mail.kovault") + std::chrono::seconds(1));
       },
       .expected = kNotChecked},
      {.what = "archive gone", .after = [](const fs::path& tmp) { fs::remove(tmp / "Mail.kovault"); },
       .expected = kNotChecked},
      {.what = "file added after the check",
       .after = [](const fs::path& tmp) { put(tmp / "backup-1" / "INBOX" / "2.eml"); },
       .expected = kNotChecked},
      {.what = "file changed after the check",
       .after = [](const fs::path& tmp) { put(tmp / "backup-1" / "INBOX" / "1.eml", "longer"); },
       .expected = kNotChecked},
      {.what = "dot file added after the check",
       .after = [](const fs::path& tmp) { put(tmp / "backup-1" / ".folder_map.json"); },
       .expected = "passed"},
      {.what = "zip three levels down", .files = {"a/b/c/old.ZIP"}, .expected = "MIXED_EXPORT_FOLDER:archives"},
      {.what = "eml and MBOX", .files = {"Sent.MBOX", "x.zip"}, .expected = "MIXED_EXPORT_FOLDER:eml+mbox"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c), c.expected) << c.what;
}

TEST_F(PlainExportTest, ARegistrationInAnotherWrittenFormOrThroughALinkCounts) {
  hook = [this](SharedPathList& written, auto&) {
    fs::create_directory_symlink(tmp_, tmp_ / "via");
    written.paths = {tmp_ / "via" / "backup-1"};
  };
  EXPECT_EQ(run({.what = "through a link", .registered = false, .expected = ""}), "passed");
  hook = [this](SharedPathList& written, auto&) { written.paths = {tmp_.string() + "//backup-1/./"}; };
  EXPECT_EQ(run({.what = "another written form", .registered = false, .expected = ""}), "passed");
}

// The register after a holder of it failed, the records after memory ran out while one was stored.
TEST_F(PlainExportTest, UnusableStateRefuses) {
  hook = [](SharedPathList& written, auto&) {
    EXPECT_THROW(change_path_list(written, [](auto&) { throw std::bad_alloc(); }), std::bad_alloc);
  };
  EXPECT_EQ(run({.what = "register", .expected = ""}), "Export state unavailable");
  hook = [this](auto&, ArchiveCheckRecords& records) {
    ArchiveCheckRecord other;
    other.source = tmp_ / "backup-2";
    testkit::OutOfMemory out_of_memory;
    store_check_record(records, std::move(other));
  };
  EXPECT_EQ(run({.what = "records", .expected = ""}), "Check state unavailable");
}

TEST(PlainExportDeletion, RemovesTheTreeAndLinksAsLinks) {
  testkit::TempDir dir;
  fs::path folder = dir.path() / "backup-1";
  put(folder / "INBOX" / "1.eml");
  put(folder / ".backup_info");
  put(dir.path() / "keep" / "precious.eml");
  fs::create_directory_symlink(dir.path() / "keep", folder / "link");
  ASSERT_TRUE(delete_export_folder(folder));
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::exists(dir.path() / "keep" / "precious.eml"));

  fs::create_directories(folder / "loop");
  fs::create_directory_symlink(folder, folder / "loop" / "back");
  put(folder / "a.eml");
  EXPECT_TRUE(check_export_folder_kind(folder));  // the scan ends although the link leads back
}

// A folder of the tree swapped for a link to a folder outside, once the deletion has seen it as a
// folder: the link goes, the outside and the folder moved away keep all they hold.
TEST(PlainExportDeletion, AFolderSwappedForALinkMeanwhileIsNotFollowed) {
  for (const char* swapped : {"", "INBOX", "INBOX/Sub"}) {
    testkit::TempDir dir;
    fs::path folder = dir.path() / "backup-1";
    fs::path target = *swapped ? folder / swapped : folder;
    put(folder / "INBOX" / "Sub" / "1.eml");
    put(folder / "INBOX" / "2.eml");
    put(dir.path() / "keep" / "precious.eml");
    put(dir.path() / "keep" / "deep" / "also.eml");
    archive_test_hooks().removing_folder = [&](const fs::path& path) {
      if (path != target) return;
      fs::rename(target, dir.path() / "moved");
      fs::create_directory_symlink(dir.path() / "keep", target);
    };
    auto deleted = delete_export_folder(folder);
    archive_test_hooks().removing_folder = nullptr;
    EXPECT_TRUE(deleted) << swapped;
    EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << swapped;
    EXPECT_TRUE(fs::exists(dir.path() / "keep" / "precious.eml")) << swapped;
    EXPECT_TRUE(fs::exists(dir.path() / "keep" / "deep" / "also.eml")) << swapped;
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir.path() / "moved"))) << swapped;
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder))) << swapped;
  }
}

}  // namespace
}  // namespace korvanta
