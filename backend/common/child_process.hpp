#pragma once
// Child processes started from an argument vector (never through a shell), in a process group of
// their own, with standard input empty and both outputs piped back.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/expected.hpp"
#include "common/owned_fd.hpp"

namespace korvanta {

// How a child is started.
struct ChildSpec {
  // The program (searched on the program's own PATH when it holds no "/") and its arguments.
  std::vector<std::string> argv;
  // The child's whole environment as "NAME=value" texts; none: the program's own.
  std::optional<std::vector<std::string>> environment;
  // The folder the child starts in (a relative program path is read from there); none: the
  // program's own.
  std::optional<std::filesystem::path> working_dir;
  // Ends the child's whole group when the program ends, however it ends. A watchdog ("/bin/sh")
  // joins the group and waits for the end of a pipe whose only writer is this program; at its
  // end (the program is gone, or the child was collected) it kills the group, itself included.
  // Unlike a parent-death signal this ties the child to the process, not to the starting thread.
  bool ends_with_program = false;
};

class ChildProcess {
 public:
  // Starts the child; fails with the system's error text ("No such file or directory").
  static Expected<ChildProcess> start(const ChildSpec& spec);
  // Starts argv[0] with the arguments that follow and the program's environment. None when the
  // program cannot be started.
  static std::optional<ChildProcess> start(const std::vector<std::string>& argv);

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // A child that was not waited for is killed (its whole group) and collected.
  ~ChildProcess();

  pid_t pid() const { return pid_; }
  pid_t process_group() const { return group_; }
  int stdout_fd() const { return out_fd_.get(); }
  int stderr_fd() const { return err_fd_.get(); }
  // Hands a pipe's reading end to the caller; the object forgets it (-1 after).
  OwnedFd take_stdout_fd() { return std::move(out_fd_); }
  OwnedFd take_stderr_fd() { return std::move(err_fd_); }

  // Sends the signal to the child's process group. A group that is gone, or a child already
  // collected, is no error.
  std::error_code signal_group(int signal) const;
  // Waits for the child to end: its exit status, or 128 + the signal that ended it.
  int wait();
  bool collected() const { return collected_; }
  // The signal that ended the collected child; none when it exited by itself or is not collected.
  std::optional<int> end_signal() const { return end_signal_; }

 private:
  ChildProcess(pid_t pid, pid_t group, OwnedFd out_fd, OwnedFd err_fd)
      : pid_(pid), group_(group), out_fd_(std::move(out_fd)), err_fd_(std::move(err_fd)) {}
  void end_watchdog();

  pid_t pid_ = -1;
  pid_t group_ = -1;
  OwnedFd out_fd_;
  OwnedFd err_fd_;
  bool collected_ = false;
  std::optional<int> end_signal_;
  pid_t watchdog_pid_ = -1;
  OwnedFd watchdog_fd_;  // the writing end of the watchdog's pipe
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
