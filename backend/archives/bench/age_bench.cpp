// The encrypted archive against the `age` tool, GNU tar and gzip, one run each after each side has
// opened the other's output: the STREAM payload over a large file (ours against `age -r` and
// `age -d -i`), scrypt at work factor 18 (ours against `age -p`), and writing and reading the archive
// of a backup folder that the engine made from a private Dovecot (ours against
// `tar | gzip -1 | age -p` and `age -d | tar -tzf -`). Prints the times and the ratios.
// Usage: age_bench [MiB of payload] [messages] [bytes per message]
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "archives/age_archive_writer.hpp"
#include "archives/archive_file_list.hpp"
#include "archives/formats/age_archive_reader.hpp"
#include "archives/formats/age_file.hpp"
#include "common/file_io.hpp"
#include "testkit/age_tool.hpp"
#include "testkit/bench_mail.hpp"
#include "testkit/dovecot.hpp"
#include "testkit/engine_backup.hpp"
#include "testkit/run_process.hpp"
#include "testkit/temp_dir.hpp"

namespace {

using namespace korvanta;
namespace fs = std::filesystem;
using testkit::shell_quoted;

const std::string kPassphrase = "bench pässwörd";

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "age_bench: %s\n", what.c_str());
  std::exit(1);
}

void run_or_fail(const std::string& command, const std::string& input = "") {
  testkit::ProcessResult r = testkit::run_process({"sh", "-c", command}, input);
  if (r.exit_code != 0) fail(command + ": " + r.err);
}

// `command` under a pty, the passphrase typed `times` times.
void run_with_passphrase(const std::string& command, int times) {
  std::string typed;
  for (int i = 0; i < times; ++i) typed += kPassphrase + "\n";
  testkit::ProcessResult r = testkit::run_process({"script", "-qec", command, "/dev/null"}, typed);
  if (r.exit_code != 0) fail(command + " failed");
}

void same_files(const fs::path& a, const fs::path& b) { run_or_fail("cmp -s " + shell_quoted(a) + " " + shell_quoted(b)); }

void write_plain(const fs::path& path, std::size_t mib) {
  std::string block(1 << 20, '\0');
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 2654435761u) >> 13);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  for (std::size_t i = 0; i < mib; ++i) {
    block[i % block.size()] ^= static_cast<char>(i);
    if (write_all(fd, block)) fail("cannot write the payload");
  }
  ::close(fd);
}

// Our age file of the plain file, with a recipient made beforehand.
void encrypt_file(const fs::path& in, const fs::path& out, std::shared_ptr<AgeRecipient> recipient) {
  int in_fd = ::open(in.c_str(), O_RDONLY), out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  BufferedFileSink sink(out_fd);
  AgeWriter age(sink, std::move(recipient));
  if (!age.begin().ok()) fail("age header");
  std::vector<char> buffer(1 << 20);
  for (ssize_t n; (n = ::read(in_fd, buffer.data(), buffer.size())) > 0;)
    if (!age.write({buffer.data(), static_cast<std::size_t>(n)}).ok()) fail("encrypt");
  if (!age.finish().ok() || !sink.flush().ok()) fail("finish");
  ::close(in_fd);
  ::close(out_fd);
}

// The payload of our or age's passphrase file, unlocked before `timed` runs over the payload alone.
double decrypt_file(const fs::path& in, const fs::path& out) {
  BufferedFileSource file(OwnedFd(::open(in.c_str(), O_RDONLY)), nullptr);
  AgeUnlock unlocked = unlock_age_with_passphrase(file, kPassphrase, 22);
  if (!std::holds_alternative<Key32>(unlocked)) fail("cannot unlock " + in.string());
  return testkit::seconds_of([&] {
    AgeStreamReader payload(file, std::get<Key32>(unlocked));
    int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char> buffer(1 << 20);
    while (true) {
      Expected<std::size_t> n = read_up_to(payload, buffer.data(), buffer.size());
      if (!n) fail("decrypt: " + n.error());
      if (*n == 0) break;
      if (write_all(out_fd, {buffer.data(), *n})) fail("write");
    }
    ::close(out_fd);
  });
}

