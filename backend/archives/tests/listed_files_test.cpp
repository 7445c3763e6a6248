// The ZIP and age packers and the archive check read each listed file through the folder the
// listing held open: a folder swapped for a link to a folder outside, or a second link made to a
// file, after the listing and before the reads, puts nothing from outside into an archive or a
// check.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <functional>
#include <utility>

#include "archive_test_support.hpp"
#include "archives/age_archive_writer.hpp"
#include "archives/archive_check.hpp"
#include "archives/archive_test_hooks.hpp"
#include "archives/zip_archive.hpp"
#include "testkit/must_run.hpp"
#include "testkit/temp_dir.hpp"

namespace fs = std::filesystem;

namespace korvanta {
namespace {

const std::string kPassword = "password-1";

// A source folder and, beside it, a folder outside with a file of the same name.
struct Folders {
  testkit::TempDir dir;
  fs::path source = dir.path() / "src";
  fs::path outside = dir.path() / "outside";
  Folders() {
    write_tree(source, {{"A.eml", "a"}, {"INBOX/1.eml", "one"}});
    write_tree(outside, {{"1.eml", "secret"}});
  }
};

// What a reader gives: its entries as "name=content" lines, or its failure.
using Reader = std::function<std::string(const Folders&)>;

std::string error_text(const Failure& failure) { return "error: " + failure.text; }

std::string zip_contents(const Folders& f) {
  const fs::path zip = f.dir.path() / "a.zip";
  if (auto made = build_zip_archive(f.source, zip); !made) return error_text(made.failure());
  return run_python("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\n"
                    "print(' '.join(n + '=' + z.read(n).decode() for n in z.namelist()))",
                    {zip.string()});
}

std::string age_contents(const Folders& f) {
  const fs::path archive = f.dir.path() / "a.kovault";
  if (auto made = write_age_archive(f.source, archive, kPassword, 0); !made) return error_text(made.failure());
  auto entries = read_archive(archive, kPassword);
  if (!entries) return "unreadable archive: " + entries.error();
  std::string text;
  for (const ReadEntry& e : *entries)
    if (!e.name.ends_with("/")) text += (text.empty() ? "" : " ") + e.name + "=" + e.data;
  return text + "\n";
}

std::string check_result(const Folders& f) {
  const fs::path archive = f.dir.path() / "a.kovault";
  // Made before the swap; only the check's listing is followed by it.
  auto hook = std::exchange(archive_test_hooks().after_listing, nullptr);
  const bool made = write_age_archive(f.source, archive, kPassword, 0).ok();
  archive_test_hooks().after_listing = hook;
  if (!made) return "no archive";
  auto checked = compare_archive_with_source(archive, f.source, kPassword);
  if (!checked) return error_text(checked.failure());
  return "matched " + std::to_string(checked->matched) + " of " + std::to_string(checked->files) +
         (checked->ok ? ", ok" : ", not ok") + "\n";
}

const std::string kTheirs = "owned by user 54321, not by user 0 (root) who runs the program";

TEST(ListedFiles, AFolderSwappedOrAFileLinkedAfterTheListingIsNotReadThrough) {
  if (::geteuid() != 0) KORVANTA_SKIP("giving a file to another user takes root");
  struct Case {
    const char* what;
    std::function<void(const Folders&)> change;
    std::array<std::string, 3> expected;  // of the readers below, in their order
  } cases[] = {
      {"the folder renamed aside and a link to the folder outside put in its place",
       [](const Folders& f) {
         fs::rename(f.source / "INBOX", f.source / "INBOX-aside");
         fs::create_directory_symlink(f.outside, f.source / "INBOX");
       },
       {"A.eml=a INBOX/1.eml=one\n", "A.eml=a INBOX/1.eml=one\n", "matched 2 of 2, ok\n"}},
      {"the folder removed and a link to the folder outside put in its place",
       [](const Folders& f) {
         fs::remove_all(f.source / "INBOX");
         fs::create_directory_symlink(f.outside, f.source / "INBOX");
       },
       {"error: Read file: INBOX/1.eml: No such file or directory", "error: Add INBOX/1.eml: No such file or directory",
        "error: Read file: INBOX/1.eml: No such file or directory"}},
      {"a second link made to a listed file, which stays the user's own",
       [](const Folders& f) { fs::create_hard_link(f.source / "INBOX" / "1.eml", f.outside / "linked.eml"); },
       {"A.eml=a INBOX/1.eml=one\n", "A.eml=a INBOX/1.eml=one\n", "matched 2 of 2, ok\n"}},
      {"a listed file given to another user",
       [](const Folders& f) { ASSERT_EQ(::chown((f.source / "INBOX" / "1.eml").c_str(), 54321, 0), 0); },
       {"error: Read file: INBOX/1.eml: " + kTheirs, "error: Add INBOX/1.eml: " + kTheirs,
        "error: Read file: INBOX/1.eml: " + kTheirs}},
  };
  const std::pair<const char*, Reader> readers[] = {{"zip", zip_contents}, {"age", age_contents}, {"check", check_result}};
  for (const Case& c : cases) {
    for (std::size_t r = 0; r < std::size(readers); ++r) {
      SCOPED_TRACE(std::string(c.what) + ", " + readers[r].first);
      Folders folders;
      int swaps = 0;
      archive_test_hooks().after_listing = [&](const fs::path& source) {
        EXPECT_EQ(source, folders.source);
        if (swaps++ == 0) c.change(folders);
      };
      const std::string result = readers[r].second(folders);
      archive_test_hooks().after_listing = nullptr;
      EXPECT_EQ(swaps, 1);
      EXPECT_EQ(result, c.expected[r]);
      EXPECT_EQ(result.find("secret"), std::string::npos);
      for (const char* part : {"a.zip.part", "a.kovault.part"}) EXPECT_FALSE(fs::exists(folders.dir.path() / part));
    }
  }
}

}  // namespace
}  // namespace korvanta
