// Unpacking archives of the older own layout, and the rules of the output folder.
#include <gtest/gtest.h>

#include "archives/archive_extract.hpp"
#include "archives/output_folder.hpp"
#include "common/file_io.hpp"
#include "own_vault_fixture.hpp"
#include "testkit/owner_only.hpp"
#include "testkit/temp_dir.hpp"

namespace fs = std::filesystem;

namespace korvanta {
namespace {

const std::string kDecryptionFailed = "Decryption failed \u2014 wrong password or corrupted file.";

std::vector<fs::path> tree(const fs::path& root) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) found.push_back(fs::relative(entry.path(), root));
  std::sort(found.begin(), found.end());
  return found;
}

class OwnVaultExtractTest : public ::testing::Test {
 protected:
  fs::path vault(const std::vector<std::string>& entries, std::vector<std::string> options = {}) {
    auto path = dir_.path() / "Mail 2024.kovault";
    options.insert(options.begin(), {"--password", "pw"});
    for (const auto& e : entries) options.insert(options.end(), {"--entry", e});
    testing::make_own_vault(path, options);
    return path;
  }
  fs::path out() {
    auto path = dir_.path() / "out";
    fs::create_directories(path);
    return path;
  }
  std::vector<DecryptProgress> events;
  ProgressSink sink = [this](const DecryptProgress& p) { events.push_back(p); };
  testkit::TempDir dir_;
};

TEST_F(OwnVaultExtractTest, WritesMailFilesUnderPlainNamesAndListsTheRest) {
  auto archive = vault({"INBOX/1.eml=one", "../up.eml=up", "C:/drive.eml=d", "./a/./b.mbox=b", "Photo.JPG=p",
                        "dir\\sub\\file.pdf=f", "INBOX/.uidvalidity=7", "empty/=", ".backup_info=i"},
                       {"--header-version", "7"});
  auto result = extract_own_vault(archive, "pw", out(), sink);
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(result->output_folder, out() / "Mail 2024");
  EXPECT_EQ(tree(result->output_folder),
            (std::vector<fs::path>{".backup_info", "INBOX", "INBOX/.uidvalidity", "INBOX/1.eml", "a", "a/b.mbox",
                                   "drive.eml", "empty", "up.eml"}));
  EXPECT_EQ(*read_file(result->output_folder / "up.eml"), "up");
  EXPECT_EQ(testkit::not_owner_only(result->output_folder), std::vector<std::string>{});
  EXPECT_EQ(result->skipped.count, 2u);
  EXPECT_EQ(result->skipped.names, (std::vector<std::string>{"Photo.JPG", "dir/sub/file.pdf"}));
  Json json = decrypt_result_json(*result);
  EXPECT_EQ(json["version"], 7);
  EXPECT_EQ(json["skipped"], (Json{{"count", 2}, {"names", {"Photo.JPG", "dir/sub/file.pdf"}}}));
  EXPECT_EQ(json["outputDir"], (out() / "Mail 2024").string());
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().files, 6u);
  EXPECT_EQ(events.back().bytes_done, 9u);  // the bytes of the files written
  EXPECT_EQ(events.back().bytes_total, 11u);
}

TEST_F(OwnVaultExtractTest, FailuresLeaveNoFolderBehind) {
  auto archive = vault({"INBOX/1.eml=first entry", "INBOX/2.eml=an entry whose size the directory overstates"},
                       {"--declare-longer", "INBOX/2.eml"});
  auto result = extract_own_vault(archive, "pw", out(), sink);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Archive damaged or incomplete: an entry ends before its declared size");
  EXPECT_TRUE(fs::is_empty(out()));

  auto wrong = extract_own_vault(archive, "wrong", out(), sink);
  EXPECT_EQ(wrong.error(), kDecryptionFailed);
  EXPECT_TRUE(fs::is_empty(out()));
}

TEST(OutputFolder, TakesTheNextFreeNameAndFailsWithoutCreatingAnything) {
  testkit::TempDir dir;
  fs::create_directory(dir.path() / "Mail 2024");
  fs::create_directory(dir.path() / "Mail 2024 (2)");
  EXPECT_EQ(*create_output_folder(dir.path(), "/x/Mail 2024.kovault"), dir.path() / "Mail 2024 (3)");
  EXPECT_EQ(*create_output_folder(dir.path(), "/x/a.b.kovault"), dir.path() / "a.b");
  EXPECT_EQ(*create_output_folder(dir.path(), "/x/.kovault"), dir.path() / ".kovault");
  EXPECT_EQ(*create_output_folder(dir.path(), "/x/\xff.kovault"), dir.path() / "korvanta-archive");
  EXPECT_EQ(create_output_folder(dir.path() / "missing", "/x/a.kovault").error(),
            "Create output folder: No such file or directory");
  fs::create_directory(dir.path() / "full");
  fs::create_directory(dir.path() / "full" / "n");
  for (int n = 2; n <= 999; ++n) fs::create_directory(dir.path() / "full" / ("n (" + std::to_string(n) + ")"));
  EXPECT_EQ(create_output_folder(dir.path() / "full", "n.kovault").error(),
            "Create output folder: too many folders with this name");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "full"), fs::directory_iterator()), 999);
}

}  // namespace
}  // namespace korvanta
