// Backs up one account of a private Dovecot with this engine and with mbsync (isync), side by
// side on the same server and the same messages spread over several folders: a full pull (for
// the engine with the check of the copy at the end), then a run with nothing new. Beside them the
// floor: one connection that sends one "UID FETCH 1:* BODY.PEEK[]" per folder and drops what
// comes back. Prints the best times of a few rounds (each with several runs with nothing new)
// and the ratios.
// Usage: backup_vs_mbsync [messages] [bytes per message] [rounds] [folders]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "backup/backup_run.hpp"
#include "mail/imap_session.hpp"
#include "mail/mailbox_commands.hpp"
#include "testkit/bench_mail.hpp"
#include "testkit/dovecot.hpp"
#include "testkit/mail_server.hpp"
#include "testkit/run_process.hpp"
#include "verification/backup_copy_check.hpp"

namespace {

using namespace korvanta;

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

// The floor: what the server needs to hand every message over once on one connection.
double run_floor(const AccountConfig& account, int folders, std::uint64_t expected_bytes) {
  std::uint64_t received = 0;
  double t = testkit::seconds_of([&] {
    ImapSession session = open_imap_session(account);
    for (int k = 0; k < folders; ++k) {
      examine_mailbox(session, testkit::bench_folder_name(k));
      session.run_command("UID FETCH 1:* BODY.PEEK[]", [&](std::string_view response) { received += response.size(); });
    }
    logout_session(session);
  });
  if (received < expected_bytes) {
    std::fprintf(stderr, "floor received %llu bytes, fewer than the %llu of the messages\n",
                 static_cast<unsigned long long>(received), static_cast<unsigned long long>(expected_bytes));
    std::exit(1);
  }
  return t;
}

void write_mbsyncrc(const std::filesystem::path& rc, const std::filesystem::path& maildir, std::uint16_t port) {
  std::ofstream out(rc);
  out << "IMAPAccount bench\nHost 127.0.0.1\nPort " << port << "\nUser user\nPass pw\nSSLType None\n"
      << "AuthMechs LOGIN\n\nIMAPStore remote\nAccount bench\n\nMaildirStore local\nPath " << maildir.string()
      << "/\nInbox " << (maildir / "INBOX").string() << "\nSubFolders Verbatim\n\n"
      << "Channel pull\nFar :remote:\nNear :local:\nPatterns *\nCreate Near\nSync Pull\nSyncState *\n";
}

double run_mbsync(const std::filesystem::path& rc) {
  return testkit::seconds_of([&] {
    auto r = testkit::run_process({"mbsync", "-q", "-c", rc.string(), "pull"});
    if (r.exit_code != 0) {
      std::fprintf(stderr, "mbsync failed: %s%s\n", r.err.c_str(), r.out.c_str());
      std::exit(1);
    }
  });
}

// One run of the engine as a job runs it, with the check of the copy at its end.
double run_engine(const backup::BackupJob& job) {
  return testkit::seconds_of([&] {
    QuietJob link;
    BackupCopyCheck check;
    backup::run_local_export_thread(job, link, &check);
    if (!link.failure.empty()) {
      std::fprintf(stderr, "backup failed: %s\n", link.failure.c_str());
      std::exit(1);
    }
  });
}

constexpr int kEmptyRunsPerRound = 5;

void print_row(const char* what, double mbsync, double ours, const char* ratio_name, double ratio) {
  std::printf("%-22s %9.2fs %9.2fs   %-24s %6.2f\n", what, mbsync, ours, ratio_name, ratio);
}

}  // namespace

int main(int argc, char** argv) {
  int count = argc > 1 ? std::atoi(argv[1]) : 10000;
  std::size_t size = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 3000;
  int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
  int folders = argc > 4 ? std::max(1, std::atoi(argv[4])) : 10;
  testkit::DovecotOptions options;
  options.users = {{"user", "pw", ""}};
  options.special_folders.clear();
  testkit::Dovecot server(options);
  std::uint64_t bytes = testkit::seed_bench_mailbox(server, "user", count, size, folders);
  AccountConfig account = mailtest::local_account(server.plain_port());

  double floor = 1e9;
  double best[4] = {1e9, 1e9, 1e9, 1e9};
  for (int round = 0; round < rounds; ++round) {
    floor = std::min(floor, run_floor(account, folders, bytes));
    testkit::TempDir work;
    auto rc = work.path() / "mbsyncrc";
    write_mbsyncrc(rc, work.path() / "mbsync", server.plain_port());
    std::filesystem::create_directories(work.path() / "mbsync");
    backup::BackupJob job;
    job.source = account;
    job.destination.folder_path = (work.path() / "korvanta").string();
    std::filesystem::create_directories(job.destination.folder_path);
    best[0] = std::min(best[0], run_mbsync(rc));
    best[1] = std::min(best[1], run_engine(job));
    // A run with nothing new lasts a tenth of a second: each round has several, in turns.
    for (int k = 0; k < kEmptyRunsPerRound; ++k) {
      best[2] = std::min(best[2], run_mbsync(rc));
      best[3] = std::min(best[3], run_engine(job));
    }
  }
  std::printf("best of %d rounds, %d runs with nothing new in each\n", rounds, kEmptyRunsPerRound);
  std::printf("%-22s %10s %10s\n", "", "mbsync", "korvanta");
  std::printf("%-22s %10s %9.2fs\n", "floor (1 FETCH/folder)", "", floor);
  print_row("full pull", best[0], best[1], "korvanta / floor", best[1] / floor);
  print_row("nothing new", best[2], best[3], "korvanta / mbsync", best[3] / best[2]);
  std::printf("%-22s %10s %10s   %-24s %6.2f\n", "", "", "", "full pull: mbsync/floor", best[0] / floor);
  std::printf("(korvanta's runs include the check of the copy and the manifest; targets: full pull <= 2x the floor, "
              "nothing new <= 1x mbsync)\n");
  return 0;
}
