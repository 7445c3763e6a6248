// Backs up one account of a private Dovecot with this program and with mbsync (isync), side by
// side on the same server and the same messages spread over several folders: a full pull (for
// the program with the check of the copy at the end), then two runs with nothing new (the second
// as a daily run finds the copy: after a run that checked every file there, and with none of the
// copies' files in the page cache), each beside its floor: mbsync's run with nothing new plus
// sha256sum of every file of the program's copy on all cores, the same work. The program is
// timed as a user waits for it: through korvanta-invoke, from start_job to the progress that says
// finished; the check before each job is timed on its own, and a run with nothing new is set beside
// its floor with that check as well (the user waits for both). Beside them the wire: a plain socket
// reader that signs in and sends, per folder, EXAMINE and one "UID FETCH 1:* BODY.PEEK[]",
// skipping the literals by the sizes their lines announce; and beside it the floor of a backup
// that keeps what it fetches: the same reader on one connection, each message written to a file
// of its own, hashed (SHA-256) and made durable (FolderKeeper), against which the full pull is
// held. Then an MBOX backup's full pull and run with nothing new, and
// the ZIP and the encrypted archive of the EML copy against `zip -r -1` and
// `tar | gzip -1 | age -p`. Every run of the program has a driver process of its own, whose peak
// resident memory is its run's; the peers' peaks are GNU time's (for a pipeline: its largest
// process). With --rtt-ms N (N > 0) every side reaches the server through a
// relay that delays each direction by N/2 ms. Prints the median of the rounds and the ratios.
// With --beside PROGRAM a second build of korvanta-invoke (the one before a change) runs in every
// round beside this one (EML and MBOX), on backup folders of its own, and gets rows of its own; with
// --program PROGRAM that build is the one measured in place of the built korvanta-invoke.
// With --imap4d the server is GNU mailutils imap4d, which has no CONDSTORE, in place of Dovecot.
// With --ours-only only the program's EML full pull and its run with nothing new are run (and the
// build beside it): no peers, no wire, no MBOX and no archives, as for a mailbox of a million.
// --messages N gives the number of messages; the positional arguments then begin at the bytes.
// Usage: backup_vs_mbsync [--rtt-ms N] [--beside PROGRAM] [--program PROGRAM] [--imap4d] [--ours-only]
//                         [messages | --messages N] [bytes per message] [rounds] [folders]
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <stdexcept>
#include <thread>
#include <vector>

#include "common/file_io.hpp"
#include "common/owned_fd.hpp"
#include "common/sha256.hpp"
#include "testkit/account_json.hpp"
#include "testkit/age_tool.hpp"
#include "testkit/bench_mail.hpp"
#include "testkit/delay_relay.hpp"
#include "testkit/dovecot.hpp"
#include "testkit/imap4d.hpp"
#include "testkit/driver_session.hpp"
#include "testkit/mail_server.hpp"
#include "testkit/run_process.hpp"
#include "testkit/tcp_listen.hpp"

