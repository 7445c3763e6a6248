// The memory of create_zip_archive and of the encrypted archive does not grow with the bytes of
// the files written: the peak of a run over ten times the files stays within what the longer list
// itself takes, in a process of each run's own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <utility>

#include "archive_test_support.hpp"
#include "archives/age_archive_writer.hpp"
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

double own_peak_mb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
  return -1;
}

// The peak resident memory of a child process that wrote the folder's encrypted archive. Its
// scrypt runs at work factor 10 (1 MB): at the program's own 18 its 256 MB would cover the rest.
double peak_mb_of_vault(const fs::path& folder) {
  int ends[2];
  if (::pipe(ends) != 0) return -1;
  pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    Expected<SkippedEntries> written =
        write_age_archive(folder, folder.string() + ".kovault", "memory-test", 10 - kArchiveBaseWorkFactor);
    double peak = written.ok() ? own_peak_mb() : -1;
    _exit(::write(ends[1], &peak, sizeof peak) == sizeof peak ? 0 : 1);
  }
  ::close(ends[1]);
  double peak = -1;
  if (child < 0 || ::read(ends[0], &peak, sizeof peak) != sizeof peak) peak = -1;
  ::close(ends[0]);
  int status = 0;
  if (child > 0) ::waitpid(child, &status, 0);
  EXPECT_GT(peak, 0) << "the child wrote no archive of " << folder;
  return peak;
}

TEST(ArchiveMemory, ThePeakDoesNotGrowWithTheFilesWritten) {
  testkit::TempDir dir;
  const fs::path few_files = folder_of(dir.path(), 400);
  const fs::path many_files = folder_of(dir.path(), 4000);
  const std::pair<const char*, double (*)(const fs::path&)> writers[] = {{"ZIP", &peak_mb_of_zip},
                                                                         {"encrypted", &peak_mb_of_vault}};
  for (const auto& [archive, peak_mb] : writers) {
    double few = peak_mb(few_files);
    double many = peak_mb(many_files);
    // 3,600 files more are 28 MB of deflated bytes that a run holding them would add; their list
    // entries take a few hundred bytes each.
    EXPECT_LT(many - few, 8.0) << archive << ": 400 files: " << few << " MB, 4000 files: " << many << " MB";
  }
}

}  // namespace
}  // namespace korvanta
