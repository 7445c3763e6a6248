#include "migration/sidecar.hpp"

#include <unistd.h>

#include <cerrno>

#include "common/tasks.hpp"
#include "common/utf8.hpp"
#include "migration/sidecar_environment.hpp"
#include "migration/source_safe.hpp"

namespace korvanta {
namespace {

void send_line(std::string_view bytes, const std::string& prefix, LineChannel& channel) {
  while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.remove_suffix(1);
  channel.send(prefix + utf8_lossy(bytes));
}

// Where the line that starts at `start` ends (after its line feed, or after kSidecarLineLimit
// bytes); npos while it is still open and within the limit.
std::size_t next_line_end(const std::string& pending, std::size_t start) {
  std::size_t end = pending.find('\n', start);
  if (end != std::string::npos && end - start <= kSidecarLineLimit) return end + 1;
  return pending.size() - start > kSidecarLineLimit ? start + kSidecarLineLimit : std::string::npos;
}

// Reads more bytes into `pending`: false at the end of the stream or on a read error.
bool read_more(int fd, std::string& pending) {
  char buffer[8192];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      pending.append(buffer, static_cast<std::size_t>(n));
      return true;
    }
    if (n == 0 || errno != EINTR) return false;
  }
}

// Starts a reader over the pipe end as a detached task: it owns the descriptor and its share of
// the channel, and ends by itself at the end of the pipe. Nobody joins it, since a process the
// tool left behind may hold the pipe open past the run; the reader then drains it unseen.
void start_reader(OwnedFd fd, std::string prefix, std::shared_ptr<LineChannel> channel) {
  auto held = std::make_shared<OwnedFd>(std::move(fd));  // a detached task's work is copyable
  start_detached([held, prefix = std::move(prefix), channel = std::move(channel)] {
    forward_sidecar_output(std::move(*held), prefix, *channel);
  });
}

}  // namespace

int SidecarChild::wait() {
  if (!exit_code_) exit_code_ = process_.wait();
  return *exit_code_;
}

void forward_sidecar_output(OwnedFd fd, const std::string& prefix, LineChannel& channel) {
  std::string pending;
  std::size_t line_start = 0;
  while (read_more(fd.get(), pending)) {
    for (std::size_t cut; (cut = next_line_end(pending, line_start)) != std::string::npos; line_start = cut)
      send_line(std::string_view(pending).substr(line_start, cut - line_start), prefix, channel);
    pending.erase(0, line_start);
    line_start = 0;
  }
  if (!pending.empty()) send_line(pending, prefix, channel);
  fd.close();
  channel.sender_done();
}

Expected<SidecarProcess> start_sidecar(const std::string& program, const std::vector<std::string>& args,
                                       const PasswordEnv& env, const std::optional<std::string>& working_dir) {
  if (auto safe = check_source_safe_args(args); !safe) return safe.failure();
  ChildSpec spec{.argv = {program}, .environment = sidecar_environment(own_environment(), program, env),
                 .working_dir = std::nullopt, .ends_with_program = true};
  spec.argv.insert(spec.argv.end(), args.begin(), args.end());
  if (working_dir) spec.working_dir = *working_dir;
  auto process = ChildProcess::start(spec);
  if (!process) return Failure(FailureKind::Other, "Failed to start imapsync: " + process.error());
  auto channel = std::make_shared<LineChannel>(kSidecarChannelCapacity, 2);
  start_reader(process->take_stdout_fd(), "", channel);
  start_reader(process->take_stderr_fd(), "[stderr] ", channel);
  return SidecarProcess{SidecarChild(std::move(*process)), SidecarLines(channel)};
}

std::optional<std::string> next_sidecar_line(SidecarLines& lines) { return lines.channel_->receive(); }

}  // namespace korvanta
