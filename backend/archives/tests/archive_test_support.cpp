/*
 * Builds source folders, reads archives back through the reader and has outside tools open what
 * the writer made. read_archive walks the tar entries in order and checks the end of the stream
 * last, while expect_peers_open_archive_of_level writes an archive and passes it to age, GNU tar
 * and Python's tarfile. HeldBody stops a command body through the global test hooks, with one
 * mutex and two flags shared between the test thread and the body's thread. Such a body goes on
 * only after release, which the destructor also calls.
 */
#include "archive_test_support.hpp"

#include <gtest/gtest.h>

#include <random>

#include "archives/age_archive_writer.hpp"
#include "archives/archive_test_hooks.hpp"
#include "archives/formats/age_archive_reader.hpp"
#include "common/file_io.hpp"
#include "testkit/age_tool.hpp"
#include "testkit/run_process.hpp"
#include "testkit/temp_dir.hpp"

namespace fs = std::filesystem;

namespace korvanta {

// A file already there is overwritten, so a second call can change single files of a tree. A
// failure throws, as these helpers also run outside a test body.
void write_tree(const std::filesystem::path& root, const std::map<std::string, std::string>& files) {
  for (const auto& [relative, content] : files) {
    std::filesystem::path path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    if (write_file(path, content)) throw std::runtime_error("cannot write " + path.string());
  }
}

Expected<std::vector<ReadEntry>> read_archive(const std::filesystem::path& archive, const std::string& password) {
  Expected<std::unique_ptr<AgeArchive>> opened = open_age_archive(archive, password, new_byte_counter());
  if (!opened) return opened.failure();
  std::vector<ReadEntry> entries;
  while (true) {
    // An empty optional is the end of the tar, a failure is damage. The data of an entry has to be
    // read before the next call of next.
    Expected<std::optional<TarEntry>> next = (*opened)->tar().next();
    if (!next) return next.failure();
    if (!*next) break;
    ReadEntry entry{(*next)->name, {}, (*next)->mtime};
    char buffer[8192];
    while (true) {
      Expected<std::size_t> n = (*opened)->tar().read(buffer, sizeof buffer);
      if (!n) return Failure(FailureKind::Other, "Read " + entry.name + ": " + n.error());
      if (*n == 0) break;
      entry.data.append(buffer, *n);
    }
    entries.push_back(std::move(entry));
  }
  // Takes over the archive, so it has to come after the last read. Entries that were read well do
  // not count if this check fails.
  if (Expected<void> finished = finish_age_stream(std::move(*opened)); !finished) return finished.failure();
  return entries;
}

Json nothing_skipped() { return Json{{"count", 0}, {"names", Json::array()}}; }

std::string random_text(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string out(size, '\0');
  // Keeps the low byte of each draw. The standard fixes the sequence of std::mt19937, so a seed
  // gives the same bytes on every platform.
  for (char& c : out) c = static_cast<char>(generator());
  return out;
}

std::string run_python(const std::string& script, const std::vector<std::string>& args, int* exit_code) {
  std::vector<std::string> argv{"/usr/bin/python3", "-c", script};
  argv.insert(argv.end(), args.begin(), args.end());
  testkit::ProcessResult result = testkit::run_process(argv);
  if (exit_code) *exit_code = result.exit_code;
  return result.out;
}

namespace {

const std::string kPeerPassword = "pässwörd1";
// The part after "INBOX/" is 124 bytes, more than the 100 of the name field in a tar header, so
// the writer needs its form for long names.
const std::string kLongName = "INBOX/" + std::string(120, 'x') + ".eml";

std::map<std::string, std::string> export_files() {
  return {{"INBOX/1.eml", "Subject: one\r\n\r\nbody\r\n"},
          {"INBOX/2.eml", random_text(200 * 1024)},
          {"INBOX/.uidvalidity", "7"},
          {"Sent/Grüße.eml", "Subject: two\r\n"},
          {kLongName, "long"},
          {".manifest.json", "{}"},
          {".folder_map.json", "{}"}};
}

// The entry names an archive of export_files() holds, in their order.
const std::vector<std::string> kEntries{".manifest.json", "INBOX/1.eml", "INBOX/2.eml", kLongName, "Sent/Grüße.eml"};

// Decrypts with `age -d`, then checks the gzip header, the listing of GNU tar and what tarfile extracts.
void expect_peers_read(const fs::path& archive, const fs::path& source, const fs::path& work) {
  fs::path tgz = work / "out.tar.gz";
  ASSERT_TRUE(testkit::age_decrypt_with_passphrase(archive, tgz, kPeerPassword));
  std::string payload = *read_file(tgz);
  // The explicit length keeps the zero bytes, at which a plain C string would end.
  EXPECT_EQ(payload.substr(0, 10), std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x04\xff", 10));

  // In a plain C locale tar would print the umlauts as escapes, and the comparison of names below
  // would fail.
  testkit::ProcessResult listing = testkit::run_process({"tar", "-tvzf", tgz.string()}, "", {{"LC_ALL", "C.UTF-8"}});
  ASSERT_EQ(listing.exit_code, 0) << listing.err;
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = listing.out.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(listing.out.substr(start, end - start));
  ASSERT_EQ(lines.size(), kEntries.size()) << listing.out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(lines[i].starts_with("-rw-r--r-- 0/0 ")) << lines[i];
    EXPECT_TRUE(lines[i].ends_with(" " + kEntries[i])) << lines[i];
  }

  fs::path extracted = work / "extracted";
  int rc = 0;
  run_python("import sys, tarfile\nwith tarfile.open(sys.argv[1]) as t: t.extractall(sys.argv[2])",
             {tgz.string(), extracted.string()}, &rc);
  ASSERT_EQ(rc, 0);
  for (const std::string& name : kEntries) EXPECT_EQ(read_file(extracted / name), read_file(source / name)) << name;
}

}  // namespace

void expect_peers_open_archive_of_level(int level) {
  testkit::TempDir dir;
  write_tree(dir.path() / "src", export_files());
  fs::path archive = dir.path() / "Mail.kovault";
  ASSERT_TRUE(write_age_archive(dir.path() / "src", archive, kPeerPassword, level).ok());
  EXPECT_EQ(testkit::age_scrypt_work_factor(archive), 18 + level);
  expect_peers_read(archive, dir.path() / "src", dir.path());
}

// Runs on the thread of the command: reports the start, then sleeps until release. Once released_
// is set the wait returns at once, so later bodies pass. The hook keeps this, which is why the
// holder cannot be copied.
HeldBody::HeldBody() {
  archive_test_hooks().body_started = [this](const std::filesystem::path&) {
    std::unique_lock lock(mutex_);
    started_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return released_; });
  };
}

// Releases first, so that a body still waiting can leave before the hook goes.
HeldBody::~HeldBody() {
  release();
  archive_test_hooks().body_started = {};
}

void HeldBody::wait_until_started() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return started_; });
}

void HeldBody::release() {
  std::lock_guard lock(mutex_);
  released_ = true;
  changed_.notify_all();
}

}  // namespace korvanta
