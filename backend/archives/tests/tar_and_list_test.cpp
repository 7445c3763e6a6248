// The tar writer's headers, the bounded tar reader against Python's and GNU's archives, and the
// archive file list.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "archive_test_support.hpp"
#include "archives/age_archive_writer.hpp"
#include "archives/archive_file_list.hpp"
#include "archives/zip_archive.hpp"
#include "archives/formats/tar_reader.hpp"
#include "archives/formats/tar_writer.hpp"
#include "common/file_io.hpp"
#include "testkit/run_process.hpp"
#include "testkit/temp_dir.hpp"

namespace fs = std::filesystem;

namespace korvanta {
namespace {

std::string tar_of(const std::vector<std::pair<std::string, std::string>>& files) {
  StringSink sink;
  TarWriter tar(sink);
  for (const auto& [name, data] : files) {
    EXPECT_TRUE(tar.begin_file(name, data.size(), 1700000000).ok());
    EXPECT_TRUE(tar.write_data(data).ok());
    EXPECT_TRUE(tar.end_file(data.size()).ok());
  }
  EXPECT_TRUE(tar.finish().ok());
  return sink.bytes;
}

// The entries our reader finds, or the failure it stops with.
Expected<std::vector<std::pair<TarEntry, std::string>>> read_tar(std::string_view bytes) {
  StringSource source(bytes);
  TarReader reader(source);
  std::vector<std::pair<TarEntry, std::string>> entries;
  while (true) {
    Expected<std::optional<TarEntry>> next = reader.next();
    if (!next) return next.failure();
    if (!*next) return entries;
    std::string data(static_cast<std::size_t>((*next)->size), '\0');
    TarEntrySource entry_source(reader);
    Expected<std::size_t> n = read_up_to(entry_source, data.data(), data.size());
    if (!n) return n.failure();
    entries.emplace_back(**next, data);
  }
}

std::string python_names(const fs::path& tar) {
  return run_python("import sys, tarfile\nfor m in tarfile.open(sys.argv[1]): print(m.name, m.size, m.type.decode())",
                    {tar.string()});
}

TEST(TarWriter, NamesUpToAHundredBytesStandInTheHeaderLongerOnesInALongNameEntry) {
  const std::string exact(100, 'n');
  const std::string longer = std::string(100, 'l') + "m";
  const std::string split = std::string(99, 'u') + "üx";  // byte 100 falls inside "ü"
  std::string exact_tar = tar_of({{exact, "a"}});
  EXPECT_EQ(exact_tar.substr(0, 100), exact);
  EXPECT_EQ(exact_tar[156], '0');

  std::string longer_tar = tar_of({{longer, "b"}});
  EXPECT_EQ(std::string(longer_tar.c_str()), "././@LongLink");
  EXPECT_EQ(longer_tar[156], 'L');
  EXPECT_EQ(longer_tar.substr(124, 12), std::string("00000000146\0", 12));  // 102
  EXPECT_EQ(longer_tar.substr(512, 102), longer + '\0');
  EXPECT_EQ(longer_tar.substr(1024, 100), longer.substr(0, 100));

  std::string split_tar = tar_of({{split, "c"}});
  EXPECT_EQ(std::string(split_tar.c_str() + 1024), std::string(99, 'u'));

  testkit::TempDir dir;
  ASSERT_FALSE(write_file(dir.path() / "t.tar", tar_of({{exact, "a"}, {longer, "b"}, {split, "c"}})));
  EXPECT_EQ(python_names(dir.path() / "t.tar"), exact + " 1 0\n" + longer + " 1 0\n" + split + " 1 0\n");
  auto ours = read_tar(*read_file(dir.path() / "t.tar"));
  ASSERT_TRUE(ours.ok()) << ours.error();
  ASSERT_EQ(ours->size(), 3u);
  EXPECT_EQ((*ours)[2].first.name, split);
  EXPECT_EQ((*ours)[2].second, "c");
}

TEST(TarWriter, SizesFromEightGibibytesUseBase256) {
  const std::uint64_t size = std::uint64_t{8} << 30;
  std::string header = tar_file_header("big.eml", size, 0);
  EXPECT_EQ(static_cast<unsigned char>(header[124]), 0x80);
  testkit::TempDir dir;
  fs::path tar = dir.path() / "big.tar";
  // A sparse tar file: the header, 8 GiB of holes as data, the two end blocks.
  ASSERT_FALSE(write_file(tar, header));
  fs::resize_file(tar, 512 + size + 1024);
  EXPECT_EQ(python_names(tar), "big.eml 8589934592 0\n");
  StringSource source(header);
  TarReader reader(source);
  auto entry = reader.next();
  ASSERT_TRUE(entry.ok() && *entry);
  EXPECT_EQ((*entry)->size, size);
  EXPECT_EQ(tar_file_header("old.eml", 1, -315619200).substr(136, 12), std::string("00000000000\0", 12));
}

TEST(TarReader, ReadsTheArchivesOfPythonAndGnuTar) {
  testkit::TempDir dir;
  const std::string long_name = "Ordner/" + std::string(150, 'a') + "/Grüße.eml";
  write_tree(dir.path() / "src", {{long_name, "long"}, {"INBOX/1.eml", random_text(5000)}});
  for (const char* format : {"GNU_FORMAT", "PAX_FORMAT", "USTAR_FORMAT"}) {
    SCOPED_TRACE(format);
    fs::path tar = dir.path() / (std::string(format) + ".tar");
    int rc = 0;
    std::string names = std::string(format) == "USTAR_FORMAT" ? "INBOX/1.eml" : "INBOX/1.eml," + long_name;
    run_python("import sys, tarfile, os\nos.chdir(sys.argv[2])\nwith tarfile.open(sys.argv[1], 'w', format=tarfile." +
                   std::string(format) + ") as t:\n  for n in sys.argv[3].split(','): t.add(n)",
               {tar.string(), (dir.path() / "src").string(), names}, &rc);
    ASSERT_EQ(rc, 0);
    auto entries = read_tar(*read_file(tar));
    ASSERT_TRUE(entries.ok()) << entries.error();
    std::vector<std::string> files;
    for (const auto& [entry, data] : *entries)
      if (entry.is_regular_file()) {
        files.push_back(entry.name);
        EXPECT_EQ(data, *read_file(dir.path() / "src" / entry.name));
      }
    EXPECT_EQ(files.size(), std::string(format) == "USTAR_FORMAT" ? 1u : 2u);
  }
}

TEST(TarReader, DamageIsAFailureNeverAShortEntry) {
  const std::string good = tar_of({{"a.eml", random_text(3000)}, {std::string(200, 'n'), "b"}});
  std::string bad_checksum = good;
  bad_checksum[0] = 'b';
  std::string huge_long_name = tar_file_header("././@LongLink", 1 << 20, 0, 'L') + std::string(1 << 20, 'x');
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"cut inside the data", good.substr(0, 512 + 1000)},
      {"cut inside the padding", good.substr(0, 512 + 3050)},
      {"cut inside a header", good.substr(0, 100)},
      {"no end blocks", good.substr(0, good.size() - 1024 - 1536)},
      {"checksum", bad_checksum},
      {"long name too large", huge_long_name},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(read_tar(c.bytes).ok());
  }
  auto entries = read_tar(good);
  ASSERT_TRUE(entries.ok());
  EXPECT_EQ((*entries)[1].first.name, std::string(200, 'n'));
}

