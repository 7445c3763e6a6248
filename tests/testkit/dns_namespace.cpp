#include "testkit/dns_namespace.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "testkit/run_process.hpp"
#include "testkit/tcp_listen.hpp"

extern char** environ;

namespace korvanta::testkit {
namespace {

namespace fs = std::filesystem;

void must(const std::vector<std::string>& argv) {
  auto r = run_process(argv);
  if (r.exit_code != 0) throw std::runtime_error(argv[0] + " " + argv[1] + " failed: " + r.err);
}

// The process id alone can come again after a run that was killed and left its namespace: a
// random part keeps names apart across runs.
std::string unique_name() {
  static const std::string run = [] {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", std::random_device{}());
    return std::string(part);
  }();
  static std::atomic<int> counter{0};
  return "kvdns" + std::to_string(getpid()) + run + "n" + std::to_string(counter++);
}

bool on_path(const std::string& program) {
  return run_process({"sh", "-c", "command -v " + program}).exit_code == 0;
}

// Runs `make` on a thread that has entered the namespace: what it creates belongs there. What
// it throws is thrown again here.
template <class F>
auto in_namespace(const std::string& name, F make) {
  decltype(make()) result{};
  std::exception_ptr failure;
  std::thread([&] {
    int ns = open(("/run/netns/" + name).c_str(), O_RDONLY | O_CLOEXEC);
    try {
      if (ns < 0 || setns(ns, CLONE_NEWNET) != 0) throw std::runtime_error("cannot enter the namespace");
      result = make();
    } catch (...) {
      failure = std::current_exception();
    }
    if (ns >= 0) close(ns);
  }).join();
  if (failure) std::rethrow_exception(failure);
  return result;
}

}  // namespace

std::string DnsNamespace::unavailable_reason() {
  if (geteuid() != 0) return "network namespaces need root";
  for (const char* tool : {"ip", "dnsmasq", "nslookup"})
    if (!on_path(tool)) return std::string(tool) + " is not installed";
  std::string probe = unique_name();
  auto made = run_process({"ip", "netns", "add", probe});
  if (made.exit_code != 0) return "network namespaces cannot be made here: " + made.err;
  run_process({"ip", "netns", "del", probe});
  return "";
}

DnsNamespace::DnsNamespace(const std::vector<MxRecord>& mx, const std::vector<HostEntry>& hosts)
    : name_(unique_name()), etc_dir_("/etc/netns/" + name_) {
  must({"ip", "netns", "add", name_});
  try {
    must({"ip", "netns", "exec", name_, "ip", "link", "set", "lo", "up"});
    fs::create_directories(etc_dir_);
    std::ofstream(etc_dir_ + "/resolv.conf") << "nameserver 127.0.0.1\noptions timeout:1 attempts:1\n";
    std::ofstream hosts_file(etc_dir_ + "/hosts");
    hosts_file << "127.0.0.1 localhost\n";
    for (const auto& h : hosts) hosts_file << h.address << " " << h.name << "\n";
    hosts_file.close();
    start_dnsmasq(mx);
    if (!mx.empty()) wait_until_answering(mx.front().domain);
  } catch (...) {
    tear_down();
    throw;
  }
}

DnsNamespace::~DnsNamespace() { tear_down(); }

void DnsNamespace::tear_down() {
  if (dnsmasq_ > 0) {
    kill(dnsmasq_, SIGTERM);
    waitpid(dnsmasq_, nullptr, 0);
    dnsmasq_ = -1;
  }
  if (!name_.empty()) run_process({"ip", "netns", "del", name_});
  std::error_code ec;
  fs::remove_all(etc_dir_, ec);
  name_.clear();
}

std::vector<std::string> DnsNamespace::inside(const std::vector<std::string>& argv) const {
  std::vector<std::string> out = {"ip", "netns", "exec", name_};
  out.insert(out.end(), argv.begin(), argv.end());
  return out;
}

void DnsNamespace::run_inside(const std::function<void()>& make) const {
  in_namespace(name_, [&] {
    make();
    return 0;
  });
}

void DnsNamespace::run_with_names(const std::function<void()>& work) const {
  in_namespace(name_, [&] {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_SLAVE, nullptr) != 0)
      throw std::runtime_error("cannot make a mount namespace");
    for (const char* file : {"hosts", "resolv.conf"})
      if (mount((etc_dir_ + "/" + file).c_str(), (std::string("/etc/") + file).c_str(), nullptr, MS_BIND, nullptr) != 0)
        throw std::runtime_error(std::string("cannot lay ") + file + " over /etc");
    work();
    return 0;
  });
}

void DnsNamespace::start_dnsmasq(const std::vector<MxRecord>& mx) {
  std::vector<std::string> args = inside({"dnsmasq", "--no-daemon", "--conf-file=/dev/null", "--no-resolv",
                                          "--no-hosts", "--listen-address=127.0.0.1", "--bind-interfaces",
                                          "--pid-file=", "--user=root"});
  for (const auto& r : mx) args.push_back("--mx-host=" + r.domain + "," + r.host + "," + std::to_string(r.preference));
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string log = (dir_.path() / "dnsmasq.log").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  int rc = posix_spawnp(&dnsmasq_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    dnsmasq_ = -1;
    throw std::runtime_error("cannot start dnsmasq");
  }
}

void DnsNamespace::wait_until_answering(const std::string& domain) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (run_process(inside({"nslookup", "-timeout=1", "-retry=0", "-type=mx", domain})).exit_code == 0) return;
    if (waitpid(dnsmasq_, nullptr, WNOHANG) == dnsmasq_) {
      dnsmasq_ = -1;
      std::ifstream in(dir_.path() / "dnsmasq.log");
      throw std::runtime_error("dnsmasq ended: " + std::string(std::istreambuf_iterator<char>(in), {}));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  throw std::runtime_error("dnsmasq does not answer");
}

DnsNamespace::Listener::Listener(const DnsNamespace& ns, const std::string& address, std::uint16_t port) {
  fd_ = in_namespace(ns.name(), [&] { return listen_tcp(address, port); });
  if (fd_ < 0) throw std::runtime_error("cannot listen on " + address);
  thread_ = std::thread([this] {
    while (!stopping_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      ++accepted_;
      close(client);
    }
  });
}

DnsNamespace::Listener::~Listener() {
  stopping_ = true;
  thread_.join();
  close(fd_);
}

}  // namespace korvanta::testkit
