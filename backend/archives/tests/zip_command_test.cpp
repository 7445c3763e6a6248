// create_zip_archive through the window gate: the name check, a clash, the replacement at the
// rename, and a second creation of one output while the first runs.
#include <gtest/gtest.h>

#include <future>

#include "archive_test_support.hpp"
#include "archives/archive_test_hooks.hpp"
#include "common/file_io.hpp"
#include "testkit/app_calls.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/recording_desktop.hpp"
#include "testkit/temp_dir.hpp"
#include "zip_facts.hpp"

namespace fs = std::filesystem;

namespace korvanta {
namespace {

class ZipCommand : public ::testing::Test {
 protected:
  void SetUp() override { write_tree(dir_.path() / "backup-1", {{"INBOX/1.eml", "one"}, {".manifest.json", "{}"}}); }
  void TearDown() override { archive_test_hooks() = {}; }
  Json call(const fs::path& output, Json overwrite = nullptr, const std::string& label = "main") {
    Json args{{"sourceDir", (dir_.path() / "backup-1").string()}, {"outputPath", output.string()}};
    if (!overwrite.is_null()) args["overwrite"] = overwrite;
    return testkit::call_command(app_, "create_zip_archive", args, label);
  }
  static Json error(const std::string& text) { return Json{{"error", text}}; }
  testkit::TempDir dir_;
  testkit::RecordingDesktop desktop_;
  App app_{desktop_};
};

TEST_F(ZipCommand, NamesClashesAndTheReplacementAtTheRename) {
  fs::path zip = dir_.path() / "Backup.ZIP";
  EXPECT_EQ(call(zip), (Json{{"ok", {{"skipped", nothing_skipped()}}}}));
  EXPECT_TRUE(testing::passes_unzip_test(zip));
  EXPECT_EQ(call(dir_.path() / "backup.zip.tmp"), error("The archive file name must end in .zip"));
  EXPECT_EQ(call(dir_.path() / "backup"), error("The archive file name must end in .zip"));
  EXPECT_EQ(call(zip, nullptr, "explorer"), error("NOT_ALLOWED"));

  fs::path old = dir_.path() / "old.zip";
  ASSERT_FALSE(write_file(old, "old"));
  EXPECT_EQ(call(old), error("EXISTS"));
  EXPECT_EQ(call(old, false), error("EXISTS"));
  std::string during;
  archive_test_hooks().body_started = [&](const fs::path&) { during = *read_file(old); };
  EXPECT_EQ(call(old, true), (Json{{"ok", {{"skipped", nothing_skipped()}}}}));
  EXPECT_EQ(during, "old");
  EXPECT_TRUE(testing::passes_unzip_test(old));
  EXPECT_FALSE(fs::exists(dir_.path() / "old.zip.part"));
}

// While one run packs an output, a second of this process or of another process (korvanta-invoke)
// is busy, whatever letter case it gives the name; the first leaves one whole archive, and the
// lock file goes with it.
TEST_F(ZipCommand, ASecondCreationOfOneOutputIsBusy) {
  fs::path zip = dir_.path() / "Mail.zip";
  testkit::DriverHome other_process;
  auto call_there = [&](const fs::path& output) {
    return other_process.run_one(testkit::driver_call(
        "create_zip_archive", {{"sourceDir", (dir_.path() / "backup-1").string()}, {"outputPath", output.string()},
                               {"overwrite", true}}));
  };
  {
    HeldBody held;
    auto first = std::async(std::launch::async, [&] { return call(zip); });
    held.wait_until_started();
    EXPECT_EQ(call(zip, true), error("BUSY"));
    EXPECT_EQ(call(dir_.path() / "MAIL.ZIP", true), error("BUSY"));
    EXPECT_EQ(call_there(zip), error("BUSY"));
    EXPECT_EQ(call_there(dir_.path() / "mail.zip"), error("BUSY"));
    held.release();
    EXPECT_EQ(first.get(), (Json{{"ok", {{"skipped", nothing_skipped()}}}}));
  }
  EXPECT_TRUE(testing::passes_unzip_test(zip));
  EXPECT_EQ(run_python("import sys, zipfile\nprint(sorted(zipfile.ZipFile(sys.argv[1]).namelist()))", {zip.string()}),
            "['.manifest.json', 'INBOX/1.eml']\n");
  EXPECT_FALSE(fs::exists(dir_.path() / "mail.zip.lock"));
  EXPECT_FALSE(fs::exists(dir_.path() / "Mail.zip.part"));
  EXPECT_EQ(call_there(zip), (Json{{"ok", {{"skipped", nothing_skipped()}}}}));
  EXPECT_TRUE(testing::passes_unzip_test(zip));
}

}  // namespace
}  // namespace korvanta
