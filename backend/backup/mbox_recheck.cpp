#include "backup/mbox_recheck.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "common/sha256.hpp"
#include "common/utf8.hpp"

namespace korvanta::backup {
namespace {

Failure content_differs() { return Failure{FailureKind::Other, "content differs"}; }

Failure system_problem(const std::filesystem::path& path, std::error_code ec = {}) {
  if (!ec) ec.assign(errno, std::generic_category());
  return Failure{FailureKind::Other,
                 utf8_lossy(path.native()) + ": " + ec.message()};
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

// The message without the ">" the writer inserted; none when a position breaks the rules. The
// positions it recorded, not a quoting rule, say which bytes those are: a record written when
// only lines beginning "From " were quoted reads back as exactly as one that quotes ">From " too.
std::optional<std::string> unquote(std::string_view body, std::span<const std::uint64_t> positions) {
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

// The `length` bytes at `offset`; none when the file ends before them. A place is held against the
// file's size before anything is reserved for it, so a stated length costs no more than the file.
Expected<std::optional<std::string>> read_record(const FolderHandle& dir, const std::string& name,
                                                 std::uint64_t offset, std::uint64_t length) {
  OwnedFd file;
  struct stat st {};
  // Only a regular file is read: no link is followed and a named pipe does not hold the read up.
  if (std::error_code ec = dir.open_file(name, O_RDONLY, IfMissing::Fail, file, &st))
    return system_problem(dir.path_of(name), ec);
  auto size = static_cast<std::uint64_t>(st.st_size);
  if (offset > size || length > size - offset) return std::optional<std::string>();
  if (!seek_to(file.get(), offset)) return system_problem(dir.path_of(name));
  return read_exactly(file.get(), length);
}

// The message of a record that opens with a line beginning "From " and holds a body of
// `body_len` bytes and the end piece, the quoting removed; none otherwise. The separator's date is
// not read: the message's checksum, not its date, proves the content.
std::optional<std::string> message_of_record(std::string_view record, std::uint64_t body_len,
                                             std::span<const std::uint64_t> quotes) {
  std::size_t lf = record.find('\n');
  if (lf == std::string_view::npos || !record.starts_with("From ")) return std::nullopt;
  std::string_view rest = record.substr(lf + 1);
  if (body_len > rest.size()) return std::nullopt;
  auto message = unquote(rest.substr(0, body_len), quotes);
  if (!message) return std::nullopt;
  std::string_view end_piece = message->empty() || message->back() == '\n' ? "\n" : "\n\n";
  if (rest.substr(body_len) != end_piece) return std::nullopt;
  return message;
}

}  // namespace

Expected<std::string> intact_mbox_record(const FolderHandle& dir, const std::string& name, const ManifestEntry& entry) {
  if (!entry.mbox) return content_differs();
  const PackedPlace& place = entry.mbox;
  if (entry.size_bytes > place.length()) return content_differs();
  auto record = read_record(dir, name, place.offset(), place.length());
  if (!record) return record.failure();
  if (!*record) return content_differs();
  auto message = message_of_record(**record, entry.size_bytes + place.quotes().size(), place.quotes());
  if (!message || !(EntryChecksum(sha256_digest(*message)) == entry.sha256)) return content_differs();
  return std::move(**record);
}

Expected<void> recheck_mbox_entry(const FolderHandle& dir, const std::string& name, const ManifestEntry& entry) {
  if (!entry.mbox) return {};
  auto record = intact_mbox_record(dir, name, entry);
  if (!record) return record.failure();
  return {};
}

Expected<void> recheck_written_mbox_record(const FolderHandle& dir, const std::string& name, const ManifestEntry& entry,
                                           const Digest& written) {
  auto record = intact_mbox_record(dir, name, entry);
  if (!record) return record.failure();
  if (sha256_digest(*record) != written) return content_differs();
  return {};
}

}  // namespace korvanta::backup
