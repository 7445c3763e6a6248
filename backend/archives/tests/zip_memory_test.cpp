// The memory of create_zip_archive does not grow with the deflated bytes of the files it has
// written: the peak of a run over ten times the files stays within what the longer list itself
// takes, in a driver process of each run's own.
#include <gtest/gtest.h>

#include "archive_test_support.hpp"
#include "common/file_io.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/driver_session.hpp"
#include "testkit/temp_dir.hpp"

namespace fs = std::filesystem;

namespace korvanta {
namespace {

constexpr std::size_t kFileBytes = 8192;  // random: deflated they stay as large

// A folder of `files` message files of kFileBytes each over ten folders.
fs::path folder_of(const fs::path& root, std::size_t files) {
  fs::path folder = root / ("backup-" + std::to_string(files));
  for (std::size_t i = 0; i < files; ++i) {
    fs::path file = folder / ("F" + std::to_string(i % 10)) / (std::to_string(i) + ".eml");
    fs::create_directories(file.parent_path());
    EXPECT_FALSE(write_file(file, random_text(kFileBytes, static_cast<unsigned>(i))));
  }
  return folder;
}

// The peak resident memory of the driver process that made the ZIP of the folder.
double peak_mb_of_zip(const fs::path& folder) {
  testkit::DriverHome home;
  testkit::DriverSession session(home);
  Json answer = session.call(testkit::driver_call(
      "create_zip_archive", {{"sourceDir", folder.string()}, {"outputPath", folder.string() + ".zip"}}));
  EXPECT_TRUE(answer.contains("ok")) << answer.dump();
  EXPECT_GT(fs::file_size(folder.string() + ".zip"), 0u);
  return static_cast<double>(session.peak_bytes()) / 1048576.0;
}

TEST(ZipMemory, ThePeakDoesNotGrowWithTheFilesWritten) {
  testkit::TempDir dir;
  double few = peak_mb_of_zip(folder_of(dir.path(), 400));
  double many = peak_mb_of_zip(folder_of(dir.path(), 4000));
  // 3,600 files more are 28 MB of deflated bytes that a run holding them would add; their list
  // entries take a few hundred bytes each.
  EXPECT_LT(many - few, 8.0) << "400 files: " << few << " MB, 4000 files: " << many << " MB";
}

}  // namespace
}  // namespace korvanta
