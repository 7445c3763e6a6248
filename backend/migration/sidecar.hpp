#pragma once
// imapsync as a child process: started with a cleaned environment and the password variables,
// its two outputs read by two reader threads into one bounded channel of lines.
#include <csignal>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/child_process.hpp"
#include "common/expected.hpp"
#include "migration/line_channel.hpp"
#include "migration/password_env.hpp"

namespace korvanta {

inline constexpr std::size_t kSidecarChannelCapacity = 1024;
// A line of the tool's output longer than this arrives in pieces of this length.
inline constexpr std::size_t kSidecarLineLimit = 1024 * 1024;

// The running imapsync. Destroying it while the process runs kills the process's group and
// collects it; the group also ends when the program ends, however it ends.
class SidecarChild {
 public:
  explicit SidecarChild(ChildProcess process) : process_(std::move(process)) {}

  bool exit_collected() const { return process_.collected(); }
  // Kills the process's group; a process that has already ended is no error.
  std::error_code kill() const { return process_.signal_group(SIGKILL); }
  // Waits for the process (at once when already collected): its exit status, or 128 + signal.
  int wait();
  // The signal that ended the collected process; none when it exited by itself.
  std::optional<int> end_signal() const { return process_.end_signal(); }
  pid_t pid() const { return process_.pid(); }
  pid_t process_group() const { return process_.process_group(); }

 private:
  ChildProcess process_;
  std::optional<int> exit_code_;
};

// The receiving end of the line channel. Once it is destroyed the readers drop lines and go on
// draining the pipes.
class SidecarLines {
 public:
  explicit SidecarLines(std::shared_ptr<LineChannel> channel) : channel_(std::move(channel)) {}
  SidecarLines(SidecarLines&&) noexcept = default;
  SidecarLines& operator=(SidecarLines&&) = delete;
  SidecarLines(const SidecarLines&) = delete;
  SidecarLines& operator=(const SidecarLines&) = delete;
  ~SidecarLines() {
    if (channel_) channel_->receiver_gone();
  }

  // How many lines wait (at most kSidecarChannelCapacity).
  std::size_t queued() const { return channel_->queued(); }

 private:
  friend std::optional<std::string> next_sidecar_line(SidecarLines& lines);
  std::shared_ptr<LineChannel> channel_;
};

struct SidecarProcess {
  SidecarChild child;
  SidecarLines lines;
};

// Checks `args` (check_source_safe_args, whose text it returns unchanged), then starts `program`
// with `args` in `working_dir`, in the environment of sidecar_environment with `env`, and two
// reader threads: standard output without a prefix, standard error with "[stderr] ". Fails with
// "Failed to start imapsync: {system error}" when the program cannot be started.
Expected<SidecarProcess> start_sidecar(const std::string& program, const std::vector<std::string>& args,
                                       const PasswordEnv& env, const std::optional<std::string>& working_dir);

// One reader: reads `fd` in 8 KiB pieces up to its end (or a read error), sends every line
// (prefix, then the bytes without their trailing CRs and LFs, invalid UTF-8 as U+FFFD; a last
// line without LF too), closes `fd` and reports itself done.
void forward_sidecar_output(OwnedFd fd, const std::string& prefix, LineChannel& channel);

// The next line, waiting while none is queued and a reader still runs; none at the end of both
// outputs, once every line is taken.
std::optional<std::string> next_sidecar_line(SidecarLines& lines);

}  // namespace korvanta
