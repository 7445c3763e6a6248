/*
 * Forks a child that drops to the user's ids, runs the work and sends the resulting text back
 * through a pipe. The parent closes its own write end, reads to end of file and then reaps the
 * child.
 */
#include "testkit/user_process.hpp"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korvanta::testkit {
namespace {

void send_all(int fd, const std::string& text) {
  // A write may take only part of the text, so the loop goes on from what was sent.
  for (std::size_t sent = 0; sent < text.size();) {
    ssize_t n = ::write(fd, text.data() + sent, text.size() - sent);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace

std::string as_user(const SystemUser& user, const std::function<std::string()>& work) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return "child: no pipe";
  pid_t child = ::fork();
  if (child < 0) return "child: no fork";
  if (child == 0) {
    ::close(pipe_fds[0]);
    // The uid goes last: once root is given up, the groups and gid could no longer be changed.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(user.gid(), user.gid(), user.gid()) != 0 ||
        ::setresuid(user.uid(), user.uid(), user.uid()) != 0) {
      send_all(pipe_fds[1], "child: could not become " + user.name());
      ::_exit(1);
    }
    send_all(pipe_fds[1], work());
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  std::string said;
  char buffer[4096];
  // Reading comes before waitpid because a child with more text than the pipe holds would block,
  // and both would wait forever.
  for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "child: ended by signal " + std::to_string(WTERMSIG(status)) + " after: " + said;
  return said;
}

}  // namespace korvanta::testkit
