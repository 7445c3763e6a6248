#include "testkit/imap4d.hpp"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <stdexcept>

#include "testkit/dovecot.hpp"
#include "testkit/run_process.hpp"
#include "testkit/tcp_listen.hpp"

extern char** environ;

namespace korvanta::testkit {

namespace fs = std::filesystem;

namespace {

const fs::path kDebCache = "/var/cache/korvanta";

fs::path cached_deb() {
  if (!fs::is_directory(kDebCache)) return {};
  for (const auto& entry : fs::directory_iterator(kDebCache))
    if (entry.path().filename().string().starts_with("mailutils-imap4d_")) return entry.path();
  return {};
}

// The package's .deb as tools/bootstrap.sh keeps it, fetched into that folder when missing.
fs::path imap4d_deb() {
  if (auto deb = cached_deb(); !deb.empty()) return deb;
  fs::create_directories(kDebCache);
  auto got = run_process({"sh", "-c", "cd " + kDebCache.string() + " && apt-get download -q mailutils-imap4d"});
  if (auto deb = cached_deb(); !deb.empty()) return deb;
  throw std::runtime_error("mailutils-imap4d cannot be fetched (run tools/bootstrap.sh): " + got.err);
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

constexpr std::size_t kNoLiteral = static_cast<std::size_t>(-1);

// The size of the literal a response line ends with ("{22}"), or kNoLiteral.
std::size_t literal_size(const std::string& line) {
  auto open = line.rfind('{');
  if (!line.ends_with('}') || open == std::string::npos || open + 2 >= line.size()) return kNoLiteral;
  std::string digits = line.substr(open + 1, line.size() - open - 2);
  if (digits.find_first_not_of("0123456789") != std::string::npos) return kNoLiteral;
  return std::stoul(digits);
}

// A blocking IMAP connection reading whole responses, literals inline.
class Connection {
 public:
  explicit Connection(std::uint16_t port) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr = ipv4_address("127.0.0.1", port);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("imap4d refused");
    line();
  }
  ~Connection() { close(fd_); }

  std::vector<std::string> command(const std::string& text) {
    std::string tag = "t" + std::to_string(++tag_);
    std::string bytes = tag + " " + text + "\r\n";
    if (write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      throw std::runtime_error("writing to imap4d failed");
    std::vector<std::string> responses;
    while (true) {
      std::string last = line(), response = last;
      for (std::size_t n; (n = literal_size(last)) != kNoLiteral;) {
        std::string bytes = take(n);
        last = line();
        response += "\r\n" + bytes + last;
      }
      responses.push_back(response);
      if (response.starts_with(tag + " ")) return responses;
    }
  }

 private:
  void fill() {
    char chunk[65536];
    ssize_t n = read(fd_, chunk, sizeof chunk);
    if (n <= 0) throw std::runtime_error("imap4d closed the connection");
    buffer_.append(chunk, n);
  }
  std::string line() {
    std::size_t at;
    while ((at = buffer_.find("\r\n")) == std::string::npos) fill();
    std::string out = buffer_.substr(0, at);
    buffer_.erase(0, at + 2);
    return out;
  }
  std::string take(std::size_t n) {
    while (buffer_.size() < n) fill();
    std::string out = buffer_.substr(0, n);
    buffer_.erase(0, n);
    return out;
  }

  int fd_ = -1;
  unsigned tag_ = 0;
  std::string buffer_;
};

}  // namespace

Imap4d::Imap4d(std::vector<Imap4dUser> users) : users_(std::move(users)) {
  unpack();
  write_config();
  listener_ = listen_tcp("127.0.0.1", 0);
  if (listener_ < 0) throw std::runtime_error("cannot listen for imap4d");
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread([this] { serve(); });
}

Imap4d::~Imap4d() {
  shutdown(listener_, SHUT_RDWR);
  acceptor_.join();
  close(listener_);
  std::lock_guard lock(mutex_);
  for (pid_t pid : children_) kill(pid, SIGTERM);
  for (pid_t pid : children_) waitpid(pid, nullptr, 0);
}

void Imap4d::unpack() {
  auto unpacked = run_process({"dpkg-deb", "-x", imap4d_deb().string(), (dir_.path() / "pkg").string()});
  if (unpacked.exit_code != 0) throw std::runtime_error("cannot unpack mailutils-imap4d: " + unpacked.err);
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
    std::ofstream(home / "INBOX");  // the user's INBOX, empty
    auto hash = run_process({"openssl", "passwd", "-6", "-stdin"}, user.password + "\n");
    if (hash.exit_code != 0) throw std::runtime_error("openssl passwd failed: " + hash.err);
    while (!hash.out.empty() && hash.out.back() == '\n') hash.out.pop_back();
    by_domain[user.login.substr(at + 1)] += name + ":" + hash.out + ":" + std::to_string(getuid()) + ":" +
                                            std::to_string(getgid()) + "::" + home.string() + ":/bin/sh\n";
  }
  for (const auto& [domain, lines] : by_domain) std::ofstream(d / "passwd" / domain) << lines;
  config_ = d / "imap4d.conf";
  std::ofstream(config_) << "auth { authentication generic; authorization virtdomain; };\n"
                         << "virtdomain { passwd-dir " << (d / "passwd").string() << "; };\n"
                         << "logging { syslog false; };\n";
}

void Imap4d::serve() {
  std::string log = (dir_.path() / "imap4d.log").string();
  std::string config = "--config-file=" + config_.string();
  std::vector<std::string> args = {program_.string(), config, "--inetd"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  while (true) {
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
    close(fd);
    std::lock_guard lock(mutex_);
    std::erase_if(children_, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) == child; });
    if (rc == 0) children_.push_back(pid);
  }
}

