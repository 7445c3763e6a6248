#include "testkit/dovecot.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "common/file_io.hpp"
#include "common/modified_utf7.hpp"
#include "testkit/run_process.hpp"
#include "testkit/server_process.hpp"
#include "testkit/tcp_listen.hpp"

extern char** environ;

namespace korvanta::testkit {

namespace fs = std::filesystem;

namespace {

constexpr int kMailUid = 65534;  // mail users cannot be root

void write_text(const fs::path& path, const std::string& text, mode_t mode = 0644) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
  chmod(path.c_str(), mode);
}

void chown_one(const fs::path& path) {
  if (lchown(path.c_str(), kMailUid, kMailUid) != 0) throw std::runtime_error("chown failed: " + path.string());
}

void chown_tree(const fs::path& root) {
  chown_one(root);
  if (!fs::is_directory(root)) return;
  for (const auto& entry : fs::recursive_directory_iterator(root)) chown_one(entry.path());
}

// A seeded message is written as the mail user's own, with its mtime as the internal date.
void write_mail_file(const fs::path& path, const std::string& raw, std::time_t internal_date) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + path.string());
  bool ok = fchown(fd, kMailUid, kMailUid) == 0 && !write_all(fd, raw);
  timespec times[2] = {{internal_date, 0}, {internal_date, 0}};
  ok = ok && futimens(fd, times) == 0;
  if (close(fd) != 0 || !ok) throw std::runtime_error("cannot write " + path.string());
}

// The folders from the home down to a box, and the box's own, belong to the mail user.
void chown_box(const fs::path& home, const fs::path& box) {
  for (const char* sub : {"cur", "new", "tmp"}) chown_one(box / sub);
  for (fs::path dir = box; dir != home && dir.has_relative_path(); dir = dir.parent_path()) chown_one(dir);
}

std::atomic<unsigned> instance_counter{0};

}  // namespace

std::uint16_t free_port() {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("bind failed");
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

std::vector<std::string> mailbox_changing_commands(const std::vector<std::string>& commands) {
  static const std::set<std::string> read_only = {"CAPABILITY", "NOOP",      "ID",     "LOGIN",   "AUTHENTICATE",
                                                  "STARTTLS",   "LOGOUT",    "LIST",   "LSUB",    "NAMESPACE",
                                                  "STATUS",     "EXAMINE",   "SEARCH", "FETCH"};
  std::vector<std::string> out;
  for (const auto& command : commands) {
    std::istringstream words(command);
    std::string verb;
    words >> verb;
    std::transform(verb.begin(), verb.end(), verb.begin(), ::toupper);
    if (verb == "UID") {
      words >> verb;
      std::transform(verb.begin(), verb.end(), verb.begin(), ::toupper);
      if (verb != "SEARCH" && verb != "FETCH") verb = "UID " + verb;
    }
    if (!read_only.count(verb)) out.push_back(command);
  }
  return out;
}

Dovecot::Dovecot(DovecotOptions options) : fs_layout_(options.fs_layout) {
  chmod(dir_.path().c_str(), 0755);
  for (const char* sub : {"run", "state", "home", "rawlog"}) fs::create_directories(dir_.path() / sub);
  make_certificates();
  for (int attempt = 0;; ++attempt) {
    plain_port_ = free_port();
    tls_port_ = free_port();
    if (plain_port_ == tls_port_) continue;
    write_config(options);
    try {
      start();
      return;
    } catch (const std::runtime_error&) {
      if (attempt == 2) throw;  // a port taken between the choice and the start: choose again
    }
  }
}

Dovecot::~Dovecot() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

namespace {

// The processes whose parent is `parent`, by /proc.
std::vector<pid_t> children_of(pid_t parent) {
  std::vector<pid_t> found;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    pid_t ppid = 0;
    if (rest >> state >> ppid && ppid == parent) found.push_back(static_cast<pid_t>(std::stoi(name)));
  }
  return found;
}

}  // namespace

