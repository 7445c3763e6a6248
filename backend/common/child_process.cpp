#include "common/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

extern char** environ;

namespace korvanta {
namespace {

struct Pipe {
  OwnedFd read_end;
  OwnedFd write_end;
  bool open() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    read_end = OwnedFd(fds[0]);
    write_end = OwnedFd(fds[1]);
    return true;
  }
};

// Spawn settings: the process group (0: a new one led by the child), default signal handling and
// an empty signal mask, so the child starts as if from a fresh shell whatever the program has
// blocked or ignored.
class SpawnAttributes {
 public:
  explicit SpawnAttributes(pid_t group) {
    posix_spawnattr_init(&attr_);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr_, &none);
    posix_spawnattr_setsigdefault(&attr_, &all);
    posix_spawnattr_setpgroup(&attr_, group);
    posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attr_); }
  const posix_spawnattr_t* get() const { return &attr_; }

 private:
  posix_spawnattr_t attr_;
};

// Standard input from `in_fd` (-1: the null device), both outputs to `out_fd` and `err_fd` (-1:
// the null device), then the working folder.
class FileActions {
 public:
  FileActions(int in_fd, int out_fd, int err_fd, const std::optional<std::filesystem::path>& working_dir) {
    posix_spawn_file_actions_init(&actions_);
    redirect(in_fd, 0, O_RDONLY);
    redirect(out_fd, 1, O_WRONLY);
    redirect(err_fd, 2, O_WRONLY);
    if (working_dir) posix_spawn_file_actions_addchdir_np(&actions_, working_dir->c_str());
  }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  void redirect(int from, int to, int null_mode) {
    if (from < 0)
      posix_spawn_file_actions_addopen(&actions_, to, "/dev/null", null_mode, 0);
    else
      posix_spawn_file_actions_adddup2(&actions_, from, to);
  }
  posix_spawn_file_actions_t actions_;
};