std::string Imap4d::password_of(const std::string& login) const {
  for (const auto& user : users_)
    if (user.login == login) return user.password;
  throw std::runtime_error("no imap4d user " + login);
}

std::vector<std::string> Imap4d::session(const std::string& login, const std::vector<std::string>& commands) const {
  Connection connection(port_);
  auto signed_in = connection.command("LOGIN " + quoted(login) + " " + quoted(password_of(login)));
  if (!signed_in.back().starts_with("t1 OK")) throw std::runtime_error("imap4d login failed: " + signed_in.back());
  std::vector<std::string> out;
  for (const auto& command : commands) {
    auto responses = connection.command(command);
    out.insert(out.end(), responses.begin(), responses.end());
  }
  connection.command("LOGOUT");
  return out;
}

void Imap4d::add_messages(const std::string& login, const std::string& folder, const std::vector<std::string>& raws) const {
  std::string name = quoted(encode_modified_utf7(folder));
  if (folder != "INBOX") session(login, {"CREATE " + name});
  std::vector<std::string> commands;
  for (const auto& raw : raws) commands.push_back("APPEND " + name + " {" + std::to_string(raw.size()) + "+}\r\n" + raw);
  for (const auto& answer : session(login, commands))
    if (answer.starts_with("t") && answer.find(" OK ") == std::string::npos)
      throw std::runtime_error("imap4d refused an APPEND: " + answer);
}

std::map<std::string, std::string> Imap4d::folders(const std::string& login) const {
  static const std::regex listed(R"re(^\* LIST \(([^)]*)\) (?:NIL|"[^"]*") "?(.*?)"?$)re");
  std::map<std::string, std::string> out;
  for (const auto& response : session(login, {"LIST \"\" \"*\""}))
    if (std::smatch m; std::regex_match(response, m, listed)) out[m[2]] = m[1];
  return out;
}

std::vector<std::string> Imap4d::message_ids(const std::string& login, const std::string& folder) const {
  auto responses = session(login, {"EXAMINE " + quoted(encode_modified_utf7(folder)),
                                   "UID FETCH 1:* (UID BODY.PEEK[HEADER.FIELDS (MESSAGE-ID)])"});
  static const std::regex id(R"(Message-ID:\s*(\S+))", std::regex::icase);
  std::vector<std::string> out;
  for (const auto& response : responses) {
    if (!response.starts_with("* ") || response.find(" FETCH (") == std::string::npos) continue;
    std::smatch m;
    out.push_back(std::regex_search(response, m, id) ? m[1].str() : "");
  }
  return out;
}

}  // namespace korvanta::testkit