void Dovecot::pause() {
  if (pid_ <= 0) return;
  // Every process at once, the sessions before the master, so that no session finishes what it
  // was sending: the clients meet connections that break in the middle.
  kill(pid_, SIGSTOP);
  for (pid_t child : children_of(pid_)) kill(child, SIGKILL);
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

void Dovecot::resume() {
  if (pid_ <= 0) start();
}

void Dovecot::make_certificates() {
  certificate_ = ca_.issue("DNS:localhost,IP:127.0.0.1");
  ca_file_ = ca_.ca_file();
}

void Dovecot::write_config(const DovecotOptions& options) {
  const fs::path d = dir_.path();
  std::string users, tokens;
  for (const auto& u : options.users) {
    fs::path home = d / "home" / u.name;
    fs::create_directories(home / "Maildir");
    std::string entry = ":" + std::to_string(kMailUid) + ":" + std::to_string(kMailUid) + "::" + home.string() + "::\n";
    users += u.name + ":{PLAIN}" + u.password + entry;
    if (!u.oauth_token.empty()) tokens += u.name + ":{PLAIN}" + u.oauth_token + entry;
    chown_tree(home);
  }
  chown_tree(d / "rawlog");
  write_text(d / "users", users);
  write_text(d / "tokens", tokens);
  std::ostringstream c;
  c << "instance_name = korvanta-test-" << getpid() << "-" << instance_counter++ << "\n"
    << "base_dir = " << (d / "run").string() << "\n"
    << "state_dir = " << (d / "state").string() << "\n"
    << "log_path = " << (d / "dovecot.log").string() << "\n"
    << "listen = 127.0.0.1\nprotocols = imap\n"
    << "ssl = yes\nssl_cert = <" << certificate_.cert_file.string() << "\nssl_key = <" << certificate_.key_file.string()
    << "\n"
    << "disable_plaintext_auth = no\nauth_mechanisms = plain login xoauth2 oauthbearer\n"
    << "mail_location = maildir:~/Maildir" << (options.fs_layout ? ":LAYOUT=fs" : "")
    << "\nmailbox_list_index = no\nmail_fsync = never\n"
    << "auth_failure_delay = 0\n" << (options.rawlog ? "rawlog_dir = " + (d / "rawlog").string() + "\n" : "")
    << (options.imap_capability ? "imap_capability = " + *options.imap_capability + "\n" : "")
    << (options.connections_per_user
            ? "protocol imap {\n  mail_max_userip_connections = " + std::to_string(*options.connections_per_user) + "\n}\n"
            : "")
    << (options.max_mail_size ? "mail_plugins = $mail_plugins quota\nplugin {\n  quota = maildir:User quota\n"
                                "  quota_max_mail_size = " + *options.max_mail_size + "\n}\n"
                              : "")
    << "namespace inbox {\n  inbox = yes\n  separator = " << options.separator << "\n"
    << (options.namespace_prefix.empty() ? "" : "  prefix = " + options.namespace_prefix + "\n");
  for (const auto& f : options.special_folders)
    c << "  mailbox \"" << f.name << "\" {\n    special_use = " << f.attribute << "\n    auto = create\n  }\n";
  c << "}\n"
    << "passdb {\n  driver = passwd-file\n  mechanisms = plain login\n  args = scheme=PLAIN " << (d / "users").string()
    << "\n}\n"
    << "passdb {\n  driver = passwd-file\n  mechanisms = xoauth2 oauthbearer\n  args = scheme=PLAIN "
    << (d / "tokens").string() << "\n}\n"
    << "userdb {\n  driver = passwd-file\n  args = " << (d / "users").string() << "\n}\n"
    << "service imap-login {\n  inet_listener imap {\n    port = " << plain_port_ << "\n  }\n"
    << "  inet_listener imaps {\n    port = " << tls_port_ << "\n    ssl = yes\n  }\n}\n"
    << (options.imap_memory_limit ? "service imap {\n  vsz_limit = " + *options.imap_memory_limit + "\n}\n" : "")
    << "service anvil {\n  unix_listener anvil-auth-penalty {\n    mode = 0\n  }\n}\n";
  config_ = d / "dovecot.conf";
  write_text(config_, c.str());
}

void Dovecot::start() {
  std::string config = config_.string();
  std::vector<std::string> args = {"/usr/sbin/dovecot", "-F", "-c", config};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::string log = (dir_.path() / "master.out").string();
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start dovecot");
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      std::ifstream in(log);
      throw std::runtime_error("dovecot ended at start: " + std::string(std::istreambuf_iterator<char>(in), {}));
    }
    if (port_accepts(plain_port_) && port_accepts(tls_port_)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  throw std::runtime_error("dovecot did not start listening");
}

std::string Dovecot::doveadm(const std::vector<std::string>& args) const {
  std::vector<std::string> argv = {"doveadm", "-c", config_.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  auto r = run_process(argv);
  if (r.exit_code != 0) throw std::runtime_error("doveadm failed: " + r.err + r.out);
  return r.out;
}

void Dovecot::create_folder(const std::string& user, const std::string& folder) const {
  doveadm({"mailbox", "create", "-u", user, folder});
}

fs::path Dovecot::folder_path(const std::string& user, const std::string& folder) const {
  fs::path maildir = dir_.path() / "home" / user / "Maildir";
  if (folder == "INBOX") return maildir;
  std::string name = encode_modified_utf7(folder);
  if (fs_layout_) return maildir / name;
  std::replace(name.begin(), name.end(), '/', '.');
  return maildir / ("." + name);
}

void Dovecot::add_messages(const std::string& user, const std::string& folder,
                           const std::vector<SeedMessage>& messages) {
  fs::path box = folder_path(user, folder);
  for (const char* sub : {"cur", "new", "tmp"}) fs::create_directories(box / sub);
  std::time_t now = std::time(nullptr);
  for (const auto& m : messages) {
    // Dovecot numbers new files in the order of their names: the counter keeps them in order.
    unsigned n = ++file_counter_;
    std::string name = std::to_string(1600000000 + n) + ".M" + std::to_string(n) + "P" + std::to_string(getpid()) +
                       ".korvanta,S=" + std::to_string(m.raw.size()) + ":2," + m.flags;
    write_mail_file(box / "cur" / name, m.raw, m.internal_date.value_or(now));
  }
  chown_box(dir_.path() / "home" / user, box);
}

void Dovecot::add_messages(const std::string& user, const std::string& folder, const std::vector<std::string>& raws) {
  std::vector<SeedMessage> messages;
  for (const auto& raw : raws) messages.push_back(SeedMessage{raw, "S", {}});
  add_messages(user, folder, messages);
}

std::vector<std::uint32_t> Dovecot::uids(const std::string& user, const std::string& folder) const {
  std::istringstream out(doveadm({"-f", "tab", "fetch", "-u", user, "uid", "mailbox", folder, "all"}));
  std::vector<std::uint32_t> result;
  std::string line;
  std::getline(out, line);  // the header
  while (std::getline(out, line))
    if (!line.empty()) result.push_back(static_cast<std::uint32_t>(std::stoul(line)));
  std::sort(result.begin(), result.end());
  return result;
}

std::map<std::string, std::uint32_t> Dovecot::uids_by_message_id(const std::string& user,
                                                                  const std::string& folder) const {
  std::istringstream out(doveadm({"-f", "tab", "fetch", "-u", user, "uid hdr.message-id", "mailbox", folder, "all"}));
  std::map<std::string, std::uint32_t> uids;
  std::string line;
  std::getline(out, line);  // the header
  while (std::getline(out, line)) {
    auto tab = line.find('\t');
    if (tab != std::string::npos) uids.emplace(line.substr(tab + 1), std::stoul(line.substr(0, tab)));
  }
  return uids;
}

std::uint32_t Dovecot::uid_of(const std::string& user, const std::string& folder, const std::string& message_id) const {
  auto uids = uids_by_message_id(user, folder);
  auto it = uids.find(message_id);
  return it == uids.end() ? 0 : it->second;
}

namespace {

constexpr auto kKickTimeout = std::chrono::seconds(20);

// Whether the process has ended: gone, or a zombie whose files (its connection) are closed.
bool process_ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  std::size_t close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size()) return true;
  char state = line[close + 2];
  return state == 'Z' || state == 'X';
}

}  // namespace

