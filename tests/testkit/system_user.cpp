#include "testkit/system_user.hpp"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "testkit/run_process.hpp"

namespace korvanta::testkit {

SystemUser::SystemUser(const std::string& prefix) : name_(prefix + std::to_string(::getpid())) {
  ProcessResult made = run_process({"useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin", name_});
  if (made.exit_code != 0) {
    why_not_ = "useradd " + name_ + ": " + made.err;
    return;
  }
  struct passwd entry {}, *found = nullptr;
  std::vector<char> buffer(16384);
  made_ = true;
  if (::getpwnam_r(name_.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
    why_not_ = name_ + " was made but is not found";
    return;
  }
  uid_ = found->pw_uid;
  gid_ = found->pw_gid;
}

SystemUser::~SystemUser() {
  if (made_) run_process({"userdel", name_});
}

void SystemUser::give(const std::filesystem::path& path) const {
  EXPECT_EQ(::lchown(path.c_str(), uid_, gid_), 0) << path;
}

}  // namespace korvanta::testkit
