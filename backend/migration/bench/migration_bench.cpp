// Migrates one account of a private Dovecot into empty accounts of the same server three ways:
// (a) the whole migration job through the command driver (check, start, copy, check of the copy,
// report), (b) the bundled copy tool alone with the very arguments, folder and environment the job
// gave it, (c) mbsync from IMAP to IMAP; then the runs with nothing new of (a), (b) and (c), and the
// check before the job alone (part of (a)). Prints the times and the ratios a/b (what the runner
// and the checks add) and a/c.
// With --rtt-ms N (N > 0) every side reaches the server through a relay that delays each direction
// by N/2 ms. With --into MAKER (imap4d, imap4d-maildir, cyrus, courier, goimap; --into-imap4d is
// --into imap4d)
// the empty accounts are on a private server of that maker of the test kit in place of the
// Dovecot; mbsync, which may not finish its copy there (it says why and how many messages it
// stored), copies into an empty account of the Dovecot as well, for the ratios.
// Usage: migration_bench [--rtt-ms N] [--into MAKER] [messages] [bytes per message] [folders]
#include <dirent.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/file_io.hpp"
#include "testkit/account_json.hpp"
#include "testkit/bench_mail.hpp"
#include "testkit/delay_relay.hpp"
#include "testkit/dovecot.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/imap4d.hpp"
#include "testkit/imap_server.hpp"
#include "testkit/mail_server.hpp"
#include "testkit/run_process.hpp"
#include "verification/migration_check.hpp"

namespace {

using namespace korvanta;
namespace fs = std::filesystem;

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::exit(1);
}

// How the job started the copy tool: its arguments, working folder and password variables.
struct ToolStart {
  fs::path process;  // its folder in /proc
  std::vector<std::string> argv;
  fs::path cwd;
  std::vector<std::pair<std::string, std::string>> passwords;
};

std::vector<std::string> nul_separated(const std::string& bytes) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
    parts.push_back(bytes.substr(start, end - start));
  return parts;
}

// The first process that runs the bundle's imapsync script in the bundle folder, or none yet.
std::optional<ToolStart> find_tool_start(const fs::path& bundle_dir) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    auto argv = nul_separated(read_file(entry.path() / "cmdline").value_or(""));
    fs::path cwd = fs::read_symlink(entry.path() / "cwd", ec);
    if (argv.size() < 2 || !argv[1].ends_with("imapsync") || cwd != bundle_dir) continue;
    ToolStart start{entry.path(), argv, cwd, {}};
    for (const auto& var : nul_separated(read_file(entry.path() / "environ").value_or("")))
      if (var.starts_with("IMAPSYNC_PASSWORD")) start.passwords.emplace_back(var.substr(0, 18), var.substr(19));
    return start;
  }
  return std::nullopt;
}

Json job_args(const Json& source, const Json& destination) {
  return {{"source", source}, {"destination", destination}, {"localDestination", nullptr}, {"jobType", "migration"}};
}

Json migration_options() {
  return Json{{"fullMailboxCopy", true}, {"preserveFolderStructure", true}, {"automapCommonFolders", true},
              {"includeFolders", Json::array()}, {"excludeFolders", Json::array()}, {"dryRun", false},
              {"justFolderSizes", false}, {"justCreateFolders", false}, {"skipSpamJunkTrash", false}};
}

