#include "testkit/courier.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <thread>

#include "testkit/dovecot.hpp"
#include "testkit/kept_package.hpp"
#include "testkit/run_process.hpp"

namespace korvanta::testkit {

namespace fs = std::filesystem;

namespace {

const fs::path kEtc = "/etc/courier";
const fs::path kKept = "/var/cache/korvanta/courier-etc-kept";
const fs::path kLock = "/run/lock/korvanta-courier.lock";
const fs::path kAuthPid = "/run/courier/authdaemon/pid";
const fs::path kAuthSocket = "/run/courier/authdaemon/socket";
constexpr int kMailUid = 65534;

void must(const std::vector<std::string>& argv) {
  auto r = run_process(argv);
  if (r.exit_code != 0) throw std::runtime_error(argv[0] + " failed: " + r.err + r.out);
}

bool authdaemond_running() {
  std::ifstream in(kAuthPid);
  pid_t pid = 0;
  return in >> pid && pid > 0 && kill(pid, 0) == 0;
}

bool socket_answers() {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", kAuthSocket.c_str());
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  close(fd);
  return ok;
}

// Stops or starts the system's authdaemond and waits until it has ended or its socket answers
// (a stopped one leaves its socket file behind).
void authdaemond(bool start) {
  must({"authdaemond", start ? "start" : "stop"});
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (authdaemond_running() != start || (start && !socket_answers())) {
    if (std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error(std::string("authdaemond did not ") + (start ? "start" : "stop"));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

Courier::Courier(const std::vector<ServerUser>& users) : users_(users) {
  chmod(dir_.path().c_str(), 0755);  // the sessions run as the mail user
  unpack_kept_package("courier-imap", dir_.path() / "pkg");
  fs::create_directories(kLock.parent_path());
  lock_fd_ = open(kLock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock_fd_ < 0 || flock(lock_fd_, LOCK_EX) != 0) throw std::runtime_error("cannot lock " + kLock.string());
  try {
    keep_system_files();
    write_users();
    start();
  } catch (...) {
    put_back_system_files();
    close(lock_fd_);
    throw;
  }
}

Courier::~Courier() {
  tcpd_.reset();
  try {
    put_back_system_files();
  } catch (const std::exception& e) {  // the next instance puts them back
    std::fprintf(stderr, "cannot put /etc/courier back: %s\n", e.what());
  }
  close(lock_fd_);
}

void Courier::keep_system_files() {
  if (fs::exists(kKept)) {  // left by an instance that did not finish: those are the originals
    put_back_system_files();
  }
  authdaemond_was_running_ = authdaemond_running();
  must({"cp", "-a", kEtc.string(), kKept.string() + ".new"});
  fs::rename(kKept.string() + ".new", kKept);
}

void Courier::put_back_system_files() {
  if (!fs::exists(kKept)) return;
  if (authdaemond_running()) authdaemond(false);
  fs::remove_all(kEtc);
  must({"cp", "-a", kKept.string(), kEtc.string()});
  fs::remove_all(kKept);
  if (authdaemond_was_running_) authdaemond(true);
}

// The users' userdb in /etc/courier, their Maildirs in the instance's folder, and authdaemond
// asking that userdb alone.
void Courier::write_users() {
  std::string userdb;
  for (const auto& u : users_) {
    fs::path home = dir_.path() / "home" / u.name;
    fs::create_directories(home);
    must({"maildirmake.courier", (home / "Maildir").string()});
    auto hash = run_process({"openssl", "passwd", "-6", "-stdin"}, u.password + "\n");
    if (hash.exit_code != 0) throw std::runtime_error("openssl passwd failed: " + hash.err);
    while (!hash.out.empty() && hash.out.back() == '\n') hash.out.pop_back();
    userdb += u.name + "\tuid=" + std::to_string(kMailUid) + "|gid=" + std::to_string(kMailUid) +
              "|home=" + home.string() + "|mail=" + (home / "Maildir").string() + "|systempw=" + hash.out + "\n";
  }
  must({"chown", "-R", std::to_string(kMailUid) + ":" + std::to_string(kMailUid), (dir_.path() / "home").string()});
  std::ofstream(kEtc / "userdb") << userdb;
  chmod((kEtc / "userdb").c_str(), 0600);
  must({"makeuserdb"});
  std::ifstream in(kEtc / "authdaemonrc");
  std::string rc(std::istreambuf_iterator<char>(in), {});
  rc = std::regex_replace(rc, std::regex("(^|\n)authmodulelist=[^\n]*"), "$1authmodulelist=\"authuserdb\"");
  std::ofstream(kEtc / "authdaemonrc") << rc;
  if (authdaemond_running()) authdaemond(false);
  authdaemond(true);
}

// couriertcpd with the package's own environment file, as its start script runs it.
void Courier::start() {
  const fs::path& d = dir_.path();
  fs::path environment = d / "pkg/etc/courier/imapd";
  for (int attempt = 0;; ++attempt) {
    port_ = free_port();
    std::string command = "set -a; . " + environment.string() + "; exec /usr/sbin/couriertcpd -address=127.0.0.1 "
                          "-nodnslookup -noidentlookup " + std::to_string(port_) + " " +
                          (d / "pkg/usr/lib/courier/courier/imaplogin").string() + " " +
                          (d / "pkg/usr/bin/imapd").string() + " Maildir";
    try {
      tcpd_.emplace(std::vector<std::string>{"/usr/bin/env", "-i", "PATH=/usr/bin:/bin:/usr/sbin", "/bin/sh", "-c",
                                             command},
                    d / "imapd.log", port_);
      return;
    } catch (const std::runtime_error&) {
      if (attempt == 2) throw;  // a port taken between the choice and the start: choose again
    }
  }
}

}  // namespace korvanta::testkit
