#include "testkit/other_process_lock.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace korvanta::testkit {

OtherProcessLock::OtherProcessLock(const std::filesystem::path& file, int operation) {
  int ready[2], go[2];
  EXPECT_EQ(::pipe2(ready, O_CLOEXEC), 0);
  EXPECT_EQ(::pipe2(go, O_CLOEXEC), 0);
  pid_ = ::fork();
  if (pid_ == 0) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    char mark = fd >= 0 && ::flock(fd, operation) == 0 ? 'L' : 'n';
    ::close(go[1]);
    if (::write(ready[1], &mark, 1) != 1 || ::read(go[0], &mark, 1) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(go[0]);
  go_ = go[1];
  char mark = 0;
  EXPECT_EQ(::read(ready[0], &mark, 1), 1);
  EXPECT_EQ(mark, 'L') << file;
  ::close(ready[0]);
}

OtherProcessLock::~OtherProcessLock() { let_go(); }

void OtherProcessLock::let_go() {
  if (pid_ <= 0) return;
  ::close(go_);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

bool lock_awaited(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return false;
  // "1: -> FLOCK  ADVISORY  WRITE 4242 fd:01:131 0 EOF": the device's numbers, then the inode.
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    if (line.find(" -> FLOCK ") == std::string::npos) continue;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      std::size_t last = word.rfind(':');
      if (last != std::string::npos && word.find(':') < last && word.substr(last + 1) == std::to_string(st.st_ino))
        return true;
    }
  }
  return false;
}

}  // namespace korvanta::testkit