// (a): one driver run with the check, the start and the wait for the end; the last answer is the
// final progress.
double run_job(const testkit::DriverHome& home, const Json& source, const Json& destination, std::optional<ToolStart>* seen,
               Json* final_progress = nullptr) {
  Json start = job_args(source, destination);
  start["options"] = migration_options();
  std::vector<Json> calls = {testkit::driver_call("run_preflight", job_args(source, destination)),
                             testkit::driver_call("start_job", start),
                             Json{{"wait", {{"cmd", "get_live_progress"}, {"until", "finished"}, {"timeoutMs", 3'600'000}}}}};
  std::atomic<bool> done{false};
  // How long the job's tool ran, from its being seen to its process gone.
  double tool = 0;
  std::thread watch([&] {
    while (seen && !done && !*seen) {
      *seen = find_tool_start(home.app_dir() / "imapsync-bundle");
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (seen && *seen)
      tool = testkit::seconds_of([&] {
        while (!done && fs::exists((*seen)->process)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      });
  });
  testkit::DriverRun run;
  double t = testkit::seconds_of([&] { run = home.run(calls); });
  done = true;
  watch.join();
  if (run.answers.size() != 3 || !run.answers[1].contains("ok") || !run.answers[2].contains("ok"))
    fail("migration job failed: " + Json(run.answers).dump() + run.err);
  const Json& end = run.answers[2]["ok"];
  if (!end["errors"].empty()) fail("migration job reported errors: " + end["errors"].dump());
  std::printf("  job: %s processed, check %s; its copy tool ran %.2fs\n", end["processedMessages"].dump().c_str(),
              end["verification"].is_object() ? end["verification"].value("status", "?").c_str() : "none", tool);
  if (final_progress) *final_progress = end;
  return t;
}

// The check before the job alone, in a driver run of its own: the part of (a) that is not the job's.
double run_preflight(const testkit::DriverHome& home, const Json& source, const Json& destination) {
  testkit::DriverRun run;
  double t = testkit::seconds_of([&] { run = home.run({testkit::driver_call("run_preflight", job_args(source, destination))}); });
  if (run.answers.size() != 1 || !run.answers[0].contains("ok")) fail("check before the job failed: " + Json(run.answers).dump() + run.err);
  return t;
}

// (d): the check of the copy alone (part of (a)) over the folders the job checked, as after a run
// that copied into every folder (each folder matched message by message) or into none.
double run_copy_check(const Json& end, const AccountConfig& source, const AccountConfig& destination, bool copied) {
  MigrationCheckInput input;
  input.source = source;
  input.destination = destination;
  for (const Json& f : end["verification"]["folders"]) {
    input.folder_pairs.emplace_back(f.value("name", ""), f.value("destination", ""));
    if (copied) input.copied_from.insert(f.value("name", ""));
  }
  VerificationResult record;
  double t = testkit::seconds_of([&] { record = count_messages_task(input); });
  if (record.status != "complete") fail("the check of the copy alone says " + record.status);
  return t;
}

AccountConfig account_config(const std::string& user, std::uint16_t port) {
  auto a = mailtest::local_account(port);
  a.username = user;
  a.password = "pw";
  return a;
}

// A run of the tool alone: its seconds and the peak resident size of its largest process (GNU
// time: the tool and the workers it waits for).
struct ToolRun {
  double seconds = 0;
  long peak_kib = 0;
};

// (b): the tool alone, started as the job started it, into another empty account.
ToolRun run_tool(ToolStart start, const std::string& from_user, const std::string& to_user) {
  for (std::size_t i = 1; i < start.argv.size(); ++i)
    if (start.argv[i - 1] == "--user2" && start.argv[i] == from_user) start.argv[i] = to_user;
  std::map<std::string, std::optional<std::string>> env;
  for (const auto& [k, v] : start.passwords) env[k] = v;
  std::vector<std::string> argv = {"/usr/bin/env", "-C", start.cwd.string(), "/usr/bin/time", "-f", "peak-kib %M"};
  argv.insert(argv.end(), start.argv.begin(), start.argv.end());
  testkit::ProcessResult r;
  ToolRun run;
  run.seconds = testkit::seconds_of([&] { r = testkit::run_process(argv, "", env); });
  if (r.exit_code != 0) fail("copy tool failed: " + r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0) + r.err);
  if (auto at = r.err.rfind("peak-kib "); at != std::string::npos) run.peak_kib = std::atol(r.err.c_str() + at + 9);
  return run;
}

void write_mbsyncrc(const fs::path& rc, const fs::path& state, std::uint16_t port, std::uint16_t to_port,
                    const std::string& to_user) {
  std::ofstream out(rc);
  auto store = [&](const char* name, std::uint16_t at, const std::string& user) {
    out << "IMAPStore " << name << "\nHost 127.0.0.1\nPort " << at << "\nUser " << user
        << "\nPass pw\nSSLType None\nAuthMechs LOGIN\nPipelineDepth 50\n\n";
  };
  store("far", port, "src");
  store("near", to_port, to_user);
  out << "Channel copy\nFar :far:\nNear :near:\nPatterns *\nCreate Near\nSync Pull\nSyncState " << state.string()
      << "/\n";
}

struct MbsyncRun {
  double seconds = 0;
  testkit::ProcessResult result;
};

MbsyncRun mbsync_run(const fs::path& rc) {
  MbsyncRun run;
  run.seconds =
      testkit::seconds_of([&] { run.result = testkit::run_process({"mbsync", "-q", "-c", rc.string(), "copy"}); });
  return run;
}

// mbsync's time; the benchmark ends where it failed.
double run_mbsync(const fs::path& rc) {
  MbsyncRun run = mbsync_run(rc);
  if (run.result.exit_code != 0) fail("mbsync failed: " + run.result.err + run.result.out);
  return run.seconds;
}

// A copy of mbsync's that may fail: its time where it copied.
struct MbsyncCopy {
  bool copied = false;
  double seconds = 0;
  double seconds_or(double none) const { return copied ? seconds : none; }
};

// mbsync's copy; where it failed, a line says why.
MbsyncCopy try_mbsync(const fs::path& rc) {
  MbsyncRun run = mbsync_run(rc);
  if (run.result.exit_code == 0) return {true, run.seconds};
  const std::string& err = run.result.err;
  auto last = err.find_last_of('\n', err.size() - 2);
  std::printf("  mbsync failed after %.2fs: %s", run.seconds, err.substr(last == std::string::npos ? 0 : last + 1).c_str());
  return {};
}

Json account(const std::string& user, std::uint16_t port) {
  auto a = account_config(user, port);
  a.email = user.find('@') == std::string::npos ? user + "@example.org" : user;
  return testkit::account_json(a);
}

// The messages of all the user's folders on the other server.
std::size_t stored_messages(const testkit::ImapServer& server, const std::string& user) {
  std::size_t n = 0;
  for (const auto& [name, attributes] : server.folders(user)) {
    if (attributes.find("\\NoSelect") != std::string::npos || attributes.find("\\Noselect") != std::string::npos) continue;
    for (const auto& answer : server.session(user, {"STATUS \"" + name + "\" (MESSAGES)"}))
      if (auto at = answer.find("(MESSAGES "); answer.starts_with("* STATUS") && at != std::string::npos)
        n += std::stoul(answer.substr(at + 10));
  }
  return n;
}

// The maker --into names (--into-imap4d: imap4d), taken out of the arguments; "imap4d-maildir" is
// imap4d keeping its folders as Maildirs (`maildir`).
std::optional<testkit::Maker> into_maker(std::vector<std::string>& args, bool& maildir) {
  std::optional<testkit::Maker> maker;
  if (std::erase(args, "--into-imap4d") > 0) maker = testkit::Maker::Imap4d;
  for (auto it = args.begin(); it != args.end(); ++it) {
    if (*it != "--into" || it + 1 == args.end()) continue;
    maildir = *(it + 1) == "imap4d-maildir";
    if (maildir) maker = testkit::Maker::Imap4d;
    for (auto m : testkit::every_maker())
      if (testkit::maker_name(m) == *(it + 1)) maker = m;
    if (!maker) fail("no such maker: " + *(it + 1));
    args.erase(it, it + 2);
    break;
  }
  return maker;
}

}  // namespace

