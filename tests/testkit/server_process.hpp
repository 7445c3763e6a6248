#pragma once
// A server program a test-kit server runs as a child: started with its output in a log file,
// waited for until it listens, and ended with the object, or with the thread that started it where
// the test dies first.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvanta::testkit {

class ServerProcess {
 public:
  ServerProcess() = default;
  // Starts argv (argv[0] a path) with standard input from /dev/null and its output in `log`, and
  // returns once it accepts connections on 127.0.0.1:port; throws std::runtime_error with the log
  // when it ends first or does not listen within 20 seconds.
  ServerProcess(const std::vector<std::string>& argv, const std::filesystem::path& log, std::uint16_t port);
  ~ServerProcess();  // SIGTERM, then waits for it
  ServerProcess(ServerProcess&& other) noexcept;
  ServerProcess& operator=(ServerProcess&& other) noexcept;

  pid_t pid() const { return pid_; }

 private:
  void stop();
  pid_t pid_ = -1;
};

// Whether something accepts connections on 127.0.0.1:port.
bool port_accepts(std::uint16_t port);

}  // namespace korvanta::testkit