std::vector<std::string> names_of(const Expected<ArchiveFileList>& files) {
  std::vector<std::string> names;
  for (const ArchiveFile& f : files.value().files) names.emplace_back(f.entry_name);
  return names;
}

TEST(ArchiveFileList, SortsByBytesAndLeavesOutDotNames) {
  testkit::TempDir dir;
  write_tree(dir.path(), {{"Z.eml", ""}, {"a.eml", ""}, {"a.txt", ""}, {"a/b.txt", ""}, {"10.eml", ""},
                          {"9.eml", ""}, {".manifest.json", ""}, {".uidvalidity", ""}, {"Inbox/1.eml", ""},
                          {"Inbox/.manifest.json", ""}, {".hidden/x.eml", ""}, {".Manifest.json", ""}});
  fs::create_directory(dir.path() / "empty");
  EXPECT_EQ(names_of(collect_archive_files(dir.path(), ManifestFile::Listed)),
            (std::vector<std::string>{".manifest.json", "10.eml", "9.eml", "Inbox/1.eml", "Z.eml", "a.eml", "a.txt",
                                      "a/b.txt"}));
  EXPECT_EQ(names_of(collect_archive_files(dir.path(), ManifestFile::LeftOut)).front(), "10.eml");
  EXPECT_EQ(collect_archive_files(dir.path() / "missing", ManifestFile::Listed).error(),
            "Read dir: No such file or directory");
}

