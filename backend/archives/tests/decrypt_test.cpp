// Unpacking age-layout archives: entry rules on tars made by Python's tarfile and sealed by our
// writer, failures that leave nothing behind, the free-space budget and the progress events.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "archives/archive_extract.hpp"
#include "archives/formats/age_file.hpp"
#include "archives/formats/gzip_stream.hpp"
#include "common/disk_space.hpp"
#include "common/failure_text.hpp"
#include "common/file_io.hpp"
#include "testkit/must_run.hpp"
#include "testkit/owner_only.hpp"
#include "testkit/run_process.hpp"
#include "testkit/small_volume.hpp"
#include "testkit/space_filler.hpp"
#include "archives/extract_context.hpp"
#include "testkit/temp_dir.hpp"

namespace fs = std::filesystem;

namespace korvanta {
namespace {

// Python builds a tar from a JSON list of entries: [name, kind, data, mtime], kind being "file",
// "dir", "symlink" or "hardlink" (data then the link target).
constexpr const char* kMakeTar = R"(
import io, json, sys, tarfile
out = io.BytesIO()
with tarfile.open(fileobj=out, mode="w", format=tarfile.GNU_FORMAT) as tar:
    for name, kind, data, mtime in json.load(sys.stdin):
        info = tarfile.TarInfo(name)
        info.mtime = mtime
        if kind == "file":
            info.size = len(data.encode())
            tar.addfile(info, io.BytesIO(data.encode()))
        else:
            info.type = {"dir": tarfile.DIRTYPE, "symlink": tarfile.SYMTYPE, "hardlink": tarfile.LNKTYPE}[kind]
            info.linkname = data
            tar.addfile(info)
sys.stdout.buffer.write(out.getvalue())
)";

// The entries go to the script as JSON on standard input and the tar comes back on standard
// output. A failed run is reported with Python's own error text, but the caller still goes on with
// whatever was printed.
std::string make_tar(const Json& entries) {
  auto run = testkit::run_process({"/usr/bin/python3", "-c", kMakeTar}, entries.dump());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  return run.out;
}

// The bytes are taken from the sink only after `finish()`, since a gzip stream ends with a
// checksum and length that cannot be written earlier.
std::string gzip(const std::string& bytes) {
  StringSink sink;
  GzipWriter writer(sink);
  EXPECT_TRUE(writer.write(bytes));
  EXPECT_TRUE(writer.finish());
  return sink.bytes;
}

// The gzipped stream sealed as an age file with a low work factor, to keep the suite quick.
fs::path seal(const fs::path& path, const std::string& gzipped) {
  // "pw" is also the default password of `extract()` in the fixture below, so the two must change
  // together.
  auto sealed = age_encrypt_in_memory(gzipped, "pw", 10);
  EXPECT_TRUE(sealed) << sealed.error();
  // `write_file` gives something that tests true when it fails, hence the reversed expectation.
  EXPECT_FALSE(write_file(path, *sealed));
  return path;
}

// One tar entry of kind "file", in the order the Python script unpacks it. The defaults serve
// tests that care only about the name.
Json file(const std::string& name, const std::string& data = "x", std::int64_t mtime = 0) {
  return Json::array({name, "file", data, mtime});
}

// Gives each test its own temporary folder. `extract()` appends to `events` and does not clear it,
// so a test that looks at the events of one run among several must clear them first.
class DecryptTest : public ::testing::Test {
 protected:
  // Creates the folder when it is absent, so `fs::is_empty(out())` can be asked at any point, even
  // if nothing has been unpacked yet.
  fs::path out() {
    fs::create_directories(dir_.path() / "out");
    return dir_.path() / "out";
  }
  Expected<DecryptResult> extract(const fs::path& archive, const std::string& password = "pw") {
    return extract_encrypted_archive(archive, password, out(), [this](const DecryptProgress& p) { events.push_back(p); });
  }
  std::vector<DecryptProgress> events;
  testkit::TempDir dir_;
};

// Of the 17 entries 11 are skipped and 6 written. The list of names holds only ten, in archive
// order, so the eleventh skip, the second INBOX/1.eml, shows up in the count alone.
TEST_F(DecryptTest, EntriesThatMayNotBeWrittenAreSkippedAndListed) {
  // 250 characters in all: past the 200 to which a listed name is cut, and past the 100-byte name
  // field of a tar header, so tarfile stores it as a GNU long name.
  std::string long_name = std::string(246, 'n') + ".pdf";
  Json entries = Json::array({file("INBOX/1.eml", "one", 1'700'000'000), file(long_name), file("dir\\sub\\file.pdf"),
                              file("../x.eml"), file("/x.eml"), file("C:x.eml"), file("a/../x.eml"), file("."),
                              Json::array({"link.eml", "symlink", "/etc/passwd", 0}),
                              Json::array({"hard.eml", "hardlink", "INBOX/1.eml", 0}), file("Photo.JPG"),
                              file("INBOX/1.eml", "second"), file("./a/./x.eml", "ax"), file(".manifest.json", "{}"),
                              file("sub/.uidvalidity", "7"), file(".backup_info"), Json::array({"empty", "dir", "", 0})});
  auto result = extract(seal(dir_.path() / "rules.kovault", gzip(make_tar(entries))));
  ASSERT_TRUE(result) << result.error();
  fs::path o = result->output_folder;
  EXPECT_EQ(result->skipped.count, 11u);
  EXPECT_EQ(result->skipped.names,
            (std::vector<std::string>{std::string(200, 'n'), "dir/sub/file.pdf", "../x.eml", "/x.eml", "C:x.eml",
                                      "a/../x.eml", ".", "link.eml", "hard.eml", "Photo.JPG"}));
  // The first entry of a name wins: the later one holding "second" is skipped and must not
  // overwrite it.
  EXPECT_EQ(*read_file(o / "INBOX" / "1.eml"), "one");
  // Stored as "./a/./x.eml": "." parts are dropped, whereas a ".." part gets the whole entry
  // skipped, even in "a/../x.eml", which would stay inside the folder.
  EXPECT_EQ(*read_file(o / "a" / "x.eml"), "ax");
  for (const char* kept : {".manifest.json", "sub/.uidvalidity", ".backup_info", "empty"}) EXPECT_TRUE(fs::exists(o / kept)) << kept;
  // `is_symlink` looks at the link itself, so it would notice one whether or not its target
  // exists.
  EXPECT_FALSE(fs::is_symlink(o / "link.eml"));
  EXPECT_FALSE(fs::exists(o / "hard.eml"));
  EXPECT_FALSE(fs::exists(dir_.path() / "x.eml"));
  struct stat st {};
  ASSERT_EQ(::stat((o / "INBOX" / "1.eml").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, 1'700'000'000);
  Json json = decrypt_result_json(*result);
  EXPECT_EQ(json["version"], 2);
  EXPECT_EQ(json["kdf"], "scrypt");

  // A backslash counts as a separator, so this name makes a folder "a". It is also why
  // "dir\sub\file.pdf" is listed above with forward slashes.
  auto backslash = extract(seal(dir_.path() / "b.kovault", gzip(make_tar(Json::array({file("a\\x.eml", "b")})))));
  ASSERT_TRUE(backslash) << backslash.error();
  EXPECT_EQ(*read_file(backslash->output_folder / "a" / "x.eml"), "b");
}

// What the archive kept encrypted stays the user's alone once unpacked, whatever the umask: the
// ordinary 022 and 002 (a private group) as much as one that opens everything.
TEST_F(DecryptTest, WhatIsUnpackedIsTheUsersAloneUnderEveryUmask) {
  // Work/2024/Q1 has no entries of its own and must be made on the way to 2.eml, while Empty/Sub
  // comes from a directory entry. Both ways of making a folder have to give private modes.
  Json entries = Json::array({file("INBOX/1.eml", "one"), file("Work/2024/Q1/2.eml", "two"),
                              Json::array({"Empty/Sub", "dir", "", 0}), file(".manifest.json", "{}")});
  auto archive = seal(dir_.path() / "private.kovault", gzip(make_tar(entries)));
  for (unsigned mask : {022u, 002u, 0u}) {
    testkit::UmaskScope scope(mask);
    auto result = extract(archive);
    ASSERT_TRUE(result) << result.error();
    EXPECT_TRUE(fs::exists(result->output_folder / "Work/2024/Q1/2.eml"));
    EXPECT_TRUE(fs::is_directory(result->output_folder / "Empty/Sub"));
    // Comparing with an empty list, rather than asking for emptiness, makes a failure print the
    // offending paths.
    EXPECT_EQ(testkit::not_owner_only(result->output_folder), std::vector<std::string>{}) << "umask " << mask;
  }
}

// The first header of `tar` with `bytes` at `offset` and its checksum made right again.
std::string with_header_field(std::string tar, std::size_t offset, const std::string& bytes) {
  // The replacement is as long as what it replaces, so every later header and data block keeps its
  // offset.
  tar.replace(offset, bytes.size(), bytes);
  // Tar defines the checksum as the sum of the header's 512 bytes with the 8 checksum bytes
  // themselves read as spaces.
  tar.replace(148, 8, 8, ' ');
  unsigned sum = 0;
  // The cast matters for base-256 fields: a 0xFF byte must add 255, not -1 where `char` is signed.
  for (std::size_t i = 0; i < 512; ++i) sum += static_cast<unsigned char>(tar[i]);
  char field[8];
  // Six octal digits always suffice: 512 bytes of 255 add up to 130560, which is 377000 in octal.
  std::snprintf(field, sizeof field, "%06o", sum);
  // Digits and a NUL fill seven bytes; the eighth keeps the space put there above.
  tar.replace(148, 7, std::string(field, 6) + '\0');
  return tar;
}

// A 12-byte number field in GNU tar's binary form: a marker byte, 0x80 for positive or 0xFF for
// negative, then `tail` as big-endian bytes at the right end, with sign filling between. `tail`
// may have at most 11 bytes, or it would overwrite the marker. ED F8 6C 80 lands in bytes 8 to 11
// and, behind 0xFF filling, reads as 0xEDF86C80 - 2^32 = -302486400.
std::string base256(bool negative, std::initializer_list<unsigned char> tail) {
  std::string field(12, static_cast<char>(negative ? 0xFF : 0x00));
  field[0] = static_cast<char>(negative ? 0xFF : 0x80);
  std::size_t at = 12 - tail.size();
  for (unsigned char byte : tail) field[at++] = static_cast<char>(byte);
  return field;
}

TEST_F(DecryptTest, TimesThatCannotBeReadOrHeldLeaveTheTimeOfWriting) {
  struct Case {
    const char* what;
    std::size_t offset;
    std::string field;
    std::optional<std::int64_t> mtime;  // none: the time of writing
  };
  const std::int64_t june_1960 = -302'486'400;  // GNU tar's base-256 form, two's complement
  // Offset 136 is the header's time field and 100 its mode. 2^63 is one more than a signed 64-bit
  // time can hold. The blank mode must not disturb the time, which stays as stored.
  const Case cases[] = {
      {"a time before 1970", 136, base256(true, {0xED, 0xF8, 0x6C, 0x80}), june_1960},
      {"a time field of blanks", 136, std::string(12, ' '), std::nullopt},
      {"a time of 2^80", 136, base256(false, {0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), std::nullopt},
      {"a time of 2^63", 136, base256(false, {0x80, 0, 0, 0, 0, 0, 0, 0}), std::nullopt},
      {"a mode field of blanks", 100, std::string(8, ' '), 1'700'000'000},
  };
  const std::string tar = make_tar(Json::array({file("INBOX/1.eml", "one", 1'700'000'000)}));
  for (const Case& c : cases) {
    // Taken before unpacking, so a file left with its time of writing cannot be older than this.
    const std::int64_t before = std::time(nullptr);
    auto result = extract(seal(dir_.path() / "t.kovault", gzip(with_header_field(tar, c.offset, c.field))));
    ASSERT_TRUE(result) << c.what << ": " << result.error();
    struct stat st {};
    ASSERT_EQ(::stat((result->output_folder / "INBOX" / "1.eml").c_str(), &st), 0) << c.what;
    if (c.mtime) {
      EXPECT_EQ(st.st_mtime, *c.mtime) << c.what;
    } else {
      EXPECT_GE(st.st_mtime, before) << c.what;
    }
    EXPECT_EQ(*read_file(result->output_folder / "INBOX" / "1.eml"), "one") << c.what;
    // Every case seals to the same t.kovault, so the folder is cleared for the next one. The check
    // that `out()` is empty at the end of the test relies on this too.
    fs::remove_all(result->output_folder);
  }
  // Unlike a time or mode, a size cannot be done without: it tells where the next header starts.
  // So this blank field, at offset 124, fails the whole archive.
  auto blank_size = extract(seal(dir_.path() / "s.kovault", gzip(with_header_field(tar, 124, std::string(12, ' ')))));
  EXPECT_EQ(blank_size.error(), "Archive damaged or incomplete: tar: a header's size is malformed");
  EXPECT_EQ(blank_size.failure().kind, FailureKind::ArchiveDamaged);
  EXPECT_TRUE(fs::is_empty(out()));
}

TEST_F(DecryptTest, FailuresRemoveTheFolderAndRegisterNothing) {
  // Layout for the cuts below: header at 0, "one" padded to a block at 512, second header at 1024,
  // its data from 1536. Cutting at 512 * 3 + 100 = 1636 leaves 100 of the 5000 bytes.
  std::string tar = make_tar(Json::array({file("INBOX/1.eml", "one"), file("INBOX/2.eml", std::string(5000, 'b'))}));
  std::string whole = gzip(tar);
  fs::path good = seal(dir_.path() / "good.kovault", whole);
  auto wrong = extract(good, "wrong");
  EXPECT_EQ(wrong.error(), "Decryption failed \u2014 wrong password or corrupted file.");
  EXPECT_EQ(wrong.failure().kind, FailureKind::WrongPassword);
  EXPECT_TRUE(fs::is_empty(out()));

  std::string trailer = whole;
  // A gzip stream ends with four CRC bytes and four length bytes, so the fifth from the end is the
  // CRC's last. The compressed data is intact, and the mismatch can only appear once both files
  // have been decompressed.
  trailer[trailer.size() - 5] ^= 0x40;  // the CRC-32 behind the last entry
  auto damaged = extract(seal(dir_.path() / "trailer.kovault", trailer));
  ASSERT_FALSE(damaged);
  EXPECT_TRUE(damaged.error().starts_with("Archive damaged or incomplete: ")) << damaged.error();
  EXPECT_TRUE(fs::is_empty(out()));

  // The tar stream ends inside the second entry's data, the gzip and age layers around it whole.
  auto cut = extract(seal(dir_.path() / "cut.kovault", gzip(tar.substr(0, 512 * 3 + 100))));
  ASSERT_FALSE(cut);
  EXPECT_EQ(cut.failure().kind, FailureKind::ArchiveDamaged);
  EXPECT_TRUE(cut.error().starts_with("Archive damaged or incomplete: ")) << cut.error();
  EXPECT_TRUE(fs::is_empty(out()));

  // Earlier runs in this test may have left events behind; the check below is about this run
  // alone.
  events.clear();
  EXPECT_FALSE(extract(seal(dir_.path() / "cut2.kovault", gzip(tar.substr(0, 512 * 3 + 100)))));
  EXPECT_TRUE(events.empty());  // nothing after a failure, and the run failed before any was due
}

TEST_F(DecryptTest, ProgressNeverGoesBackAndEndsWithEveryFile) {
  Json entries = Json::array();
  for (int i = 0; i < 120; ++i) entries.push_back(file("INBOX/" + std::to_string(i) + ".eml", std::string(2000, 'm')));
  ASSERT_TRUE(extract(seal(dir_.path() / "many.kovault", gzip(make_tar(entries)))));
  ASSERT_GE(events.size(), 3u);
  for (std::size_t i = 0; i < events.size(); ++i) {
    // Both figures are measured against the sealed archive, as the `file_size` check below shows,
    // not against the 240,000 bytes of unpacked mail.
    EXPECT_LE(events[i].bytes_done, events[i].bytes_total);
    if (i > 0) {
      EXPECT_GE(events[i].files, events[i - 1].files);
    }
  }
  EXPECT_EQ(events.back().files, 120u);
  EXPECT_EQ(events.back().bytes_total, fs::file_size(dir_.path() / "many.kovault"));

  events.clear();
  // A tar without entries is still valid, and its run must report once, with zero files, so that a
  // listener always sees an end.
  ASSERT_TRUE(extract(seal(dir_.path() / "empty.kovault", gzip(make_tar(Json::array())))));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].files, 0u);
}

TEST_F(DecryptTest, AFileBeyondTheBudgetIsADiskFull) {
  testkit::SmallVolume volume(testkit::SmallVolume::Kind::Tmpfs, 60);
  if (!volume.available()) KORVANTA_SKIP(volume.why_not());
  std::string big(20 * 1024 * 1024, 'e');
  // The archive lies outside the small volume and takes none of its space. A run of one letter
  // also compresses to very little, so the budget has to be judged by unpacked bytes, not by the
  // archive's size.
  fs::path archive = seal(dir_.path() / "big.kovault", gzip(make_tar(Json::array({file("INBOX/big.eml", big)}))));
  auto result = extract_encrypted_archive(archive, "pw", volume.path(), {});
  ASSERT_FALSE(result);
  fs::path folder = volume.path() / "big";
  // The free space is measured here after the failure, so the texts agree only if the reported
  // figure matches the volume once the partial folder is gone.
  EXPECT_EQ(failure_text(result.failure()),
            "DISK_FULL:" + folder.string() + "|" + std::to_string(available_space(volume.path()).value_or(0)));
  EXPECT_FALSE(fs::exists(folder));
}

// What an extraction may write is the free space less the 50 MiB kept, to the byte: nothing a
// block below the kept space and at it, one block a block above it.
TEST(DecryptArchive, TheKeptFreeSpaceHoldsAtItsEdge) {
  testkit::SmallVolume volume(testkit::SmallVolume::Kind::Tmpfs, 64);
  if (!volume.available()) KORVANTA_SKIP(volume.why_not());
  // 52'428'800 is 50 * 1024 * 1024. A fresh context is made at each edge because the budget comes
  // from the free space at that moment.
  testkit::at_kept_free_edges(volume.path(), 52'428'800, [&](const testkit::FreeEdge& edge) {
    ExtractContext ctx = new_extract_context(volume.path());
    EXPECT_TRUE(ctx.space_known);
    EXPECT_EQ(ctx.budget, edge.writable);
  });
}

}  // namespace
}  // namespace korvanta
