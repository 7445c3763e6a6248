#pragma once
// A user or a group of the system made for a test (useradd, no home, no shell; groupadd), so that a
// suite can hand files and folders to someone else than the user it runs as, or run as that user.
// Needs root; removed when the object dies, and one a killed test left behind (its name ends in the
// process id of a test no longer running) is removed when the next of the same prefix is made.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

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
  // Gives the entry and, for a folder, everything in it to this user.
  void give_all(const std::filesystem::path& path) const;

 private:
  std::string name_, why_not_;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  bool made_ = false;
};

class SystemGroup {
 public:
  // A group named "{prefix}{process id}" that lists `members` (user names) as its members.
  SystemGroup(const std::string& prefix, const std::vector<std::string>& members);
  ~SystemGroup();
  SystemGroup(const SystemGroup&) = delete;
  SystemGroup& operator=(const SystemGroup&) = delete;

  bool available() const { return made_; }
  const std::string& why_not() const { return why_not_; }
  gid_t gid() const { return gid_; }

 private:
  std::string name_, why_not_;
  gid_t gid_ = 0;
  bool made_ = false;
};

}  // namespace korvanta::testkit
