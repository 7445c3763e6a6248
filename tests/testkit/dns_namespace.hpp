#pragma once
// A network namespace of its own for tests that need name resolution: only a loopback interface,
// a dnsmasq on 127.0.0.1:53 serving the given MX records, and an /etc/hosts and /etc/resolv.conf
// that `ip netns exec` lays over the real ones for programs run inside. Needs root; nothing
// leaves the namespace. Everything is removed when the object dies.
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "testkit/temp_dir.hpp"

namespace korvanta::testkit {

struct MxRecord {
  std::string domain;
  std::string host;
  int preference = 10;
};

struct HostEntry {
  std::string address;  // e.g. "127.0.0.3"
  std::string name;
};

class DnsNamespace {
 public:
  // Why the namespace cannot be made here (not root, a tool missing, namespaces refused), or ""
  // when it can.
  static std::string unavailable_reason();

  DnsNamespace(const std::vector<MxRecord>& mx, const std::vector<HostEntry>& hosts);
  ~DnsNamespace();
  DnsNamespace(const DnsNamespace&) = delete;
  DnsNamespace& operator=(const DnsNamespace&) = delete;

  const std::string& name() const { return name_; }
  // The command line that runs `argv` inside the namespace.
  std::vector<std::string> inside(const std::vector<std::string>& argv) const;
  // Runs `make` on a thread that has entered the namespace: the sockets it opens belong there.
  void run_inside(const std::function<void()>& make) const;
  // Runs `work` on a thread that has entered the namespace and sees its hosts and resolv.conf
  // over the real ones (in a mount namespace of that thread, as `ip netns exec` does), so that
  // names resolve as inside; programs it starts run inside too.
  void run_with_names(const std::function<void()>& work) const;

  // A TCP listener inside the namespace that accepts and closes connections and counts them.
  class Listener {
   public:
    Listener(const DnsNamespace& ns, const std::string& address, std::uint16_t port);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    int accepted() const { return accepted_.load(); }

   private:
    int fd_ = -1;
    std::atomic<int> accepted_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
  };

 private:
  void tear_down();
  void start_dnsmasq(const std::vector<MxRecord>& mx);
  void wait_until_answering(const std::string& domain);

  std::string name_;
  std::string etc_dir_;
  TempDir dir_;
  pid_t dnsmasq_ = -1;
};

}  // namespace korvanta::testkit
