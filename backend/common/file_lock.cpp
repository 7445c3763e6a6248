#include "common/file_lock.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>

#include "common/disk_space.hpp"
#include "common/regular_file.hpp"

namespace korvanta {
namespace {

using Clock = std::chrono::steady_clock;

// Times a lock file may be found replaced once locked before the take gives up.
constexpr int kLockTries = 8;
// The longest time between two looks at the deadline while a lock held by another is awaited.
constexpr std::chrono::milliseconds kLongestPause{50};

std::error_code last_error() { return {errno, std::generic_category()}; }
std::error_code held_error() { return std::make_error_code(std::errc::resource_unavailable_try_again); }

Failure lock_failure(const std::filesystem::path& file, const std::error_code& ec) {
  if (ec == held_error()) return Failure(FailureKind::Busy, path_text(file) + ": held by another process");
  if (is_disk_full(ec)) return disk_full_failure(file.parent_path());
  FailureKind kind = is_unexpected_file(ec) ? FailureKind::UnexpectedEntry : FailureKind::Other;
  return Failure(kind, path_text(file) + ": " + ec.message());
}

// The lock file opened for reading alone (enough for flock, and never a write), made when missing.
std::error_code open_lock_file(const FolderHandle& folder, const std::string& name, OwnedFd& out, struct stat& opened) {
  if (std::error_code ec = folder.open_file(name, O_RDONLY, IfMissing::Create, out, &opened)) return ec;
  if (auto why = other_owner_reason(opened)) return why->error();
  return {};
}

// The signal that cuts a blocked flock short: its handler does nothing and is installed once,
// without SA_RESTART, so that the flock returns EINTR and the wait can look at its deadline.
int wake_signal() {
  static const int number = [] {
    const int chosen = SIGRTMIN + 7;
    struct sigaction action {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    ::sigaction(chosen, &action, nullptr);
    return chosen;
  }();
  return number;
}

// Sends the wake signal to this thread every `period` while it lives, the signal unblocked
// meanwhile. A signal sent before the timer is deleted reaches the thread as the deletion returns.
class WakeTimer {
 public:
  explicit WakeTimer(std::chrono::milliseconds period) {
    sigset_t wake;
    sigemptyset(&wake);
    sigaddset(&wake, wake_signal());
    ::pthread_sigmask(SIG_UNBLOCK, &wake, &old_mask_);
    struct sigevent event {};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = wake_signal();
    event._sigev_un._tid = ::gettid();
    made_ = ::timer_create(CLOCK_MONOTONIC, &event, &timer_) == 0;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(period);
    struct itimerspec every {};
    every.it_value = {static_cast<time_t>(seconds.count()),
                      static_cast<long>(std::chrono::nanoseconds(period - seconds).count())};
    every.it_interval = every.it_value;
    if (made_) ::timer_settime(timer_, 0, &every, nullptr);
  }
  ~WakeTimer() {
    if (made_) ::timer_delete(timer_);
    ::pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
  }
  WakeTimer(const WakeTimer&) = delete;
  WakeTimer& operator=(const WakeTimer&) = delete;
  bool made() const { return made_; }

 private:
  sigset_t old_mask_;
  timer_t timer_{};
  bool made_ = false;
};

// Tries the lock again and again until it is had or `deadline` has passed, pausing a little longer
// each time: where no wake timer can be made.
std::error_code poll_lock_by(int fd, Clock::time_point deadline) {
  for (std::chrono::milliseconds pause{1};; pause = std::min(pause * 2, kLongestPause)) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return {};
    if (errno != EWOULDBLOCK && errno != EINTR) return last_error();
    Clock::time_point now = Clock::now();
    if (now >= deadline) return held_error();
    std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
  }
}

// Waits in the kernel's queue for the lock until it is had or `deadline` has passed: a waiter is
// woken when the holder lets go, before the holder can take it again, and the wake timer cuts the
// wait short to look at the deadline.
std::error_code lock_by(int fd, Clock::time_point deadline) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return {};
  if (errno != EWOULDBLOCK && errno != EINTR) return last_error();
  if (Clock::now() >= deadline) return held_error();
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  WakeTimer wake(std::clamp(left, std::chrono::milliseconds(1), kLongestPause));
  if (!wake.made()) return poll_lock_by(fd, deadline);
  for (;;) {
    if (::flock(fd, LOCK_EX) == 0) return {};
    if (errno != EINTR) return last_error();
    if (Clock::now() >= deadline) return held_error();
  }
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the name in the folder still names the file that was locked.
bool still_there(int folder_fd, const std::string& name, const struct stat& locked) {
  struct stat now {};
  return ::fstatat(folder_fd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && same_file(now, locked);
}

OwnedFd folder_copy(const FolderHandle& folder) { return OwnedFd(::fcntl(folder.fd(), F_DUPFD_CLOEXEC, 0)); }

}  // namespace

Expected<FileLock> FileLock::take(const FolderHandle& folder, const std::string& name, std::chrono::milliseconds wait,
                                  Afterwards afterwards) {
  const std::filesystem::path file = folder.path_of(name);
  const Clock::time_point deadline = Clock::now() + wait;
  for (int tries = 1;; ++tries) {
    OwnedFd fd;
    struct stat opened {};
    if (std::error_code ec = open_lock_file(folder, name, fd, opened)) return lock_failure(file, ec);
    if (std::error_code ec = lock_by(fd.get(), deadline)) return lock_failure(file, ec);
    if (still_there(folder.fd(), name, opened)) {
      OwnedFd from = afterwards == Afterwards::Goes ? folder_copy(folder) : OwnedFd();
      if (afterwards == Afterwards::Goes && from.get() < 0) return lock_failure(file, last_error());
      return FileLock(std::move(fd), std::move(from), name);
    }
    if (tries == kLockTries) return lock_failure(file, held_error());
  }
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this == &other) return *this;
  remove_lock_file();
  folder_ = std::move(other.folder_);
  name_ = std::move(other.name_);
  file_ = std::move(other.file_);
  return *this;
}

FileLock::~FileLock() { remove_lock_file(); }

// Removed only while it is still the file locked: a lock file that took its place is another's.
void FileLock::remove_lock_file() const {
  struct stat locked {};
  if (folder_.get() >= 0 && file_.get() >= 0 && ::fstat(file_.get(), &locked) == 0 &&
      still_there(folder_.get(), name_, locked))
    ::unlinkat(folder_.get(), name_.c_str(), 0);
}

}  // namespace korvanta