namespace {

using namespace korvanta;
namespace fs = std::filesystem;

// A step of the benchmark went wrong: thrown up to main, so that the servers started end with it.
[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

// What a reader does with a literal of an answer: takes its bytes in pieces as they arrive, the
// last piece marked (a literal of no bytes is one empty last piece).
using LiteralPieces = std::function<void(std::string_view piece, bool last)>;

// The wire's side of an IMAP conversation: commands sent one at a time, each answer read up to
// its tagged line, every literal read by the size its line announces and skipped, or handed to
// `pieces` when given; nothing else parsed.
class WireReader {
 public:
  explicit WireReader(std::uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in addr = testkit::ipv4_address("127.0.0.1", port);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) fail("wire: cannot connect");
    line();  // the greeting
  }
  ~WireReader() { ::close(fd_); }

  // Sends the command and reads its answer; answers the bytes read.
  std::uint64_t command(const std::string& text, const LiteralPieces& pieces = {}) {
    std::string tag = "w" + std::to_string(++tags_);
    std::string out = tag + " " + text + "\r\n";
    if (::send(fd_, out.data(), out.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(out.size())) fail("wire: send");
    std::uint64_t bytes = 0;
    for (;;) {
      std::string l = line();
      bytes += l.size();
      if (l.starts_with(tag + " ")) {
        if (l.compare(tag.size() + 1, 2, "OK") != 0) fail("wire: " + l);
        return bytes;
      }
      if (l.size() >= 3 && l.ends_with("}\r\n")) {
        std::uint64_t length = std::strtoull(l.c_str() + l.rfind('{') + 1, nullptr, 10);
        read_literal(length, pieces);
        bytes += length;
      }
    }
  }

 private:
  void fill() {
    if (begin_ == end_) begin_ = end_ = 0;
    if (end_ == buffer_.size()) {
      std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
      end_ -= begin_;
      begin_ = 0;
    }
    ssize_t n = ::recv(fd_, buffer_.data() + end_, buffer_.size() - end_, 0);
    if (n <= 0) fail("wire: connection lost");
    end_ += static_cast<std::size_t>(n);
  }
  std::string line() {
    std::string l;
    for (;;) {
      auto* start = buffer_.data() + begin_;
      auto* lf = static_cast<char*>(std::memchr(start, '\n', end_ - begin_));
      std::size_t len = lf ? static_cast<std::size_t>(lf - start) + 1 : end_ - begin_;
      l.append(start, len);
      begin_ += len;
      if (lf) return l;
      fill();
    }
  }
  void read_literal(std::uint64_t length, const LiteralPieces& pieces) {
    if (length == 0 && pieces) pieces({}, true);
    while (length > 0) {
      if (begin_ == end_) fill();
      std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(length, end_ - begin_));
      if (pieces) pieces(std::string_view(buffer_.data() + begin_, n), n == length);
      begin_ += n;
      length -= n;
    }
  }

  int fd_;
  unsigned tags_ = 0;
  std::vector<char> buffer_ = std::vector<char>(1 << 20);
  std::size_t begin_ = 0, end_ = 0;
};

// The time of one connection that signs in and, per folder, sends EXAMINE and then what `fetch`
// sends for the folder.
double time_folders(std::uint16_t port, const std::string& login, int folders,
                    const std::function<void(WireReader&, int folder)>& fetch) {
  return testkit::seconds_of([&] {
    WireReader wire(port);
    wire.command("LOGIN " + login + " pw");
    for (int k = 0; k < folders; ++k) {
      wire.command("EXAMINE \"" + testkit::bench_folder_name(k) + "\"");
      fetch(wire, k);
    }
    wire.command("LOGOUT");
  });
}

const char* kFetchAll = "UID FETCH 1:* BODY.PEEK[]";

double run_wire(std::uint16_t port, const std::string& login, int folders, std::uint64_t expected_bytes) {
  std::uint64_t received = 0;
  double t = time_folders(port, login, folders, [&](WireReader& wire, int) { received += wire.command(kFetchAll); });
  if (received < expected_bytes) fail("the wire reader received fewer bytes than the messages hold");
  return t;
}

// The floor of a backup that keeps what it fetches, for one folder: each literal written to a
// file of its own ("<n>.eml") in the folder's directory and hashed with SHA-256 as its pieces
// arrive. The files are made durable by one syncfs once the folder's files are all written and
// closed, before the folder counts as done: one call forces every file's bytes and inode and the
// directory's entries to the disk, where an fsync of each file would commit the journal once a
// file and still leave the directory's entries to an fsync of their own.
class FolderKeeper {
 public:
  explicit FolderKeeper(fs::path dir) : dir_(std::move(dir)) { fs::create_directories(dir_); }

  void take(std::string_view piece, bool last) {
    if (file_.get() < 0) open_next();
    if (write_all(file_.get(), piece)) fail("floor: cannot write " + dir_.string());
    hash_->update(piece);
    if (!last) return;
    digests_.push_back(hash_->digest());
    if (file_.close()) fail("floor: cannot close a file in " + dir_.string());
  }

