// Archives against the real peers: `age` under a pty, GNU tar, Python's tarfile, and a Python
// writer of age files at work factors `age` does not write.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include "archive_test_support.hpp"
#include "archives/age_archive_writer.hpp"
#include "archives/archive_extract.hpp"
#include "archives/formats/age_archive_reader.hpp"
#include "common/file_io.hpp"
#include "common/sha256.hpp"
#include "testkit/age_tool.hpp"
#include "testkit/run_process.hpp"
#include "testkit/temp_dir.hpp"

namespace fs = std::filesystem;

namespace korvanta {
namespace {

const std::string kPassword = "pässwörd1";

TEST(AgeInterop, StandardArchiveOpensWithAgeTarAndTarfile) { expect_peers_open_archive_of_level(0); }

// What every entry of the archive holds equals the file of that name below the folder, and the
// counter has seen the whole file.
void expect_reads_like(const fs::path& archive, const std::string& password, const fs::path& source,
                       std::size_t expected_entries) {
  ByteCounter counter = new_byte_counter();
  Expected<std::unique_ptr<AgeArchive>> opened = open_age_archive(archive, password, counter);
  ASSERT_TRUE(opened.ok()) << opened.error();
  std::size_t files = 0;
  while (true) {
    Expected<std::optional<TarEntry>> next = (*opened)->tar().next();
    ASSERT_TRUE(next.ok()) << next.error();
    if (!*next) break;
    if (!(*next)->is_regular_file()) continue;
    Sha256 hash;
    char buffer[8192];
    for (Expected<std::size_t> n = (*opened)->tar().read(buffer, sizeof buffer); n.ok() && *n > 0;
         n = (*opened)->tar().read(buffer, sizeof buffer))
      hash.update({buffer, *n});
    EXPECT_EQ(hash.hex_digest(), sha256_hex(*read_file(source / (*next)->name))) << (*next)->name;
    ++files;
  }
  EXPECT_EQ(files, expected_entries);
  ASSERT_TRUE(finish_age_stream(std::move(*opened)).ok());
  EXPECT_EQ(counter->load(), fs::file_size(archive));
}

TEST(AgeInterop, TarGzipAgeOfThePeersOpens) {
  testkit::TempDir dir;
  write_tree(dir.path() / "src", {{"INBOX/1.eml", "one"}, {"INBOX/2.eml", random_text(300 * 1024)},
                                  {"Sent/3.eml", "three"}});
  fs::path archive = dir.path() / "peer.kovault";
  fs::path tgz = dir.path() / "peer.tar.gz";
  testkit::ProcessResult packed = testkit::run_process(
      {"sh", "-c", "tar -cf - -C " + testkit::shell_quoted(dir.path() / "src") + " INBOX Sent | gzip -1 > " +
                       testkit::shell_quoted(tgz)});
  ASSERT_EQ(packed.exit_code, 0) << packed.err;
  ASSERT_TRUE(testkit::age_encrypt_with_passphrase(tgz, archive, kPassword));
  expect_reads_like(archive, kPassword, dir.path() / "src", 3);
}

TEST(AgeInterop, PythonWriterAtAnotherWorkFactorOpens) {
  testkit::TempDir dir;
  write_tree(dir.path() / "src", {{"a.eml", "alpha"}, {"b/c.eml", random_text(70 * 1024)}});
  fs::path tgz = dir.path() / "x.tar.gz";
  ASSERT_EQ(testkit::run_process({"sh", "-c", "tar -czf " + testkit::shell_quoted(tgz) + " -C " +
                                                  testkit::shell_quoted(dir.path() / "src") + " a.eml b/c.eml"})
                .exit_code,
            0);
  fs::path archive = dir.path() / "x.kovault";
  int rc = 0;
  run_python(*read_file(KORVANTA_AGE_GENERATOR), {"pässwörd1", "12", tgz.string(), archive.string()}, &rc);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(testkit::age_scrypt_work_factor(archive), 12);
  expect_reads_like(archive, kPassword, dir.path() / "src", 2);
  EXPECT_EQ(open_age_archive(archive, "wrong password", new_byte_counter()).error(), kWrongPasswordText);
}

// Python writes a GNU tar of the folder in the current directory to standard output, then blanks
// the time field of INBOX/2.eml and puts 2^80 into that of Sent/3.eml (checksums made right).
constexpr const char* kOddTimesTar = R"(
import io, sys, tarfile
out = io.BytesIO()
with tarfile.open(fileobj=out, mode="w", format=tarfile.GNU_FORMAT) as tar:
    tar.add("INBOX")
    tar.add("Sent")
data = bytearray(out.getvalue())
fields = {b"INBOX/2.eml": b" " * 12, b"Sent/3.eml": b"\x80" + (1 << 80).to_bytes(11, "big")}
at = 0
while data[at:at + 512] != bytes(512):
    name = bytes(data[at:at + 100]).rstrip(b"\0")
    if name in fields:
        data[at + 136:at + 148] = fields[name]
        data[at + 148:at + 156] = b" " * 8
        data[at + 148:at + 155] = b"%06o\0" % sum(data[at:at + 512])
    size = int(bytes(data[at + 124:at + 136]).strip(b"\0 ") or b"0", 8)
    at += 512 + (size + 511) // 512 * 512
sys.stdout.buffer.write(data)
)";

// Tars of stock tools with times before 1970 (and one with a blank and a 2^80 time), gzipped and
// sealed by the real `age -p`, unpack with every file: the contents equal the source (diff -r), a
// time that was written comes back, one that cannot be read or held leaves the time of writing.
TEST(AgeInterop, TarsOfStockToolsWithOddTimesUnpackWhole) {
  testkit::TempDir dir;
  const fs::path src = dir.path() / "src";
  write_tree(src, {{"INBOX/1.eml", "from 1960"}, {"INBOX/2.eml", random_text(70 * 1024)}, {"Sent/3.eml", "three"}});
  const std::int64_t june_1960 = -302'486'400;
  for (const auto& [name, when] : {std::pair{"INBOX/1.eml", june_1960}, std::pair{"Sent/3.eml", std::int64_t{1'700'000'000}}}) {
    struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(when), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (src / name).c_str(), times, 0), 0);
  }
  const std::string in_src = "cd " + testkit::shell_quoted(src) + " && ";
  struct Peer {
    const char* name;
    std::string tar;  // a shell command that writes the tar to standard output
    bool odd_times;
  };
  const Peer peers[] = {
      {"tar --format=gnu", in_src + "tar --format=gnu -cf - INBOX Sent", false},
      {"tar --format=posix", in_src + "tar --format=posix -cf - INBOX Sent", false},
      {"bsdtar", in_src + "bsdtar -cf - INBOX Sent", false},
      {"tarfile", in_src + "/usr/bin/python3 -c 'import sys, tarfile\nwith tarfile.open(fileobj=sys.stdout.buffer, "
                           "mode=\"w|\") as t: t.add(\"INBOX\"); t.add(\"Sent\")'", false},
      {"tarfile, blank and 2^80 times", in_src + "/usr/bin/python3 -c " + testkit::shell_quoted(kOddTimesTar), true},
  };
  for (const Peer& peer : peers) {
    SCOPED_TRACE(peer.name);
    const fs::path tgz = dir.path() / "peer.tar.gz", archive = dir.path() / "peer.kovault", out = dir.path() / "out";
    fs::remove_all(out);
    fs::create_directories(out);
    testkit::ProcessResult packed =
        testkit::run_process({"sh", "-c", "(" + peer.tar + ") | gzip -1 > " + testkit::shell_quoted(tgz)});
    ASSERT_EQ(packed.exit_code, 0) << packed.err;
    ASSERT_TRUE(testkit::age_encrypt_with_passphrase(tgz, archive, kPassword));
    const std::int64_t before = std::time(nullptr);
    Expected<DecryptResult> result = extract_encrypted_archive(archive, kPassword, out, [](const DecryptProgress&) {});
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result->skipped.count, 0u);
    testkit::ProcessResult diff = testkit::run_process({"diff", "-r", src.string(), result->output_folder.string()});
    EXPECT_EQ(diff.exit_code, 0) << diff.out << diff.err;
    auto mtime = [&](const char* name) {
      struct stat st {};
      EXPECT_EQ(::stat((result->output_folder / name).c_str(), &st), 0) << name;
      return static_cast<std::int64_t>(st.st_mtime);
    };
    EXPECT_EQ(mtime("INBOX/1.eml"), june_1960);
    if (peer.odd_times) {
      EXPECT_GE(mtime("INBOX/2.eml"), before);
      EXPECT_GE(mtime("Sent/3.eml"), before);
    } else {
      EXPECT_EQ(mtime("Sent/3.eml"), 1'700'000'000);
    }
  }
}

}  // namespace
}  // namespace korvanta