std::vector<pid_t> Dovecot::session_pids(const std::string& user) const {
  std::istringstream out(doveadm({"-f", "tab", "who", "-1", user}));
  std::vector<pid_t> pids;
  std::string line;
  std::getline(out, line);  // the header: username, proto, pid, ip
  while (std::getline(out, line)) {
    std::istringstream fields(line);
    std::string name, proto, pid;
    if (std::getline(fields, name, '\t') && std::getline(fields, proto, '\t') && std::getline(fields, pid, '\t'))
      pids.push_back(static_cast<pid_t>(std::stol(pid)));
  }
  return pids;
}

// doveadm only signals the sessions' processes; they end a moment later. Waiting for that keeps
// a test's next request from still being served by a kicked session, and waiting for a session to
// be listed covers one that has only just signed in.
void Dovecot::kick(const std::string& user) const {
  auto deadline = std::chrono::steady_clock::now() + kKickTimeout;
  std::vector<pid_t> pids = session_pids(user);
  for (; pids.empty(); pids = session_pids(user)) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("no session of " + user + " to kick");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  doveadm({"kick", user});
  for (pid_t pid : pids)
    while (!process_ended(pid)) {
      if (std::chrono::steady_clock::now() > deadline)
        throw std::runtime_error("a kicked session of " + user + " did not end");
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void Dovecot::set_uid_validity(const std::string& user, const std::string& folder, std::uint32_t value) const {
  doveadm({"mailbox", "update", "-u", user, "--uid-validity", std::to_string(value), folder});
}

namespace {

// The commands of one connection's raw log, without time stamps and tags.
std::vector<std::string> logged_commands(const fs::path& log) {
  std::vector<std::string> commands;
  std::ifstream in(log, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto first = line.find(' ');   // after the time stamp
    auto second = first == std::string::npos ? first : line.find(' ', first + 1);  // after the tag
    if (second != std::string::npos) commands.push_back(line.substr(second + 1));
  }
  return commands;
}

}  // namespace

std::vector<std::pair<std::string, std::vector<std::string>>> Dovecot::logged_connections() const {
  std::vector<fs::path> logs;
  for (const auto& entry : fs::directory_iterator(dir_.path() / "rawlog"))
    if (entry.path().extension() == ".in") logs.push_back(entry.path());
  std::sort(logs.begin(), logs.end());
  std::vector<std::pair<std::string, std::vector<std::string>>> connections;
  for (const auto& log : logs) connections.emplace_back(log.filename().string(), logged_commands(log));
  return connections;
}

std::vector<std::vector<std::string>> Dovecot::commands_by_connection() const {
  std::vector<std::vector<std::string>> connections;
  for (auto& logged : logged_connections()) connections.push_back(std::move(logged.second));
  return connections;
}

Dovecot::CommandMark Dovecot::mark_commands() const {
  CommandMark mark;
  for (auto& [name, commands] : logged_connections()) mark[name] = commands.size();
  return mark;
}

std::vector<std::vector<std::string>> Dovecot::connections_since(const CommandMark& mark) const {
  std::vector<std::vector<std::string>> since;
  for (auto& [name, commands] : logged_connections()) {
    auto seen = mark.find(name);
    std::size_t from = seen == mark.end() ? 0 : std::min(seen->second, commands.size());
    if (from < commands.size())
      since.emplace_back(commands.begin() + static_cast<std::ptrdiff_t>(from), commands.end());
  }
  return since;
}

std::vector<std::string> Dovecot::commands_since(const CommandMark& mark) const {
  std::vector<std::string> commands;
  for (auto& connection : connections_since(mark)) commands.insert(commands.end(), connection.begin(), connection.end());
  return commands;
}

namespace {

// A rawlog line: its time stamp (seconds and microseconds as one number), tag and the rest.
struct LoggedLine {
  std::uint64_t micros = 0;
  std::string tag;
  std::string rest;
};

std::vector<LoggedLine> logged_lines(const fs::path& log) {
  std::vector<LoggedLine> lines;
  std::ifstream in(log, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    unsigned long long seconds = 0, micros = 0;
    int used = 0;
    if (std::sscanf(line.c_str(), "%llu.%6llu %n", &seconds, &micros, &used) != 2 || used == 0) continue;
    std::string text = line.substr(static_cast<std::size_t>(used));
    auto space = text.find(' ');
    if (space == std::string::npos) continue;
    lines.push_back({seconds * 1'000'000 + micros, text.substr(0, space), text.substr(space + 1)});
  }
  return lines;
}

}  // namespace

std::size_t Dovecot::most_in_flight(const std::string& verb) const {
  std::size_t most = 0;
  for (const auto& entry : fs::directory_iterator(dir_.path() / "rawlog")) {
    if (entry.path().extension() != ".in") continue;
    std::map<std::string, std::uint64_t> answered;
    for (const LoggedLine& l : logged_lines(fs::path(entry.path()).replace_extension(".out")))
      if (l.rest.starts_with("OK") || l.rest.starts_with("NO") || l.rest.starts_with("BAD")) answered.emplace(l.tag, l.micros);
    std::vector<LoggedLine> sent;
    for (LoggedLine& l : logged_lines(entry.path()))
      if (l.rest.starts_with(verb + " ")) sent.push_back(std::move(l));
    for (const LoggedLine& now : sent) {
      std::size_t open = 0;
      for (const LoggedLine& l : sent) {
        auto answer = answered.find(l.tag);
        open += l.micros <= now.micros && (answer == answered.end() || answer->second > now.micros);
      }
      most = std::max(most, open);
    }
  }
  return most;
}

std::vector<std::string> Dovecot::commands_received() const { return commands_since({}); }

}  // namespace korvanta::testkit