  // Answers the number of files kept.
  std::size_t make_durable() {
    OwnedFd dir(::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::syncfs(dir.get()) != 0) fail("floor: syncfs failed on " + dir_.string());
    return digests_.size();
  }

 private:
  void open_next() {
    fs::path path = dir_ / (std::to_string(digests_.size() + 1) + ".eml");
    file_ = OwnedFd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (file_.get() < 0) fail("floor: cannot create " + path.string());
    hash_.emplace();
  }

  fs::path dir_;
  OwnedFd file_;
  std::optional<Sha256> hash_;
  std::vector<std::array<std::uint8_t, 32>> digests_;
};

// The wire that keeps what it fetches: the same one connection, each folder's messages kept below
// `floor` (FolderKeeper).
double run_floor(std::uint16_t port, const std::string& login, int folders, const fs::path& floor, int messages) {
  std::size_t kept = 0;
  double t = time_folders(port, login, folders, [&](WireReader& wire, int k) {
    FolderKeeper keeper(floor / std::to_string(k));
    wire.command(kFetchAll, [&](std::string_view piece, bool last) { keeper.take(piece, last); });
    kept += keeper.make_durable();
  });
  if (kept != static_cast<std::size_t>(messages)) fail("the floor kept " + std::to_string(kept) + " messages");
  return t;
}

void write_mbsyncrc(const fs::path& rc, const fs::path& maildir, std::uint16_t port, const std::string& login) {
  std::ofstream out(rc);
  out << "IMAPAccount bench\nHost 127.0.0.1\nPort " << port << "\nUser " << login << "\nPass pw\nSSLType None\n"
      << "AuthMechs LOGIN\n\nIMAPStore remote\nAccount bench\n\nMaildirStore local\nPath " << maildir.string()
      << "/\nInbox " << (maildir / "INBOX").string() << "\nSubFolders Verbatim\n\n"
      << "Channel pull\nFar :remote:\nNear :local:\nPatterns *\nCreate Near\nSync Pull\nSyncState *\n";
}

// A run's time and the peak resident memory of its process.
struct Measured {
  double seconds = 0;
  double peak_mb = 0;
  double check_seconds = 0;  // of a job: the check before it, in its process
};

// Runs the command under GNU time, which writes the peak memory of its largest process to `peak`.
Measured run_measured(const std::vector<std::string>& argv, const fs::path& peak, const std::string& input = "",
                      const char* what = "command") {
  std::vector<std::string> timed{"/usr/bin/time", "-f", "%M", "-o", peak.string()};
  timed.insert(timed.end(), argv.begin(), argv.end());
  Measured m;
  m.seconds = testkit::seconds_of([&] {
    auto r = testkit::run_process(timed, input);
    if (r.exit_code != 0) fail(std::string(what) + " failed: " + r.err + r.out);
  });
  std::ifstream in(peak);
  double kib = 0;
  in >> kib;
  m.peak_mb = kib / 1024;
  return m;
}

Measured run_mbsync(const fs::path& rc) {
  return run_measured({"mbsync", "-q", "-c", rc.string(), "pull"}, rc.parent_path() / "mbsync.peak", "", "mbsync");
}

// mbsync sleeps one second before it ends when it runs within about a second of its last run that
// wrote to the maildir, and the check of our copy reads every file again that was written within
// the second before the run began; a user's next run comes later than that, so the runs with
// nothing new begin no sooner than two seconds after both full pulls ended.
void let_copies_age(std::chrono::steady_clock::time_point full_pulls_end) {
  std::this_thread::sleep_until(full_pulls_end + std::chrono::seconds(2));
}

// Drops what the page cache holds of the files below the folder, as a day later it holds none of
// them: the next run reads from the disk whatever it reads.
void evict_page_cache(const fs::path& folder) {
  ::sync();
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
  }
}

