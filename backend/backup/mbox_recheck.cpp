#include "backup/mbox_recheck.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "common/sha256.hpp"
#include "common/utf8.hpp"

namespace korvanta::backup {
namespace {

Failure content_differs() { return Failure{"content differs"}; }

// Closes the descriptor when the read is over.
class OpenFile {
 public:
  explicit OpenFile(const std::filesystem::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

Failure system_problem(const std::filesystem::path& path) {
  return Failure{utf8_lossy(path.native()) + ": " + std::error_code(errno, std::generic_category()).message()};
}

// Moves to the byte offset; false with errno set when that fails.
bool seek_to(int fd, std::uint64_t offset) {
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
    errno = EOVERFLOW;
    return false;
  }
  return ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) >= 0;
}

// Exactly `length` bytes from the file's current position; none when it ends early or fails.
std::optional<std::string> read_exactly(int fd, std::uint64_t length) {
  std::string out(length, '\0');
  std::size_t done = 0;
  while (done < out.size()) {
    ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    done += static_cast<std::size_t>(n);
  }
  return out;
}

// The message without the ">" the writer inserted; none when a position breaks the rules.
std::optional<std::string> unquote(std::string_view body, const std::vector<std::uint64_t>& positions) {
  std::string kept;
  std::uint64_t cursor = 0;
  for (std::uint64_t pos : positions) {
    if (pos < cursor || pos >= body.size() || body[pos] != '>') return std::nullopt;
    kept.append(body.substr(cursor, pos - cursor));
    cursor = pos + 1;
  }
  kept.append(body.substr(cursor));
  return kept;
}

}  // namespace

Expected<void> recheck_mbox_message(const MboxAppendInfo& w) {
  OpenFile file(w.mbox_path);
  if (file.fd() < 0) return system_problem(w.mbox_path);
  if (!seek_to(file.fd(), w.record_offset)) return system_problem(w.mbox_path);
  auto bytes = read_exactly(file.fd(), w.record_len);
  if (!bytes || sha256_hex(*bytes) != w.record_sha256) return content_differs();
  if (w.from_line_len > bytes->size() || w.body_len > bytes->size() - w.from_line_len) return content_differs();
  auto message = unquote(std::string_view(*bytes).substr(w.from_line_len, w.body_len), w.quote_offsets);
  if (!message || sha256_hex(*message) != w.message_sha256) return content_differs();
  return {};
}

}  // namespace korvanta::backup