int main(int argc, char** argv) {
  auto [rtt_ms, args] = testkit::bench_arguments(argc, argv);
  bool maildir = false;
  auto into = into_maker(args, maildir);
  bool into_other = into.has_value();
  std::string other_name = into ? testkit::maker_name(*into) : "";
  int count = args.size() > 0 ? std::atoi(args[0].c_str()) : 10000;
  std::size_t size = args.size() > 1 ? std::strtoul(args[1].c_str(), nullptr, 10) : 40000;
  int folders = args.size() > 2 ? std::max(1, std::atoi(args[2].c_str())) : 10;
  testkit::DovecotOptions options;
  options.users = {{"src", "pw", ""}, {"dsta", "pw", ""}, {"dstb", "pw", ""}, {"dstc", "pw", ""}};
  options.special_folders.clear();
  testkit::Dovecot server(options);
  testkit::seed_bench_mailbox(server, "src", count, size, folders);
  // Every side (the job, the tool alone, mbsync) reaches the server through the relay.
  std::optional<testkit::DelayRelay> relay;
  if (rtt_ms > 0) relay.emplace(server.plain_port(), std::chrono::milliseconds(rtt_ms / 2));
  std::uint16_t port = relay ? relay->port() : server.plain_port();
  // The empty accounts: the Dovecot's own, or those of the other server (through a relay of their own).
  std::unique_ptr<testkit::ImapServer> other;
  std::optional<testkit::DelayRelay> other_relay;
  std::uint16_t to_port = port;
  auto login = [&](const std::string& user) { return other ? other->login(user) : user; };
  if (into) {
    if (maildir)
      other = std::make_unique<testkit::Imap4d>(
          std::vector<testkit::Imap4dUser>{{"dsta@localhost", "pw"}, {"dstb@localhost", "pw"}, {"dstc@localhost", "pw"}},
          testkit::Imap4dStorage::Maildir);
    else
      other = testkit::start_server(*into, {{"dsta", "pw"}, {"dstb", "pw"}, {"dstc", "pw"}});
    if (rtt_ms > 0) other_relay.emplace(other->port(), std::chrono::milliseconds(rtt_ms / 2));
    to_port = other_relay ? other_relay->port() : other->port();
  }
  testkit::DriverHome home;
  testkit::TempDir work;
  fs::create_directories(work.path() / "state");
  write_mbsyncrc(work.path() / "mbsyncrc", work.path() / "state", port, to_port, login("dstc"));
  // Into the other server, mbsync also copies into an empty account of the Dovecot, for a ratio of the
  // same data where it cannot finish its copy into the other server.
  fs::create_directories(work.path() / "state-dovecot");
  write_mbsyncrc(work.path() / "mbsyncrc-dovecot", work.path() / "state-dovecot", port, port, "dstc");

  // The first reader of the seeded files makes Dovecot's indexes and caches (sizes, dates); that
  // is done here, so that (a), which runs first, does not pay for what (b) and (c) then find made.
  server.doveadm({"fetch", "-u", "src", "size.virtual date.received flags", "ALL"});

  std::optional<ToolStart> start;
  Json dsta = account(login("dsta"), to_port);
  Json end;
  double a = run_job(home, account("src", port), dsta, &start, &end);
  if (!start) fail("the job's copy tool was not seen running");
  double d = run_copy_check(end, account_config("src", port), account_config(login("dsta"), to_port), true);
  double d_none = run_copy_check(end, account_config("src", port), account_config(login("dsta"), to_port), false);
  ToolRun b = run_tool(*start, login("dsta"), login("dstb"));
  // (c) is mbsync's copy between the servers; into the other server, where mbsync may fail, its
  // copy into the Dovecot.
  MbsyncCopy c_other = into_other ? try_mbsync(work.path() / "mbsyncrc") : MbsyncCopy{};
  double c_between = into_other ? 0 : run_mbsync(work.path() / "mbsyncrc");
  double a_again = run_job(home, account("src", port), dsta, nullptr);
  ToolRun b_again = run_tool(*start, login("dsta"), login("dstb"));
  MbsyncCopy c_other_again = c_other.copied ? try_mbsync(work.path() / "mbsyncrc") : MbsyncCopy{};
  double c_between_again = into_other ? 0 : run_mbsync(work.path() / "mbsyncrc");
  double preflight = run_preflight(home, account("src", port), dsta);
  double c = into_other ? run_mbsync(work.path() / "mbsyncrc-dovecot") : c_between;
  double c_again = into_other ? run_mbsync(work.path() / "mbsyncrc-dovecot") : c_between_again;
  if (c_other.copied)
    std::printf("%-34s %9.2fs  again %.2fs\n", ("(c) mbsync into the " + other_name).c_str(), c_other.seconds,
                c_other_again.seconds_or(0));
  if (into_other && !c_other.copied) std::printf("  mbsync had stored %zu messages there\n", stored_messages(*other, "dstc"));

  std::printf("%-34s %9.2fs\n", "(a) migration job (driver)", a);
  std::printf("%-34s %9.2fs  peak %.1f MiB\n", "(b) copy tool alone", b.seconds, b.peak_kib / 1024.0);
  std::printf("%-34s %9.2fs\n", into_other ? "(c) mbsync into the Dovecot" : "(c) mbsync IMAP to IMAP", c);
  std::printf("%-34s %9.2fs\n", "(a) again, nothing new", a_again);
  std::printf("%-34s %9.2fs  peak %.1f MiB\n", "(b) again, nothing new", b_again.seconds, b_again.peak_kib / 1024.0);
  std::printf("%-34s %9.2fs\n", "(c) again, nothing new", c_again);
  std::printf("%-34s %9.2fs\n", "the check before the job alone", preflight);
  std::printf("%-34s %9.2fs  nothing copied %.2fs\n", "(d) the check of the copy alone", d, d_none);
  std::printf("a/b %.2f (target <= 1.05)   a/c %.2f (target <= 1.0)   nothing new a/c %.2f, b/c %.2f\n", a / b.seconds, a / c,
              a_again / c_again, b_again.seconds / c_again);
  if (c_other.copied)
    std::printf("into the %s a/c %.2f   nothing new a/c %.2f\n", other_name.c_str(), a / c_other.seconds,
                a_again / c_other_again.seconds_or(1));
  return 0;
}
