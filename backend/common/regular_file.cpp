#include "common/regular_file.hpp"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "common/mount_modes.hpp"

namespace korvanta {
namespace {

std::string system_text(int error_number) { return std::error_code(error_number, std::generic_category()).message(); }

constexpr int kTooLarge = 0x7fffffff;

// Errors whose value is the mode's file type (S_IFMT bits), or kTooLarge.
class UnexpectedFileCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "unexpected file"; }
  std::string message(int value) const override {
    if (value == kTooLarge) return "larger than expected";
    return "not a regular file (" + file_kind_text(static_cast<mode_t>(value)) + ")";
  }
};

const std::error_category& unexpected_file_category() {
  static const UnexpectedFileCategory category;
  return category;
}

// A user id with its name where the system knows one: "1001 (mallory)".
std::string user_text(uid_t uid) {
  std::string text = std::to_string(uid);
  struct passwd entry {}, *found = nullptr;
  std::vector<char> buffer(16384);
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
    text += std::string(" (") + found->pw_name + ")";
  return text;
}

// The findings given out as errors, each kept once for the process: an error's value is its place
// here plus one, never zero.
class NotOwnFindings {
 public:
  int value_of(const NotOwn& finding) {
    std::lock_guard lock(mutex_);
    auto at = std::find(kept_.begin(), kept_.end(), finding);
    if (at == kept_.end()) at = kept_.insert(kept_.end(), finding);
    return static_cast<int>(at - kept_.begin()) + 1;
  }
  std::optional<NotOwn> at(int value) {
    std::lock_guard lock(mutex_);
    if (value < 1 || static_cast<std::size_t>(value) > kept_.size()) return std::nullopt;
    return kept_[static_cast<std::size_t>(value) - 1];
  }

 private:
  std::mutex mutex_;
  std::deque<NotOwn> kept_;
};

NotOwnFindings& findings() {
  static NotOwnFindings kept;
  return kept;
}

// The three reasons, each a category of its own.
class NotOwnCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "not the user's own"; }
  std::string message(int value) const override {
    std::optional<NotOwn> finding = findings().at(value);
    return finding ? finding->text() : "not the user's own";
  }
};

const NotOwnCategory& not_own_category(NotOwn::Reason reason) {
  static const NotOwnCategory owner, mode, links;
  switch (reason) {
    case NotOwn::Reason::Owner: return owner;
    case NotOwn::Reason::Mode: return mode;
    case NotOwn::Reason::Links: break;
  }
  return links;
}

// Whether the name is that of a user other than the effective one.
bool names_another_user(const char* name) {
  struct passwd entry {}, *found = nullptr;
  std::vector<char> buffer(16384);
  if (::getpwnam_r(name, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return true;
  return found->pw_uid != ::geteuid();
}

// Whether another user than the effective one has the group as their own (its primary group).
// The users are listed under a lock: the system's listing keeps one place for the whole process.
bool another_user_has_primary(gid_t gid) {
  static std::mutex listing;
  std::lock_guard lock(listing);
  struct passwd entry {}, *found = nullptr;
  std::vector<char> buffer(16384);
  bool another = false;
  ::setpwent();
  while (!another && ::getpwent_r(&entry, buffer.data(), buffer.size(), &found) == 0 && found)
    another = found->pw_gid == gid && found->pw_uid != ::geteuid();
  ::endpwent();
  return another;
}

// Whether the group has no member but the effective user (a user private group): none is listed
// in it and no other user has it as their primary group. A group the system does not know has
// no member to write through it.
bool looked_up_users_alone(gid_t gid) {
  struct group entry {}, *found = nullptr;
  std::vector<char> buffer(65536);
  if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) != 0) return false;
  if (found)
    for (char** member = found->gr_mem; *member; ++member)
      if (names_another_user(*member)) return false;
  return !another_user_has_primary(gid);
}

// The system's lists of users and groups as they stand: a change to either is seen at once.
struct AccountFiles {
  struct timespec users {}, groups {};
  bool operator==(const AccountFiles& o) const {
    auto same = [](const struct timespec& a, const struct timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
    return same(users, o.users) && same(groups, o.groups);
  }
};

AccountFiles account_files() {
  AccountFiles files;
  struct stat st {};
  if (::stat("/etc/passwd", &st) == 0) files.users = st.st_ctim;
  if (::stat("/etc/group", &st) == 0) files.groups = st.st_ctim;
  return files;
}

// looked_up_users_alone, each group looked up once while the account files stay as they were:
// a folder or file opened for each message asks again and again.
bool group_is_users_alone(gid_t gid) {
  static std::mutex known_mutex;
  static std::map<gid_t, bool> known;
  static AccountFiles known_for;
  AccountFiles now = account_files();
  {
    std::lock_guard lock(known_mutex);
    if (!(now == known_for)) {
      known.clear();
      known_for = now;
    }
    if (auto found = known.find(gid); found != known.end()) return found->second;
  }
  bool alone = looked_up_users_alone(gid);
  std::lock_guard lock(known_mutex);
  if (now == known_for) known[gid] = alone;
  return alone;
}

}  // namespace

