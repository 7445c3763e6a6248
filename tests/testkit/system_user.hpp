#pragma once
// A user of the system made for a test (useradd, no home, no shell), so that a suite can hand
// files and folders to someone else than the user it runs as. Needs root; removed when the object
// dies.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace korvanta::testkit {

class SystemUser {
 public:
  // A user named "{prefix}{process id}"; `available()` says whether it could be made.
  explicit SystemUser(const std::string& prefix);
  ~SystemUser();
  SystemUser(const SystemUser&) = delete;
  SystemUser& operator=(const SystemUser&) = delete;

  bool available() const { return made_ && uid_ != 0; }
  const std::string& why_not() const { return why_not_; }
  const std::string& name() const { return name_; }
  uid_t uid() const { return uid_; }
  gid_t gid() const { return gid_; }
  // Gives the entry itself (a link is not followed) to this user.
  void give(const std::filesystem::path& path) const;

 private:
  std::string name_, why_not_;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  bool made_ = false;
};

}  // namespace korvanta::testkit
