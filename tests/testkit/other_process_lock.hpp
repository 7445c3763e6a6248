#pragma once
// A lock file held by another process (a child that locks it with flock and waits), as another
// run of the program or any other program holds it.
#include <sys/types.h>

#include <filesystem>

namespace korvanta::testkit {

class OtherProcessLock {
 public:
  // Holds `file` (made with mode 0600 when missing) with flock `operation` (LOCK_EX or LOCK_SH)
  // from when this returns until let_go() or the end of the object.
  OtherProcessLock(const std::filesystem::path& file, int operation);
  ~OtherProcessLock();
  OtherProcessLock(const OtherProcessLock&) = delete;
  OtherProcessLock& operator=(const OtherProcessLock&) = delete;
  // Ends the other process, and with it its lock.
  void let_go();

 private:
  pid_t pid_ = -1;
  int go_ = -1;  // the child waits until this end is closed
};

// Whether a flock of `file` is being waited for (a blocked request in /proc/locks): a waiter that
// has opened the file and sleeps in the kernel's queue.
bool lock_awaited(const std::filesystem::path& file);

}  // namespace korvanta::testkit