// Every entry of the archive read to its end; answers the number of files.
std::size_t read_whole_archive(const fs::path& archive) {
  Expected<std::unique_ptr<AgeArchive>> opened = open_age_archive(archive, kPassphrase, new_byte_counter());
  if (!opened) fail("open " + archive.string() + ": " + opened.error());
  std::size_t files = 0;
  std::vector<char> buffer(1 << 16);
  while (true) {
    Expected<std::optional<TarEntry>> next = (*opened)->tar().next();
    if (!next) fail("read: " + next.error());
    if (!*next) break;
    files += (*next)->is_regular_file();
    for (Expected<std::size_t> n = (*opened)->tar().read(buffer.data(), buffer.size()); n.ok() && *n > 0;
         n = (*opened)->tar().read(buffer.data(), buffer.size())) {
    }
  }
  if (!finish_age_stream(std::move(*opened)).ok()) fail("end of " + archive.string());
  return files;
}

void row(const char* what, double ours, double peers, const char* peer_name) {
  std::printf("%-34s %8.2fs %8.2fs  ours/%s %5.2f\n", what, ours, peers, peer_name, ours / peers);
}

void bench_stream(const fs::path& work, std::size_t mib) {
  fs::path plain = work / "plain.bin", ours = work / "ours.age", theirs = work / "age.age", peer_p = work / "agep.age";
  write_plain(plain, mib);
  Expected<std::shared_ptr<AgeRecipient>> recipient = make_scrypt_recipient(kPassphrase, 18);
  // Each side first opens the other's output.
  encrypt_file(plain, ours, *recipient);
  run_with_passphrase("age -d -o " + shell_quoted(work / "dec.bin") + " " + shell_quoted(ours), 1);
  same_files(plain, work / "dec.bin");
  run_with_passphrase("age -p -o " + shell_quoted(peer_p) + " " + shell_quoted(plain), 2);
  decrypt_file(peer_p, work / "dec.bin");
  same_files(plain, work / "dec.bin");

  run_or_fail("age-keygen -o " + shell_quoted(work / "key.txt") + " 2>/dev/null");
  std::string recipient_key = testkit::run_process({"age-keygen", "-y", (work / "key.txt").string()}).out;
  recipient_key.pop_back();
  // Both sides write new files: the interop files are gone before the timed runs.
  fs::remove(ours);
  fs::remove(work / "dec.bin");
  double ours_encrypt = testkit::seconds_of([&] { encrypt_file(plain, ours, *recipient); });
  double age_encrypt = testkit::seconds_of(
      [&] { run_or_fail("age -r " + recipient_key + " -o " + shell_quoted(theirs) + " " + shell_quoted(plain)); });
  double ours_decrypt = decrypt_file(ours, work / "dec.bin");
  double age_decrypt = testkit::seconds_of([&] {
    run_or_fail("age -d -i " + shell_quoted(work / "key.txt") + " -o " + shell_quoted(work / "dec2.bin") + " " +
                shell_quoted(theirs));
  });
  std::printf("STREAM over %zu MiB (ours: the payload after the header; age: the whole call)\n", mib);
  std::printf("%-34s %9s %9s\n", "", "ours", "age");
  row("encrypt", ours_encrypt, age_encrypt, "age");
  row("decrypt", ours_decrypt, age_decrypt, "age");
  std::printf("%-34s %8.0fMB/s %6.0fMB/s\n", "decrypt throughput", mib * 1.048576 / ours_decrypt,
              mib * 1.048576 / age_decrypt);
  for (const fs::path& p : {plain, ours, theirs, peer_p, work / "dec.bin", work / "dec2.bin"}) fs::remove(p);
}

