#include "testkit/sleeping_child.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace korvanta::testkit {

SleepingChild::SleepingChild() {
  const char* argv[] = {"sleep", "30", nullptr};
  if (posix_spawnp(&pid_, "sleep", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
}

SleepingChild::~SleepingChild() {
  kill();
  collect();
}

void SleepingChild::kill() {
  if (!collected_ && pid_ > 0) ::kill(pid_, SIGKILL);
}

int SleepingChild::collect() {
  if (collected_ || pid_ <= 0) return signal_;
  int status = 0;
  waitpid(pid_, &status, 0);
  collected_ = true;
  return signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

bool SleepingChild::alive() const {
  siginfo_t info{};
  return waitid(P_PID, pid_, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

}  // namespace korvanta::testkit
