// An archive we wrote, damaged in each of its layers: the texts and the place where each shows.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>


#include "archive_test_support.hpp"
#include "archives/age_archive_writer.hpp"
#include "archives/formats/age_archive_reader.hpp"
#include "archives/formats/gzip_stream.hpp"
#include "archives/formats/tar_writer.hpp"
#include "common/file_io.hpp"
#include "testkit/scrypt_calls/scrypt_calls.hpp"
#include "testkit/temp_dir.hpp"

namespace fs = std::filesystem;

namespace korvanta {
namespace {

constexpr std::int64_t kMtime = 1700000000;
const std::string kPassword = "pässwörd1";

std::string gzip_of_tar(const std::string& small, const std::string& big) {
  StringSink sink;
  GzipWriter gzip(sink);
  TarWriter tar(gzip);
  for (const auto& [name, data] : {std::pair{"A.eml", small}, std::pair{"INBOX/1.eml", big}}) {
    EXPECT_TRUE(tar.begin_file(name, data.size(), kMtime).ok());
    EXPECT_TRUE(tar.write_data(data).ok());
    EXPECT_TRUE(tar.end_file(data.size()).ok());
  }
  EXPECT_TRUE(tar.finish().ok() && gzip.finish().ok());
  return sink.bytes;
}

// An archive whose last payload chunk holds nothing but the gzip trailer, so that damage there lies
// behind the last entry and its end blocks.
class DamagedArchive : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testkit::TempDir;
    archive_ = dir_->path() / "Mail.kovault";
    const std::string small = "Subject: a\r\n\r\nA\r\n";
    // The gzip size grows with the data about byte for byte: aim at 4 bytes past the nearest boundary.
    const std::string pool = random_text(300 * 1024);
    std::size_t size = 150 * 1024;
    for (std::size_t gz = 0; (gz = gzip_of_tar(small, pool.substr(0, size)).size()) % kAgeChunk - 1 >= 8;) {
      const std::size_t past = gz % kAgeChunk;
      size = past < kAgeChunk / 2 ? size - past + 4 : size + kAgeChunk - past + 4;
    }
    write_tree(dir_->path() / "src", {{"A.eml", small}, {"INBOX/1.eml", pool.substr(0, size)}});
    for (const char* name : {"A.eml", "INBOX/1.eml"}) {
      struct timespec times[2] = {{0, UTIME_OMIT}, {kMtime, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, (dir_->path() / "src" / name).c_str(), times, 0), 0);
    }
    ASSERT_TRUE(write_age_archive(dir_->path() / "src", archive_, kPassword, 0).ok());
    bytes_ = *read_file(archive_);
    header_end_ = bytes_.find('\n', bytes_.find("\n---") + 1) + 1;
  }

  // The text with which the damaged bytes fail, or "" when they read to the end.
  std::string read_text(const std::string& damaged) {
    fs::path file = dir_->path() / "damaged.kovault";
    EXPECT_FALSE(write_file(file, damaged));
    Expected<std::vector<ReadEntry>> entries = read_archive(file, kPassword);
    return entries.ok() ? "" : entries.error();
  }

  static void TearDownTestSuite() { delete dir_; }

  static inline testkit::TempDir* dir_ = nullptr;
  static inline fs::path archive_;
  static inline std::string bytes_;
  static inline std::size_t header_end_ = 0;
};

TEST_F(DamagedArchive, EachDamageFailsWhereItLies) {
  std::string flipped = bytes_;
  flipped[flipped.size() - 3] ^= 1;
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;  // the whole text, or the beginning followed by "…"
  } cases[] = {
      {"intact", bytes_, ""},
      {"cut inside the header", bytes_.substr(0, header_end_ - 10), "Not a valid .kovault file: Incomplete header"},
      {"cut right after the header", bytes_.substr(0, header_end_),
       "Not a valid .kovault file: failed to fill whole buffer"},
      {"cut mid-payload", bytes_.substr(0, header_end_ + 16 + 70000), "Read INBOX/1.eml: …"},
      {"cut behind the last entry", bytes_.substr(0, bytes_.size() - 5), "Archive damaged or incomplete: …"},
      {"flipped byte in the last chunk", flipped, "Archive damaged or incomplete: …"},
      {"one byte appended", bytes_ + "x", "Archive damaged or incomplete: …"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = read_text(c.bytes);
    if (c.text.ends_with("…"))
      EXPECT_TRUE(text.starts_with(c.text.substr(0, c.text.size() - 3))) << text;
    else
      EXPECT_EQ(text, c.text);
  }
}

TEST_F(DamagedArchive, TheCounterEndsAtTheFileSize) {
  ByteCounter counter = new_byte_counter();
  Expected<std::unique_ptr<AgeArchive>> opened = open_age_archive(archive_, kPassword, counter);
  ASSERT_TRUE(opened.ok());
  ASSERT_TRUE(finish_age_stream(std::move(*opened)).ok());
  EXPECT_EQ(counter->load(), bytes_.size());
}

TEST_F(DamagedArchive, WrongPasswordAndTooHighWorkFactorFailAtOnce) {
  EXPECT_EQ(open_age_archive(archive_, "pässwörd2", new_byte_counter()).error(), kWrongPasswordText);
  std::string raised = bytes_;
  raised.replace(raised.find(" 18\n"), 4, " 23\n");
  fs::path file = dir_->path() / "wf23.kovault";
  ASSERT_FALSE(write_file(file, raised));
  const std::uint64_t derived = testkit::scrypt_calls();
  EXPECT_EQ(open_age_archive(file, kPassword, new_byte_counter()).error(), kWrongPasswordText);
  EXPECT_EQ(testkit::scrypt_calls(), derived);  // refused before any key is derived
  EXPECT_EQ(open_age_archive(dir_->path() / "none.kovault", kPassword, new_byte_counter()).error(),
            "Open vault: No such file or directory");
}

TEST(AgeFileRecognition, OnlyTheVersionLineCounts) {
  testkit::TempDir dir;
  struct Case {
    std::string bytes;
    bool age;
  } cases[] = {{"age-encryption.org/v1", true}, {"age-encryption.org/v1\n-> x", true},
               {"age-encryption.org/v", false}, {"", false}, {"KOVAULT\0", false}};
  for (const Case& c : cases) {
    ASSERT_FALSE(write_file(dir.path() / "f", c.bytes));
    EXPECT_EQ(is_age_file(dir.path() / "f").value(), c.age) << c.bytes;
  }
  EXPECT_EQ(is_age_file(dir.path() / "none").error(), "Open vault: No such file or directory");
}

TEST(AgeVaultInfo, IsTheFixedRecordWithTheWriteTime) {
  testkit::TempDir dir;
  ASSERT_FALSE(write_file(dir.path() / "a.kovault", "x"));
  struct timespec times[2] = {{0, UTIME_OMIT}, {1709647629, 123456700}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (dir.path() / "a.kovault").c_str(), times, 0), 0);
  VaultHeader info = age_vault_info(dir.path() / "a.kovault");
  EXPECT_EQ(info.version, 2);
  EXPECT_EQ(info.algorithm, "age-encryption.org/v1 (ChaCha20-Poly1305)");
  EXPECT_EQ(info.kdf, "scrypt");
  EXPECT_EQ(info.content_type, "tar.gz");
  EXPECT_EQ(info.created, "2024-03-05T14:07:09.123456700+00:00");
  EXPECT_EQ(age_vault_info(dir.path() / "none").created, "");
}

}  // namespace
}  // namespace korvanta
