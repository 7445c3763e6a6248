// Downloads land under their suggested name; a taken name gets the first free number, and nothing that
// exists is ever replaced.
#include <gtest/gtest.h>

#include <fstream>

#include "desktop/download_names.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

std::string read_all(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Only the part after the last slash or backslash is kept, so no folder from the suggestion
// survives. Where that part is empty or is "..", the name becomes "download".
TEST(DownloadNames, PlainNames) {
  struct Case {
    std::string_view suggested;
    std::string plain;
  } cases[] = {
      {"korvanta-report-2026-12-02.html", "korvanta-report-2026-12-02.html"},
      {"../../etc/passwd", "passwd"},
      {"a\\b\\c.log", "c.log"},
      {"", "download"},
      {"dir/", "download"},
      {"..", "download"},
  };
  for (const auto& c : cases) EXPECT_EQ(plain_download_name(c.suggested), c.plain) << c.suggested;
}

// The test never creates the folder or the numbered files, so claim_download_file must create
// both: the third claim gets (2) only because the second left a file behind. The number goes
// before the extension.
TEST(DownloadNames, TakenNamesAreNumberedAndKept) {
  testkit::TempDir dir;
  auto folder = dir.path() / "Downloads";
  auto first = claim_download_file(folder, "korvanta-report-2026-12-02.html");
  EXPECT_EQ(first, folder / "korvanta-report-2026-12-02.html");
  std::ofstream(first) << "first report";
  EXPECT_EQ(claim_download_file(folder, "korvanta-report-2026-12-02.html"), folder / "korvanta-report-2026-12-02 (1).html");
  EXPECT_EQ(claim_download_file(folder, "korvanta-report-2026-12-02.html"), folder / "korvanta-report-2026-12-02 (2).html");
  // Each name counts on its own, and without an extension the number goes at the end.
  EXPECT_EQ(claim_download_file(folder, "notes"), folder / "notes");
  EXPECT_EQ(claim_download_file(folder, "notes"), folder / "notes (1)");
  EXPECT_EQ(read_all(first), "first report");
}

// A regular file stands where the folder should be, so the failure must surface as an exception
// and not as a made-up path.
TEST(DownloadNames, AFolderThatCannotHoldFilesFails) {
  testkit::TempDir dir;
  std::ofstream(dir.path() / "plain-file") << "x";
  EXPECT_THROW(claim_download_file(dir.path() / "plain-file", "a.html"), std::filesystem::filesystem_error);
}

}  // namespace
}  // namespace korvanta