// Names that are not UTF-8 get entry names with U+FFFD, alike for two files here; the bytes of the
// names as read put them in order, and each is still read by its own name.
TEST(ArchiveFileList, NamesNotUtf8AreListedLossilyAndReadByTheirOwnBytes) {
  testkit::TempDir dir;
  write_tree(dir.path(), {{"F\xff/a\xff.eml", "ff"}, {"F\xff/a\xfe.eml", "fe"}, {"F\xff/b.eml", "b"}});
  Expected<ArchiveFileList> files = collect_archive_files(dir.path(), ManifestFile::Listed);
  ASSERT_TRUE(files.ok()) << files.error();
  EXPECT_EQ(names_of(files), (std::vector<std::string>{"F\xef\xbf\xbd/a\xef\xbf\xbd.eml",
                                                       "F\xef\xbf\xbd/a\xef\xbf\xbd.eml", "F\xef\xbf\xbd/b.eml"}));
  std::vector<std::string> read;
  for (const ArchiveFile& f : files->files) {
    OwnedFd fd;
    ASSERT_FALSE(open_listed_file(f, fd)) << f.relative;
    char bytes[8];
    ssize_t n = ::read(fd.get(), bytes, sizeof bytes);
    read.emplace_back(bytes, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
  }
  EXPECT_EQ(read, (std::vector<std::string>{"fe", "ff", "b"}));
}

TEST(ArchiveFileList, NoLinkIsFollowedAndEachIsLeftOutAsSkipped) {
  testkit::TempDir dir;
  write_tree(dir.path() / "src", {{"Inbox/1.eml", "x"}});
  write_tree(dir.path() / "other", {{"2.eml", "y"}});
  fs::create_directory_symlink(dir.path() / "other", dir.path() / "src" / "Link");
  fs::create_symlink(dir.path() / "nowhere.eml", dir.path() / "src" / "dead.eml");
  fs::create_symlink(dir.path() / "other" / "2.eml", dir.path() / "src" / "Inbox" / "99.eml");
  fs::create_directory_symlink("..", dir.path() / "src" / "Inbox" / "loop");
  Expected<ArchiveFileList> files = collect_archive_files(dir.path() / "src", ManifestFile::Listed);
  ASSERT_TRUE(files.ok()) << files.error();
  EXPECT_EQ(names_of(files), (std::vector<std::string>{"Inbox/1.eml"}));
  EXPECT_EQ(files->skipped, (std::vector<std::string>{"Inbox/99.eml", "Inbox/loop", "Link", "dead.eml"}));
}

// Another user's link in a backup folder: what it points at never reaches the archive, and a link
// in the place of the archive's ".part" file is refused, naming it.
TEST(Archives, ALinkInTheSourceOrInThePartsPlaceIsNeverFollowed) {
  const std::string key = "-----BEGIN OPENSSH PRIVATE KEY----- demo key of the victim";
  struct Case {
    const char* name;
    std::function<Expected<SkippedEntries>(const fs::path&, const fs::path&)> make;
    std::function<std::vector<std::string>(const fs::path&)> entries;
  } cases[] = {
      {"zip", [](const fs::path& src, const fs::path& out) { return build_zip_archive(src, out); },
       [](const fs::path& out) {
         std::vector<std::string> names;
         std::string listing = testkit::run_process({"bsdtar", "-tf", out.string()}).out;
         for (std::size_t at = 0, lf; (lf = listing.find('\n', at)) != std::string::npos; at = lf + 1)
           names.push_back(listing.substr(at, lf - at));
         return names;
       }},
      {"kovault", [](const fs::path& src, const fs::path& out) { return write_age_archive(src, out, "password", 0); },
       [](const fs::path& out) {
         std::vector<std::string> names;
         auto entries = read_archive(out, "password");
         for (const ReadEntry& e : entries.value()) names.push_back(e.name);
         return names;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::TempDir dir;
    fs::path victim = dir.path() / "id_demo", src = dir.path() / "backup", out = dir.path() / "out";
    ASSERT_FALSE(write_file(victim, key));
    write_tree(src, {{"INBOX/1.eml", "Subject: one\r\n\r\nOne.\r\n"}});
    fs::create_symlink(victim, src / "INBOX" / "99.eml");
    auto made = c.make(src, out);
    ASSERT_TRUE(made) << made.error();
    EXPECT_EQ(made->count, 1u);
    EXPECT_EQ(made->names, std::vector<std::string>{"INBOX/99.eml"});
    EXPECT_EQ(c.entries(out), std::vector<std::string>{"INBOX/1.eml"});
    EXPECT_EQ(read_file(out)->find("victim"), std::string::npos);

    fs::path part = dir.path() / "again.part";
    fs::create_symlink(victim, part);
    auto refused = c.make(src, dir.path() / "again");
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find(part.string()), std::string::npos) << refused.error();
    EXPECT_EQ(*read_file(victim), key);
    EXPECT_TRUE(fs::is_symlink(part));
    EXPECT_FALSE(fs::exists(dir.path() / "again"));
  }
}

TEST(AgeArchiveWriter, AFileOfBefore1970GetsMtimeZero) {
  testkit::TempDir dir;
  write_tree(dir.path() / "src", {{"old.eml", "from 1960"}});
  struct timespec times[2] = {{0, UTIME_OMIT}, {-315619200, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (dir.path() / "src" / "old.eml").c_str(), times, 0), 0);
  ASSERT_TRUE(write_age_archive(dir.path() / "src", dir.path() / "a.kovault", "password", 0).ok());
  auto entries = read_archive(dir.path() / "a.kovault", "password");
  ASSERT_TRUE(entries.ok()) << entries.error();
  EXPECT_EQ((*entries)[0].mtime, 0);
}

}  // namespace
}  // namespace korvanta
