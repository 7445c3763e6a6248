#include "testkit/driver_session.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace korvanta::testkit {

DriverSession::DriverSession(const DriverHome& home) : DriverSession(home, {home.program().string()}, {}) {}

DriverSession::DriverSession(const DriverHome& home, const std::vector<std::string>& argv,
                             const std::map<std::string, std::optional<std::string>>& changes) {
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("driver session: pipe");
  auto vars = home.variables();
  for (const auto& [k, v] : changes) vars[k] = v;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string var = *e;
    if (!vars.contains(var.substr(0, var.find('=')))) env.push_back(var);
  }
  for (const auto& [k, v] : vars)
    if (v) env.push_back(k + "=" + *v);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = argv;
  std::vector<char*> argp;
  for (auto& a : args) argp.push_back(a.data());
  argp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);  // the driver's events
  int rc = posix_spawnp(&pid_, argp[0], &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  to_driver_ = in[1];
  from_driver_ = out[0];
  if (rc != 0) throw std::runtime_error("driver session: cannot start " + args[0]);
}

DriverSession::~DriverSession() {
  ::close(to_driver_);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  ::close(from_driver_);
}

Json DriverSession::call(const Json& line) {
  std::string text = line.dump() + "\n";
  for (std::string_view rest = text; !rest.empty();) {
    ssize_t n = ::write(to_driver_, rest.data(), rest.size());
    if (n <= 0) throw std::runtime_error("driver session: the driver has ended");
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  for (;;) {
    if (auto lf = pending_.find('\n'); lf != std::string::npos) {
      std::string answer = pending_.substr(0, lf);
      pending_.erase(0, lf + 1);
      return Json::parse(answer);
    }
    char buffer[65536];
    ssize_t n = ::read(from_driver_, buffer, sizeof buffer);
    if (n <= 0) throw std::runtime_error("driver session: the driver has ended");
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

std::uint64_t DriverSession::peak_bytes() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stoull(line.substr(6)) * 1024;
  throw std::runtime_error("driver session: no peak memory in /proc");
}

void DriverSession::reset_peak() const {
  std::ofstream clear("/proc/" + std::to_string(pid_) + "/clear_refs");
  if (!(clear << "5" << std::flush)) throw std::runtime_error("driver session: cannot reset the peak memory");
}

}  // namespace korvanta::testkit