void bench_scrypt(const fs::path& work) {
  fs::path tiny = work / "tiny.txt", ours = work / "tiny.ours.age", theirs = work / "tiny.age.age";
  if (write_file(tiny, "x")) fail("tiny");
  Expected<std::shared_ptr<AgeRecipient>> first = make_scrypt_recipient(kPassphrase, 18);
  encrypt_file(tiny, ours, *first);
  run_with_passphrase("age -d -o " + shell_quoted(work / "tiny.dec") + " " + shell_quoted(ours), 1);
  double age_time = testkit::seconds_of(
      [&] { run_with_passphrase("age -p -o " + shell_quoted(theirs) + " " + shell_quoted(tiny), 2); });
  decrypt_file(theirs, work / "tiny.dec");
  double ours_time = testkit::seconds_of([&] {
    if (!make_scrypt_recipient(kPassphrase, 18).ok()) fail("scrypt");
  });
  std::printf("\nscrypt, work factor 18 (age: a whole `age -p` of one byte)\n");
  row("wrap the file key", ours_time, age_time, "age");
}

void bench_archive(const fs::path& work, int messages, std::size_t size) {
  testkit::DovecotOptions options;
  options.users = {{"user", "pw", ""}};
  options.special_folders.clear();
  testkit::Dovecot server(options);
  const int folders = 10;
  testkit::seed_bench_mailbox(server, "user", messages, size, folders);
  std::vector<std::string> names;
  for (int k = 0; k < folders; ++k) names.push_back(testkit::bench_folder_name(k));
  fs::path backup = work / "backup";
  testkit::make_engine_backup(server, "user", "pw", names, backup);
  Expected<ArchiveFileList> files = collect_archive_files(backup, ManifestFile::Listed);
  if (!files) fail(files.error());
  const std::size_t listed = files->files.size();
  std::uint64_t bytes = 0;
  for (const ArchiveFile& f : files->files) bytes += fs::file_size(files->files.path_of(f));

  fs::path ours = work / "ours.kovault", theirs = work / "peers.kovault";
  double ours_write = testkit::seconds_of([&] {
    if (auto w = write_age_archive(backup, ours, kPassphrase, 0); !w) fail("archive: " + w.error());
  });
  const std::string pack = "tar -cf - -C " + shell_quoted(backup) + " . | gzip -1 | age -p -o " + shell_quoted(theirs);
  double peers_write = testkit::seconds_of([&] { run_with_passphrase(pack, 2); });
  // Each side opens the other's archive first.
  if (read_whole_archive(theirs) < listed) fail("the peers' archive lacks files");
  const std::string list = "age -d " + shell_quoted(ours) + " | tar -tzf - > /dev/null";
  run_with_passphrase(list, 1);
  std::size_t read_files = 0;
  double ours_read = testkit::seconds_of([&] { read_files = read_whole_archive(ours); });
  double peers_read = testkit::seconds_of([&] { run_with_passphrase(list, 1); });
  if (read_files != listed) fail("our archive has " + std::to_string(read_files) + " files of " + std::to_string(listed));
  std::printf("\narchive of the engine's backup: %zu files, %.1f MB (both with scrypt at 18)\n", listed, bytes / 1e6);
  std::printf("%-34s %9s %9s\n", "", "ours", "peers");
  row("write (tar | gzip -1 | age -p)", ours_write, peers_write, "peers");
  row("full read (age -d | tar -tzf -)", ours_read, peers_read, "peers");
  std::printf("%-34s %9.2f %9.2f\n", "archive size ours / peers (MB)", fs::file_size(ours) / 1e6,
              fs::file_size(theirs) / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t mib = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1024;
  int messages = argc > 2 ? std::atoi(argv[2]) : 10000;
  std::size_t size = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 3000;
  testkit::TempDir work;
  bench_stream(work.path(), mib);
  bench_scrypt(work.path());
  bench_archive(work.path(), messages, size);
  return 0;
}