// The floor of a run with nothing new that reads every saved file: sha256sum of every EML file
// below the folder, on all cores (at least four commands per core, so that none waits alone).
double hash_every_file(const fs::path& folder) {
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    files += entry.is_regular_file() && entry.path().extension() == ".eml" ? 1 : 0;
  unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::size_t per_command = std::max<std::size_t>(1, (files + 4 * cores - 1) / (4 * cores));
  std::string command = "find '" + folder.string() + "' -type f -name '*.eml' -print0 | xargs -0 -P" +
                        std::to_string(cores) + " -n" + std::to_string(per_command) + " sha256sum >/dev/null";
  return testkit::seconds_of([&] {
    auto r = testkit::run_process({"sh", "-c", command});
    if (r.exit_code != 0) fail("sha256sum failed: " + r.err);
  });
}

// The program's side: a job's check, the job as the page starts them, and other commands, each
// through a driver process of its own in one home.
class OurRuns {
 public:
  OurRuns(const AccountConfig& account, const fs::path& folder, const std::optional<fs::path>& program = {},
          const char* format = "eml")
      : home_(program ? testkit::DriverHome(*program) : testkit::DriverHome()), folder_(folder) {
    Json source = testkit::account_json(account);
    Json destination = {{"folderPath", folder.string()}, {"format", format}};
    Json options = {{"fullMailboxCopy", true},      {"preserveFolderStructure", true},
                    {"automapCommonFolders", true}, {"includeFolders", Json::array()},
                    {"excludeFolders", Json::array()}, {"dryRun", false},
                    {"justFolderSizes", false},     {"justCreateFolders", false},
                    {"skipSpamJunkTrash", false}};
    // The page's check sends the job's options, with which it counts what the run will fetch.
    check_ = {{"source", source},   {"destination", nullptr}, {"localDestination", destination},
              {"jobType", "backup"}, {"options", options}};
    start_ = check_;
  }

  Measured check() {
    return timed([&](testkit::DriverSession& session) {
      expect_ok(session.call(testkit::driver_call("run_preflight", check_)), "check before the job");
    });
  }

  // From start_job to the progress that says finished, after the check that the job needs in its
  // process (timed on its own, its memory left out of the job's peak).
  Measured job() {
    double check_seconds = 0;
    Measured m = timed([&](testkit::DriverSession& session) {
      check_seconds = testkit::seconds_of([&] {
        expect_ok(session.call(testkit::driver_call("run_preflight", check_)), "check before the job");
      });
      session.reset_peak();
    }, [&](testkit::DriverSession& session) {
      expect_ok(session.call(testkit::driver_call("start_job", start_)), "start_job");
      Json end = session.call(Json{{"wait", {{"cmd", "get_live_progress"}, {"until", "finished"}, {"timeoutMs", 3'600'000}}}});
      expect_ok(end, "job");
      if (!end["ok"]["errors"].empty()) fail("backup job reported errors: " + end["ok"]["errors"].dump());
    });
    m.check_seconds = check_seconds;
    return m;
  }

  // One command, such as the making of an archive.
  Measured command(const std::string& cmd, const Json& args) {
    return timed([&](testkit::DriverSession& session) { expect_ok(session.call(testkit::driver_call(cmd, args)), cmd.c_str()); });
  }

  // The backup folder the jobs write below the destination.
  fs::path backup_folder() const {
    for (const auto& entry : fs::directory_iterator(folder_))
      if (entry.is_directory()) return entry.path();
    fail("the backup wrote no folder");
  }

 private:
  Measured timed(const std::function<void(testkit::DriverSession&)>& work) {
    return timed([](testkit::DriverSession&) {}, work);
  }
  Measured timed(const std::function<void(testkit::DriverSession&)>& before,
                 const std::function<void(testkit::DriverSession&)>& work) {
    testkit::DriverSession session(home_);
    before(session);
    Measured m;
    m.seconds = testkit::seconds_of([&] { work(session); });
    m.peak_mb = static_cast<double>(session.peak_bytes()) / 1048576.0;
    return m;
  }
  static void expect_ok(const Json& answer, const char* what) {
    if (!answer.contains("ok")) fail(std::string(what) + " failed: " + answer.dump());
  }