// A null-terminated array of pointers into the texts, as exec takes it.
std::vector<char*> c_strings(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const auto& t : texts) pointers.push_back(const_cast<char*>(t.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

int exit_code_of(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// Waits for the process; its raw status, or none when it cannot be waited for.
std::optional<int> wait_status(pid_t pid) {
  int status = 0;
  pid_t r;
  do {
    r = ::waitpid(pid, &status, 0);
  } while (r < 0 && errno == EINTR);
  return r == pid ? std::optional<int>(status) : std::nullopt;
}

// The watchdog of a child that ends with the program: a shell that waits for the end of its
// standard input, then kills its own process group.
constexpr const char* kWatchdogScript = "read -r line; kill -KILL 0";

struct Watchdog {
  pid_t pid = -1;
  OwnedFd write_fd;
};

// Starts the watchdog as the leader of a new group; the errno value when it cannot start.
int start_watchdog(Watchdog& watchdog) {
  Pipe pipe;
  if (!pipe.open()) return errno;
  std::vector<std::string> argv = {"/bin/sh", "-c", kWatchdogScript};
  auto args = c_strings(argv);
  int rc;
  {
    FileActions actions(pipe.read_end.get(), -1, -1, std::nullopt);
    SpawnAttributes attributes(0);
    rc = posix_spawn(&watchdog.pid, args[0], actions.get(), attributes.get(), args.data(), environ);
  }
  if (rc != 0) return rc;
  watchdog.write_fd = std::move(pipe.write_end);
  return 0;
}

// Closes the watchdog's pipe, so that it ends the group, and collects it.
void release_watchdog(Watchdog& watchdog) {
  watchdog.write_fd.close();
  if (watchdog.pid > 0) wait_status(watchdog.pid);
  watchdog = Watchdog{};
}

}  // namespace

Expected<ChildProcess> ChildProcess::start(const ChildSpec& spec) {
  if (spec.argv.empty()) return Failure(FailureKind::Other, std::generic_category().message(EINVAL));
  Watchdog watchdog;
  if (spec.ends_with_program) {
    if (int rc = start_watchdog(watchdog)) return Failure(FailureKind::Other, std::generic_category().message(rc));
  }
  Pipe out, err;
  if (!out.open() || !err.open()) {
    int rc = errno;
    release_watchdog(watchdog);
    return Failure(FailureKind::Other, std::generic_category().message(rc));
  }
  auto args = c_strings(spec.argv);
  auto env = spec.environment ? c_strings(*spec.environment) : std::vector<char*>{};
  pid_t pid = -1;
  int rc;
  {
    FileActions actions(-1, out.write_end.get(), err.write_end.get(), spec.working_dir);
    SpawnAttributes attributes(spec.ends_with_program ? watchdog.pid : 0);
    rc = posix_spawnp(&pid, args[0], actions.get(), attributes.get(), args.data(),
                      spec.environment ? env.data() : environ);
  }
  out.write_end.close();
  err.write_end.close();
  if (rc != 0) {
    release_watchdog(watchdog);
    return Failure(FailureKind::Other, std::generic_category().message(rc));
  }
  ChildProcess child(pid, spec.ends_with_program ? watchdog.pid : pid, std::move(out.read_end),
                     std::move(err.read_end));
  child.watchdog_pid_ = watchdog.pid;
  child.watchdog_fd_ = std::move(watchdog.write_fd);
  return Expected<ChildProcess>(std::move(child));
}

std::optional<ChildProcess> ChildProcess::start(const std::vector<std::string>& argv) {
  auto child = start(ChildSpec{.argv = argv, .environment = std::nullopt, .working_dir = std::nullopt, .ends_with_program = false});
  if (!child) return std::nullopt;
  return std::move(*child);
}

// The descriptors move with their owners; the moved-from object ends nothing.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      group_(std::exchange(other.group_, -1)),
      out_fd_(std::move(other.out_fd_)),
      err_fd_(std::move(other.err_fd_)),
      collected_(std::exchange(other.collected_, true)),
      end_signal_(other.end_signal_),
      watchdog_pid_(std::exchange(other.watchdog_pid_, -1)),
      watchdog_fd_(std::move(other.watchdog_fd_)) {}

ChildProcess::~ChildProcess() {
  out_fd_.close();
  err_fd_.close();
  if (pid_ > 0 && !collected_) {
    signal_group(SIGKILL);
    wait();
  }
  end_watchdog();
}

void ChildProcess::end_watchdog() {
  Watchdog watchdog{std::exchange(watchdog_pid_, -1), std::move(watchdog_fd_)};
  release_watchdog(watchdog);
}

std::error_code ChildProcess::signal_group(int signal) const {
  if (group_ <= 0 || collected_) return {};
  if (::kill(-group_, signal) == 0 || errno == ESRCH) return {};
  return std::error_code(errno, std::generic_category());
}

int ChildProcess::wait() {
  auto status = wait_status(pid_);
  collected_ = true;
  if (status && WIFSIGNALED(*status)) end_signal_ = WTERMSIG(*status);
  end_watchdog();  // the group may still hold the child's own children; the watchdog ends them
  return status ? exit_code_of(*status) : -1;
}

std::optional<ChildOutput> run_child_to_end(const std::vector<std::string>& argv) {
  auto child = ChildProcess::start(argv);
  if (!child) return std::nullopt;
  ChildOutput output;
  pollfd fds[2] = {{child->stdout_fd(), POLLIN, 0}, {child->stderr_fd(), POLLIN, 0}};
  std::string* sinks[2] = {&output.out, &output.err};
  int open_count = 2;
  char buffer[8192];
  while (open_count > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      child->signal_group(SIGKILL);  // the outputs can no longer be read: do not wait on a blocked writer
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        fds[i].fd = -1;  // poll skips negative descriptors; the object closes them
        --open_count;
      }
    }
  }
  output.exit_code = child->wait();
  return output;
}

}  // namespace korvanta
