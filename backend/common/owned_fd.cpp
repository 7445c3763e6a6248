#include "common/owned_fd.hpp"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace korvanta {

OwnedFd& OwnedFd::operator=(OwnedFd&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.release();
  }
  return *this;
}

OwnedFd::~OwnedFd() { close(); }

int OwnedFd::release() { return std::exchange(fd_, -1); }

std::error_code OwnedFd::close() {
  if (fd_ < 0) return {};
  return ::close(release()) == 0 ? std::error_code() : std::error_code(errno, std::generic_category());
}

}  // namespace korvanta