  testkit::DriverHome home_;
  fs::path folder_;
  Json check_, start_;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double median_time(const std::vector<Measured>& runs) {
  std::vector<double> v;
  for (const Measured& m : runs) v.push_back(m.seconds);
  return median(v);
}

// Of jobs: the median of each job with the check before it.
double median_with_check(const std::vector<Measured>& runs) {
  std::vector<double> v;
  for (const Measured& m : runs) v.push_back(m.check_seconds + m.seconds);
  return median(v);
}

double median_check(const std::vector<Measured>& runs) {
  std::vector<double> v;
  for (const Measured& m : runs) v.push_back(m.check_seconds);
  return median(v);
}

double median_peak(const std::vector<Measured>& runs) {
  std::vector<double> v;
  for (const Measured& m : runs) v.push_back(m.peak_mb);
  return median(v);
}

void print_row(const char* what, double ours, double peer, const char* ratio_name) {
  if (peer > 0)
    std::printf("| %-40s | %8.3f s | %8.3f s | %-18s %5.2f |\n", what, ours, peer, ratio_name, ours / peer);
  else
    std::printf("| %-40s | %8.3f s | %10s | %-24s |\n", what, ours, "—", "");
}

// A row of the memory table: the program's run and its peer's, with their times.
void print_memory_row(const char* what, const std::vector<Measured>& ours, const char* peer_name,
                      const std::vector<Measured>& peer) {
  if (peer.empty()) {
    std::printf("| %-40s | %8.3f s | %7.1f MB | %-14s | %8s | %10s | %5s |\n", what, median_time(ours), median_peak(ours),
                "", "", "", "");
    return;
  }
  std::printf("| %-40s | %8.3f s | %7.1f MB | %-14s | %6.3f s | %7.1f MB | %5.2f |\n", what, median_time(ours),
              median_peak(ours), peer_name, median_time(peer), median_peak(peer), median_peak(ours) / median_peak(peer));
}

// The server of the runs: the private Dovecot, or with --imap4d GNU mailutils imap4d, which has no
// CONDSTORE; the same messages in the same folders.
struct BenchServer {
  std::optional<testkit::Dovecot> dovecot;
  std::optional<testkit::Imap4d> imap4d;
  std::uint64_t bytes = 0;
  std::string login = "user";

