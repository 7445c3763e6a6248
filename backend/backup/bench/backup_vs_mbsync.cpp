// Backs up one account of a private Dovecot with this engine and with mbsync (isync), side by
// side on the same server and the same messages: a full pull, then a run with nothing new.
// Prints the best times of a few rounds and their ratio.
// Usage: backup_vs_mbsync [messages] [bytes per message] [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "backup/backup_run.hpp"
#include "testkit/dovecot.hpp"
#include "testkit/run_process.hpp"

namespace {

using namespace korvanta;
using Clock = std::chrono::steady_clock;

// A link that keeps nothing: the benchmark measures the run, not the record.
class QuietJob : public backup::BackupJobLink {
 public:
  void update(const backup::ProgressUpdate& u) override {
    if (!u.errors.empty()) failure = u.errors.back();
  }
  bool stop_requested() const override { return false; }
  std::uint64_t elapsed_since_start() const override { return 0; }
  void clear_running() override {}
  std::string failure;
};

std::string message(int i, std::size_t size) {
  std::string m = "From: Sender <sender" + std::to_string(i % 97) + "@example.org>\r\nTo: bench@example.org\r\n"
                  "Subject: Benchmark message " + std::to_string(i) + "\r\nDate: Tue, 1 Dec 2026 10:00:00 +0100\r\n"
                  "Message-ID: <bench" + std::to_string(i) + "@example.org>\r\n\r\n";
  std::string line = "The quick brown fox jumps over the lazy dog, message " + std::to_string(i) + ".\r\n";
  while (m.size() < size) m += line;
  return m;
}

double seconds_of(const std::function<void()>& work) {
  auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void write_mbsyncrc(const std::filesystem::path& rc, const std::filesystem::path& maildir, std::uint16_t port) {
  std::ofstream out(rc);
  out << "IMAPAccount bench\nHost 127.0.0.1\nPort " << port << "\nUser bench\nPass bench\nSSLType None\n"
      << "AuthMechs LOGIN\n\nIMAPStore remote\nAccount bench\n\nMaildirStore local\nPath " << maildir.string()
      << "/\nInbox " << (maildir / "INBOX").string() << "\nSubFolders Verbatim\n\n"
      << "Channel pull\nFar :remote:\nNear :local:\nPatterns *\nCreate Near\nSync Pull\nSyncState *\n";
}

double run_mbsync(const std::filesystem::path& rc) {
  return seconds_of([&] {
    auto r = testkit::run_process({"mbsync", "-q", "-c", rc.string(), "pull"});
    if (r.exit_code != 0) {
      std::fprintf(stderr, "mbsync failed: %s%s\n", r.err.c_str(), r.out.c_str());
      std::exit(1);
    }
  });
}

double run_engine(const backup::BackupJob& job) {
  return seconds_of([&] {
    QuietJob link;
    backup::run_local_export_thread(job, link, nullptr);
    if (!link.failure.empty()) {
      std::fprintf(stderr, "backup failed: %s\n", link.failure.c_str());
      std::exit(1);
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  int count = argc > 1 ? std::atoi(argv[1]) : 10000;
  std::size_t size = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 40000;
  int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
  testkit::DovecotOptions options;
  options.users = {{"bench", "bench", ""}};
  options.special_folders.clear();
  testkit::Dovecot server(options);
  std::vector<std::string> raws;
  std::uint64_t bytes = 0;
  for (int i = 0; i < count; ++i) {
    raws.push_back(message(i, size));
    bytes += raws.back().size();
  }
  server.add_messages("bench", "INBOX", raws);
  raws.clear();
  std::printf("%d messages, %.0f MB, Dovecot on 127.0.0.1:%u\n", count, bytes / 1048576.0, server.plain_port());

  double best[4] = {1e9, 1e9, 1e9, 1e9};
  for (int round = 0; round < rounds; ++round) {
    testkit::TempDir work;
    auto rc = work.path() / "mbsyncrc";
    write_mbsyncrc(rc, work.path() / "mbsync", server.plain_port());
    std::filesystem::create_directories(work.path() / "mbsync");
    backup::BackupJob job;
    job.source.email = "bench@example.org";
    job.source.imap_host = "127.0.0.1";
    job.source.imap_port = server.plain_port();
    job.source.encryption = Encryption::None;
    job.source.username = "bench";
    job.source.password = "bench";
    job.destination.folder_path = (work.path() / "korvanta").string();
    std::filesystem::create_directories(job.destination.folder_path);
    double times[4] = {run_mbsync(rc), run_engine(job), run_mbsync(rc), run_engine(job)};
    for (int k = 0; k < 4; ++k) best[k] = std::min(best[k], times[k]);
  }
  std::printf("best of %d rounds          %10s %10s %8s\n", rounds, "mbsync", "korvanta", "ratio");
  std::printf("%-28s %9.2fs %9.2fs %8.2f\n", "full pull", best[0], best[1], best[1] / best[0]);
  std::printf("%-28s %9.2fs %9.2fs %8.2f\n", "nothing new", best[2], best[3], best[3] / best[2]);
  std::printf("(ratio = korvanta / mbsync; at most 1 means at least as fast; korvanta also writes the manifest)\n");
  return 0;
}
