#pragma once
// Child processes started from an argument vector (never through a shell), in a process group of
// their own, with standard input empty and both outputs piped back.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace korvanta {

class ChildProcess {
 public:
  // Starts argv[0] (searched on PATH when it holds no "/") with the arguments that follow; the
  // child inherits the environment. None when the program cannot be started.
  static std::optional<ChildProcess> start(const std::vector<std::string>& argv);

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // A child that was not waited for is killed (its whole group) and collected.
  ~ChildProcess();

  pid_t pid() const { return pid_; }
  int stdout_fd() const { return out_fd_; }
  int stderr_fd() const { return err_fd_; }

  // Sends the signal to the child's process group.
  void signal_group(int signal) const;
  // Waits for the child to end: its exit status, or 128 + the signal that ended it.
  int wait();

 private:
  ChildProcess(pid_t pid, int out_fd, int err_fd) : pid_(pid), out_fd_(out_fd), err_fd_(err_fd) {}
  void close_pipes();

  pid_t pid_ = -1;
  int out_fd_ = -1;
  int err_fd_ = -1;
  bool collected_ = false;
};

struct ChildOutput {
  int exit_code = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

// Starts the program, reads both outputs to their end and waits for it. None when the program
// cannot be started.
std::optional<ChildOutput> run_child_to_end(const std::vector<std::string>& argv);

}  // namespace korvanta
