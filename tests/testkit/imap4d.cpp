/*
 * Runs an imap4d from an unpacked package behind an accept loop, one server process per
 * connection. The constructor unpacks the program, writes its configuration and password files,
 * opens a listener and then starts a thread that runs serve(). That thread hands each accepted
 * socket to a new process as its standard input and output. children_ is shared between the thread
 * and the destructor under mutex_.
 */
#include "testkit/imap4d.hpp"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "testkit/kept_package.hpp"
#include "testkit/run_process.hpp"
#include "testkit/tcp_listen.hpp"

extern char** environ;

namespace korvanta::testkit {

namespace fs = std::filesystem;

Imap4d::Imap4d(std::vector<Imap4dUser> users, Imap4dStorage storage) : users_(std::move(users)), storage_(storage) {
  unpack();
  write_config();
  // Port 0 lets the kernel choose a free port; getsockname below reads back which one it took.
  listener_ = listen_tcp("127.0.0.1", 0);
  if (listener_ < 0) throw std::runtime_error("cannot listen for imap4d");
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, because serve() reads program_, config_ and listener_ from the other thread.
  acceptor_ = std::thread([this] { serve(); });
}

Imap4d::~Imap4d() {
  // The shutdown makes the blocked accept4 fail, which ends serve(). The descriptor is closed only
  // after the join, so the thread can't call accept4 on a number already given to something else.
  shutdown(listener_, SHUT_RDWR);
  acceptor_.join();
  close(listener_);
  std::lock_guard lock(mutex_);
  // All are signalled before the first wait, so they end side by side.
  for (pid_t pid : children_) kill(pid, SIGTERM);
  for (pid_t pid : children_) waitpid(pid, nullptr, 0);
}

void Imap4d::unpack() {
  unpack_kept_package("mailutils-imap4d", dir_.path() / "pkg");
  program_ = dir_.path() / "pkg/usr/sbin/imap4d";
}

void Imap4d::write_config() {
  const fs::path& d = dir_.path();
  fs::create_directories(d / "passwd");
  std::map<std::string, std::string> by_domain;
  for (const auto& user : users_) {
    auto at = user.login.find('@');
    if (at == std::string::npos) throw std::runtime_error("an imap4d user needs a domain: " + user.login);
    std::string name = user.login.substr(0, at);
    fs::path home = d / "home" / name;
    fs::create_directories(home);
    if (storage_ == Imap4dStorage::Maildir)
      for (const char* sub : {"cur", "new", "tmp"}) fs::create_directories(home / "INBOX" / sub);
    else
      std::ofstream(home / "INBOX");  // the user's INBOX, empty
    auto hash = run_process({"openssl", "passwd", "-6", "-stdin"}, user.password + "\n");
    if (hash.exit_code != 0) throw std::runtime_error("openssl passwd failed: " + hash.err);
    while (!hash.out.empty() && hash.out.back() == '\n') hash.out.pop_back();
    // The domain picks the file and the name starts the line: "ann@localhost" adds
    // "ann:<hash>:<uid>:<gid>::<home>:/bin/sh" to passwd/localhost. The ids are those of the test
    // process, which also made the home folder.
    by_domain[user.login.substr(at + 1)] += name + ":" + hash.out + ":" + std::to_string(getuid()) + ":" +
                                            std::to_string(getgid()) + "::" + home.string() + ":/bin/sh\n";
  }
  for (const auto& [domain, lines] : by_domain) std::ofstream(d / "passwd" / domain) << lines;
  config_ = d / "imap4d.conf";
  std::ofstream(config_) << "auth { authentication generic; authorization virtdomain; };\n"
                         << "virtdomain { passwd-dir " << (d / "passwd").string() << "; };\n"
                         << "logging { syslog false; };\n"
                         << (storage_ == Imap4dStorage::Maildir ? "mailbox { mailbox-type maildir; };\n" : "");
}

void Imap4d::serve() {
  std::string log = (dir_.path() / "imap4d.log").string();
  std::string config = "--config-file=" + config_.string();
  std::vector<std::string> args = {program_.string(), config, "--inetd"};
  // These pointers lead into the strings of args, so args must stay unchanged while the loop runs.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  while (true) {
    // The close-on-exec flag keeps this descriptor out of the new program; the dup2 copies on 0
    // and 1 don't carry the flag and stay open there.
    int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, 0);
    posix_spawn_file_actions_adddup2(&actions, fd, 1);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies; if this one stayed open, the client would not see the
    // connection end when the child exits.
    close(fd);
    std::lock_guard lock(mutex_);
    // waitpid gives the pid for a child that has ended and 0 for one still running. Reaped pids
    // must leave the list, or the destructor could signal an unrelated process that got the same
    // number.
    std::erase_if(children_, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) == child; });
    if (rc == 0) children_.push_back(pid);
  }
}

std::string Imap4d::login(const std::string& user) const {
  return user.find('@') == std::string::npos ? user + "@localhost" : user;
}

std::string Imap4d::password(const std::string& user) const {
  for (const auto& u : users_)
    if (u.login == login(user)) return u.password;
  throw std::runtime_error("no imap4d user " + user);
}

}  // namespace korvanta::testkit
