/*
 * Checks the free space query, the sorting of write errors into full disk and other failures, and
 * which file names count as mail files. Error codes are made by hand, so no disk has to be filled.
 * Free space is real and changes, so only its form is checked.
 */
#include <gtest/gtest.h>

#include "common/disk_space.hpp"
#include "common/failure_text.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

TEST(DiskSpace, AsksTheNearestExistingFolderAndFormatsTheFullDiskText) {
  testkit::TempDir dir;
  auto here = available_space(dir.path());
  ASSERT_TRUE(here);
  // Neither level exists, so the answer has to come from the temporary folder above them.
  EXPECT_GT(*available_space(dir.path() / "not" / "there"), 0u);
  std::string text = failure_text(disk_full_failure(dir.path() / "x"));
  EXPECT_TRUE(text.starts_with("DISK_FULL:" + (dir.path() / "x").string() + "|"));
  EXPECT_NE(text.back(), '|');
  // Both error categories are tried, as the same errno value can arrive in either.
  EXPECT_TRUE(is_disk_full(std::error_code(ENOSPC, std::generic_category())));
  EXPECT_TRUE(is_disk_full(std::error_code(EDQUOT, std::system_category())));
  EXPECT_FALSE(is_disk_full(std::error_code(EACCES, std::generic_category())));
}

TEST(DiskSpace, WriteErrorCodeNamesOnlyAFullDiskOrQuota) {
  testkit::TempDir dir;
  EXPECT_EQ(failure_text(write_error_code(dir.path(), std::error_code(EACCES, std::generic_category()))), "WRITE_FAILED");
  EXPECT_EQ(failure_text(write_error_code(dir.path(), std::error_code(EIO, std::system_category()))), "WRITE_FAILED");
  for (int full : {ENOSPC, EDQUOT}) {
    // The free bytes at the end change with every other writer on the volume.
    std::string code = failure_text(write_error_code(dir.path(), std::error_code(full, std::system_category())));
    std::string prefix = "DISK_FULL:" + dir.path().string() + "|";
    ASSERT_TRUE(code.starts_with(prefix));
    // The search below also finds nothing in an empty rest, so this makes sure at least one digit
    // is there.
    EXPECT_GT(code.size(), prefix.size());
    EXPECT_EQ(code.find_first_not_of("0123456789", prefix.size()), std::string::npos);
  }
}

TEST(DiskSpace, MailFileNames) {
  struct Case {
    const char* name;
    bool mail;
  };
  // Endings count in either letter case and only at the very end, so "mail.eml.part" is no mail
  // file. The dot names must match whole: ".backup_info" counts, "x.backup_info" doesn't, and a
  // bare "eml" has no ending at all.
  const Case cases[] = {
      {"INBOX.MBOX", true},      {"a.Eml", true},          {"notes.txt", true},
      {"folder_map.json", true}, {".uidvalidity", true},   {".backup_info", true},
      {"\xC3\x9C.EML", true},     {"\xC4\xB0.TXT", true}, {"x.backup_info", false},
      {"mail.eml.part", false},  {"backup.zip", false},    {".downloaded_uids", false},
      {".last_run", false},      {"eml", false},           {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_mail_file_name(c.name), c.mail) << c.name;
}

}  // namespace
}  // namespace korvanta