std::string NotOwn::text() const {
  switch (reason_) {
    case Reason::Owner:
      return "owned by user " + user_text(found_) + ", not by user " + user_text(::geteuid()) + " who runs the program";
    case Reason::Mode: {
      char mode[8];
      std::snprintf(mode, sizeof mode, "%04o", found_ & 07777);
      return std::string("writable by its group or others (mode ") + mode + ")";
    }
    case Reason::Links: break;
  }
  return "has " + std::to_string(found_) + " links (a hard link)";
}

std::error_code NotOwn::error() const { return {findings().value_of(*this), not_own_category(reason_)}; }

std::optional<NotOwn> not_users_reason(const struct stat& st, int fd) {
  if (auto owner = other_owner_reason(st)) return owner;
  bool others_write = (st.st_mode & S_IWOTH) != 0;
  bool group_writes = (st.st_mode & S_IWGRP) != 0 && !group_is_users_alone(st.st_gid);
  if (!others_write && !group_writes) return std::nullopt;
  struct stat at {};
  if (::fstat(fd, &at) == 0 && at.st_dev == st.st_dev && mode_keeping(fd).fixed_by_mount) return std::nullopt;
  return NotOwn(NotOwn::Reason::Mode, st.st_mode);
}

std::optional<NotOwn> not_own_reason(const struct stat& st, int fd) {
  if (auto why = not_users_reason(st, fd)) return why;
  return second_link_reason(st);
}

std::optional<NotOwn> other_owner_reason(const struct stat& st) {
  if (st.st_uid == ::geteuid()) return std::nullopt;
  return NotOwn(NotOwn::Reason::Owner, st.st_uid);
}

std::optional<NotOwn> second_link_reason(const struct stat& st) {
  if (S_ISDIR(st.st_mode) || st.st_nlink == 1) return std::nullopt;
  return NotOwn(NotOwn::Reason::Links, static_cast<unsigned>(st.st_nlink));
}

bool is_not_own(const std::error_code& error) {
  using Reason = NotOwn::Reason;
  for (Reason reason : {Reason::Owner, Reason::Mode, Reason::Links})
    if (error.category() == not_own_category(reason)) return true;
  return false;
}

bool is_second_link(const std::error_code& error) { return error.category() == not_own_category(NotOwn::Reason::Links); }

std::string file_kind_text(mode_t mode) {
  if (S_ISLNK(mode)) return "a link";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISREG(mode)) return "a regular file";
  return "of another kind";
}

std::error_code not_regular_error(mode_t mode) {
  return {static_cast<int>(mode & S_IFMT), unexpected_file_category()};
}

std::error_code too_large_error() { return {kTooLarge, unexpected_file_category()}; }

bool is_unexpected_file(const std::error_code& error) {
  return error.category() == unexpected_file_category() || is_not_own(error);
}

std::error_code open_regular_at(int dir_fd, const char* name, int flags, Links links, OwnedFd& fd,
                                struct stat* opened) {
  const bool follow_link = links == Links::Followed;
  fd = OwnedFd();
  // O_NONBLOCK changes nothing for a regular file once it is open; a named pipe opens at once.
  OwnedFd opened_fd(::openat(dir_fd, name, flags | O_CLOEXEC | O_NONBLOCK | (follow_link ? 0 : O_NOFOLLOW), 0600));
  if (opened_fd.get() < 0) {
    // A link not followed, a pipe without a reader or a folder opened for writing: say what it is.
    int error_number = errno;
    struct stat found {};
    if (::fstatat(dir_fd, name, &found, follow_link ? 0 : AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(found.st_mode))
      return not_regular_error(found.st_mode);
    return {error_number, std::generic_category()};
  }
  struct stat st {};
  if (::fstat(opened_fd.get(), &st) != 0) return {errno, std::generic_category()};
  if (!S_ISREG(st.st_mode)) return not_regular_error(st.st_mode);
  if (opened) *opened = st;
  fd = std::move(opened_fd);
  return {};
}

Expected<OwnedFd> open_regular_file(const std::filesystem::path& path, Links links) {
  OwnedFd fd;
  if (std::error_code ec = open_regular_at(AT_FDCWD, path.c_str(), O_RDONLY, links, fd))
    return Failure(FailureKind::Other, is_unexpected_file(ec) ? ec.message() : system_text(ec.value()));
  return fd;
}

}  // namespace korvanta