  BenchServer(bool use_imap4d, int count, std::size_t size, int folders) {
    if (!use_imap4d) {
      testkit::DovecotOptions options;
      options.users = {{"user", "pw", ""}};
      options.special_folders.clear();
      options.rawlog = false;
      options.imap_memory_limit = "0";  // a folder of a million messages takes more than the default
      dovecot.emplace(options);
      bytes = testkit::seed_bench_mailbox(*dovecot, "user", count, size, folders);
      dovecot->doveadm({"fetch", "-u", "user", "size.virtual date.received flags", "ALL"});  // indexes made once
      return;
    }
    login = "user@localhost";
    imap4d.emplace(std::vector<testkit::Imap4dUser>{{login, "pw"}});
    bytes = testkit::seed_bench_folders(
        [&](const std::string& folder, const std::vector<std::string>& raws) {
          imap4d->add_messages(login, folder, raws);
        },
        count, size, folders);
    std::printf("%d messages in %d folders, %.1f MB, imap4d on 127.0.0.1:%u\n", count, folders, bytes / 1048576.0,
                port());
  }
  std::uint16_t port() const { return dovecot ? dovecot->plain_port() : imap4d->port(); }
};

// The rows of --ours-only: the EML full pull and the run with nothing new, this build's and the
// one beside it, their times and peaks.
int print_ours_only(const std::vector<Measured>& full, const std::vector<Measured>& empty,
                    const std::vector<Measured>& checks, const std::vector<Measured>& beside_full,
                    const std::vector<Measured>& beside_empty) {
  std::printf("| %-40s | %10s | %10s | %-24s |\n", "work", "korvanta", "", "");
  print_row("backup job, full pull (incl. its check)", median_time(full), 0, "");
  print_row("backup job, nothing new", median_time(empty), 0, "");
  print_row("the check before a full pull", median_time(checks), 0, "");
  print_row("the check before nothing new", median_check(empty), 0, "");
  if (!beside_empty.empty()) {
    print_row("beside: full pull (incl. its check)", median_time(beside_full), 0, "");
    print_row("beside: nothing new", median_time(beside_empty), 0, "");
    print_row("beside: the check before nothing new", median_check(beside_empty), 0, "");
  }
  std::printf("\nPeak resident memory of each run (medians)\n");
  std::printf("| %-40s | %10s | %10s | %-14s | %8s | %10s | %5s |\n", "run", "korvanta", "peak", "peer", "time",
              "peak", "ratio");
  print_memory_row("EML full pull (incl. its check)", full, "", {});
  print_memory_row("EML nothing new", empty, "", {});
  if (!beside_empty.empty()) {
    print_memory_row("beside: EML full pull", beside_full, "", {});
    print_memory_row("beside: EML nothing new", beside_empty, "", {});
  }
  return 0;
}

// Takes the flag out of the arguments; whether it was there.
bool take_flag(int& argc, char** argv, const std::string& flag) {
  int kept = 1;
  bool found = false;
  for (int i = 1; i < argc; ++i)
    if (argv[i] == flag)
      found = true;
    else
      argv[kept++] = argv[i];
  argc = kept;
  return found;
}

// Takes "OPTION VALUE" out of the arguments.
std::optional<std::string> take_option(int& argc, char** argv, const std::string& option) {
  std::optional<std::string> value;
  int kept = 1;
  for (int i = 1; i < argc; ++i)
    if (argv[i] == option && i + 1 < argc)
      value = argv[++i];
    else
      argv[kept++] = argv[i];
  argc = kept;
  return value;
}

// The runs of one round that have a peer beside them or stand alone: the MBOX backup and the
// archives of the EML copy.
struct FurtherRuns {
  std::vector<Measured> mbox_full, mbox_empty, zip, zip_peer, vault, vault_peer, beside_mbox_full, beside_mbox_empty;
};

// An MBOX backup's full pull and its run with nothing new into `folder`.
void mbox_runs(const AccountConfig& account, const fs::path& folder, const std::optional<fs::path>& program,
               std::vector<Measured>& full, std::vector<Measured>& empty) {
  fs::create_directories(folder);
  OurRuns mbox(account, folder, program, "mbox");
  full.push_back(mbox.job());
  let_copies_age(std::chrono::steady_clock::now());
  empty.push_back(mbox.job());
}

const char* kVaultPassword = "bench-pw";

void archive_runs(OurRuns& ours, const fs::path& work, FurtherRuns& runs) {
  fs::path folder = ours.backup_folder();
  fs::path zip = work / "ours.zip", vault = work / "ours.kovault";
  runs.zip.push_back(ours.command(
      "create_zip_archive", {{"sourceDir", folder.string()}, {"outputPath", zip.string()}, {"overwrite", false}}));
  runs.zip_peer.push_back(run_measured(
      {"sh", "-c", "cd " + testkit::shell_quoted(folder) + " && zip -q -r -1 " + testkit::shell_quoted(work / "peer.zip") + " ."},
      work / "zip.peak", "", "zip -r -1"));
  runs.vault.push_back(ours.command("create_encrypted_archive", {{"sourceDir", folder.string()},
                                                                 {"outputPath", vault.string()},
                                                                 {"password", kVaultPassword},
                                                                 {"sourceEmail", "user"},
                                                                 {"folders", Json::array()}}));
  std::string pack = "tar -cf - -C " + testkit::shell_quoted(folder) + " . | gzip -1 | age -p -o " +
                     testkit::shell_quoted(work / "peer.age");
  std::string passphrase = std::string(kVaultPassword) + "\n" + kVaultPassword + "\n";
  runs.vault_peer.push_back(
      run_measured({"script", "-qec", pack, "/dev/null"}, work / "age.peak", passphrase, "tar | gzip -1 | age -p"));
}

int run(int argc, char** argv) {
  std::optional<fs::path> beside = take_option(argc, argv, "--beside");
  std::optional<fs::path> program = take_option(argc, argv, "--program");
  std::optional<std::string> messages = take_option(argc, argv, "--messages");
  bool use_imap4d = take_flag(argc, argv, "--imap4d");
  bool ours_only = take_flag(argc, argv, "--ours-only");
  auto [rtt_ms, args] = testkit::bench_arguments(argc, argv);
  if (messages) args.insert(args.begin(), *messages);  // the positional arguments then begin at the bytes
  int count = args.size() > 0 ? std::atoi(args[0].c_str()) : 10000;
  std::size_t size = args.size() > 1 ? std::strtoul(args[1].c_str(), nullptr, 10) : 3000;
  int rounds = args.size() > 2 ? std::max(1, std::atoi(args[2].c_str())) : 3;
  int folders = args.size() > 3 ? std::max(1, std::atoi(args[3].c_str())) : 10;
  BenchServer server(use_imap4d, count, size, folders);
  std::uint64_t bytes = server.bytes;
  std::optional<testkit::DelayRelay> relay;
  if (rtt_ms > 0) relay.emplace(server.port(), std::chrono::milliseconds(rtt_ms / 2));
  std::uint16_t port = relay ? relay->port() : server.port();
  AccountConfig account = mailtest::local_account(port);
  account.username = server.login;

  std::vector<double> wire, floor_full, floor_empty, floor_again;
  std::vector<Measured> mbsync_full, ours_full, mbsync_empty, ours_empty, checks, beside_full, beside_empty;
  std::vector<Measured> mbsync_again, ours_again, beside_again;
  FurtherRuns further;
  for (int round = 0; round < rounds; ++round) {
    testkit::TempDir work;
    if (!ours_only) {
      wire.push_back(run_wire(port, server.login, folders, bytes));
      floor_full.push_back(run_floor(port, server.login, folders, work.path() / "floor", count));
    }
    auto rc = work.path() / "mbsyncrc";
    write_mbsyncrc(rc, work.path() / "mbsync", port, server.login);
    fs::create_directories(work.path() / "mbsync");
    fs::create_directories(work.path() / "korvanta");
    OurRuns ours(account, work.path() / "korvanta", program);
    std::optional<OurRuns> other;
    if (beside) {
      fs::create_directories(work.path() / "beside");
      other.emplace(account, work.path() / "beside", beside);
    }
    // The two builds take turns at going first.
    bool other_first = other && round % 2 == 1;
    auto full_pulls = [&] {
      if (other_first) beside_full.push_back(other->job());
      checks.push_back(ours.check());
      ours_full.push_back(ours.job());
      if (other && !other_first) beside_full.push_back(other->job());
    };
    auto empty_runs = [&](std::vector<Measured>& ours_times, std::vector<Measured>& beside_times) {
      if (other_first) beside_times.push_back(other->job());
      ours_times.push_back(ours.job());
      if (other && !other_first) beside_times.push_back(other->job());
    };
    if (ours_only) {
      full_pulls();
      let_copies_age(std::chrono::steady_clock::now());
      empty_runs(ours_empty, beside_empty);
      continue;
    }
    mbsync_full.push_back(run_mbsync(rc));
    full_pulls();
    let_copies_age(std::chrono::steady_clock::now());
    mbsync_empty.push_back(run_mbsync(rc));
    floor_empty.push_back(mbsync_empty.back().seconds + hash_every_file(work.path() / "korvanta"));
    empty_runs(ours_empty, beside_empty);
    // The next day's run follows a run with nothing new, whose check found every file there whole,
    // and finds none of the copies' files in the page cache.
    let_copies_age(std::chrono::steady_clock::now());
    evict_page_cache(work.path());
    mbsync_again.push_back(run_mbsync(rc));
    evict_page_cache(work.path());
    floor_again.push_back(mbsync_again.back().seconds + hash_every_file(work.path() / "korvanta"));
    evict_page_cache(work.path());
    empty_runs(ours_again, beside_again);
    archive_runs(ours, work.path(), further);
    auto beside_mbox = [&] {
      if (beside)
        mbox_runs(account, work.path() / "mbox_beside", beside, further.beside_mbox_full, further.beside_mbox_empty);
    };
    if (other_first) beside_mbox();
    mbox_runs(account, work.path() / "mbox", program, further.mbox_full, further.mbox_empty);
    if (!other_first) beside_mbox();
  }
  std::printf("%d messages of %zu bytes in %d folders, round trip %d ms; medians of %d rounds\n", count, size, folders,
              rtt_ms, rounds);
  if (ours_only) return print_ours_only(ours_full, ours_empty, checks, beside_full, beside_empty);
  std::printf("| %-40s | %10s | %10s | %-24s |\n", "work", "korvanta", "mbsync", "ratio");
  print_row("backup job, full pull (incl. its check)", median_time(ours_full), median_time(mbsync_full),
            "korvanta / mbsync");
  print_row("backup job, nothing new", median_time(ours_empty), median_time(mbsync_empty), "korvanta / mbsync");
  print_row("nothing new, next day (cold cache)", median_time(ours_again), median_time(mbsync_again),
            "korvanta / mbsync");
  print_row("nothing new / floor (mbsync + sha256sum)", median_time(ours_empty), median(floor_empty), "korvanta / floor");
  print_row("next day / floor (cold cache)", median_time(ours_again), median(floor_again), "korvanta / floor");
  print_row("nothing new with its check / floor", median_with_check(ours_empty), median(floor_empty),
            "korvanta / floor");
  print_row("next day with its check / floor", median_with_check(ours_again), median(floor_again), "korvanta / floor");
  if (beside) {
    print_row("beside: full pull (incl. its check)", median_time(beside_full), median_time(mbsync_full),
              "beside / mbsync");
    print_row("beside: nothing new", median_time(beside_empty), median_time(mbsync_empty), "beside / mbsync");
    print_row("beside: nothing new, next day", median_time(beside_again), median_time(mbsync_again), "beside / mbsync");
    print_row("beside: nothing new with its check", median_with_check(beside_empty), median(floor_empty),
              "beside / floor");
    print_row("beside: the check before nothing new", median_check(beside_empty), 0, "");
  }
  print_row("the check before a full pull", median_time(checks), 0, "");
  print_row("the check before nothing new", median_check(ours_empty), 0, "");
  print_row("the wire (EXAMINE + 1 FETCH per folder)", median(wire), 0, "");
  print_row("the floor (the wire, each file kept)", median(floor_full), 0, "");
  std::printf("full pull / wire %.2f   full pull / floor %.2f   mbsync full pull / wire %.2f\n",
              median_time(ours_full) / median(wire), median_time(ours_full) / median(floor_full),
              median_time(mbsync_full) / median(wire));
  std::printf("\nPeak resident memory of each run (medians)\n");
  std::printf("| %-40s | %10s | %10s | %-14s | %8s | %10s | %5s |\n", "run", "korvanta", "peak", "peer", "time",
              "peak", "ratio");
  print_memory_row("EML full pull (incl. its check)", ours_full, "mbsync", mbsync_full);
  print_memory_row("EML nothing new", ours_empty, "mbsync", mbsync_empty);
  print_memory_row("EML nothing new, next day (cold cache)", ours_again, "mbsync", mbsync_again);
  print_memory_row("the check before a full pull", checks, "", {});
  print_memory_row("MBOX full pull (incl. its check)", further.mbox_full, "", {});
  print_memory_row("MBOX nothing new", further.mbox_empty, "", {});
  print_memory_row("create_zip_archive", further.zip, "zip -r -1", further.zip_peer);
  print_memory_row("create_encrypted_archive", further.vault, "tar|gzip|age", further.vault_peer);
  if (beside) {
    print_memory_row("beside: EML full pull", beside_full, "mbsync", mbsync_full);
    print_memory_row("beside: EML nothing new", beside_empty, "mbsync", mbsync_empty);
    print_memory_row("beside: MBOX full pull", further.beside_mbox_full, "", {});
    print_memory_row("beside: MBOX nothing new", further.beside_mbox_empty, "", {});
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a driver that died is a failed write, not the end of the benchmark
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line as it is known, also into a pipe or a file
  try {
    return run(argc, argv);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
  }
}
