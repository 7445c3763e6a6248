#include "testkit/system_user.hpp"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "testkit/run_process.hpp"

namespace korvanta::testkit {
namespace {

// Removes with `remover` the names in the account file that a killed test left: the prefix and
// the id of a process no longer running.
void remove_leftovers(const char* account_file, const std::string& prefix, const char* remover) {
  std::ifstream listed(account_file);
  std::vector<std::string> left;
  for (std::string line; std::getline(listed, line);) {
    std::string name = line.substr(0, line.find(':'));
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::string id = name.substr(prefix.size());
    if (id.find_first_not_of("0123456789") != std::string::npos) continue;
    pid_t pid = static_cast<pid_t>(std::atol(id.c_str()));
    if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) left.push_back(name);
  }
  for (const std::string& name : left) run_process({remover, name});
}

}  // namespace

SystemUser::SystemUser(const std::string& prefix) : name_(prefix + std::to_string(::getpid())) {
  remove_leftovers("/etc/passwd", prefix, "userdel");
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

void SystemUser::give_all(const std::filesystem::path& path) const {
  give(path);
  if (std::filesystem::is_directory(std::filesystem::symlink_status(path)))
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) give(entry.path());
}

SystemGroup::SystemGroup(const std::string& prefix, const std::vector<std::string>& members)
    : name_(prefix + std::to_string(::getpid())) {
  remove_leftovers("/etc/group", prefix, "groupdel");
  ProcessResult made = run_process({"groupadd", "--system", name_});
  if (made.exit_code != 0) {
    why_not_ = "groupadd " + name_ + ": " + made.err;
    return;
  }
  made_ = true;
  std::string listed;
  for (const std::string& member : members) listed += (listed.empty() ? "" : ",") + member;
  if (ProcessResult set = run_process({"gpasswd", "-M", listed, name_}); set.exit_code != 0) {
    made_ = false;
    why_not_ = "gpasswd -M " + listed + " " + name_ + ": " + set.err;
    run_process({"groupdel", name_});
    return;
  }
  struct group entry {}, *found = nullptr;
  std::vector<char> buffer(65536);
  if (::getgrnam_r(name_.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
    why_not_ = name_ + " was made but is not found";
    made_ = false;
    run_process({"groupdel", name_});
    return;
  }
  gid_ = found->gr_gid;
}

SystemGroup::~SystemGroup() {
  if (made_) run_process({"groupdel", name_});
}

}  // namespace korvanta::testkit
