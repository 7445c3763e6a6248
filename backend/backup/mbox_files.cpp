#include "backup/mbox_files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "backup/message_files.hpp"
#include "common/file_io.hpp"
#include "common/folder_handle.hpp"
#include "common/sha256.hpp"
#include "common/utf8.hpp"
#include "mail/envelopes.hpp"

namespace korvanta::backup {
namespace {

std::error_code last_error() { return {errno, std::generic_category()}; }

// ">" any number of times, then "From ": the lines a reader takes one ">" off again.
bool needs_quote(std::string_view line) {
  std::size_t from = line.find_first_not_of('>');
  return from != std::string_view::npos && line.substr(from).starts_with("From ");
}

}  // namespace

std::filesystem::path mbox_path_for_folder(const FolderDirs& dirs, const std::filesystem::path& backup_root,
                                           std::string_view imap_name) {
  std::filesystem::path dir = folder_path(backup_root, dirs, imap_name);
  std::string last = utf8_lossy(dir.filename().native());
  if (last.empty()) return dir / "_.mbox";
  return dir.parent_path() / (last + ".mbox");
}

QuotedBody quote_mbox_body(std::string_view message) {
  QuotedBody out;
  out.body.reserve(message.size() + 256);
  std::size_t start = 0;
  while (start < message.size()) {
    std::size_t lf = message.find('\n', start);
    std::size_t end = lf == std::string_view::npos ? message.size() : lf + 1;
    std::string_view line = message.substr(start, end - start);
    if (needs_quote(line)) {
      out.quote_offsets.push_back(out.body.size());
      out.body += '>';
    }
    out.body += line;
    start = end;
  }
  return out;
}

Expected<MboxAppendInfo> append_to_mbox(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                                        std::string_view imap_name, std::string_view from_text,
                                        std::string_view bytes) {
  MboxAppendInfo info;
  info.mbox_path = mbox_path_for_folder(dirs, backup_root, imap_name);
  std::error_code ec;
  std::filesystem::path below = info.mbox_path.lexically_relative(backup_root).parent_path();
  auto dir = FolderHandle::open(backup_root, below, IfMissing::Create, &ec);
  if (!dir) return io_failure("Failed to create MBOX directory", backup_root, ec, dir.failure());
  OwnedFd file;
  if ((ec = dir->open_to_change(info.mbox_path.filename(), O_RDWR, IfMissing::Create, file)))
    return io_failure("Failed to open MBOX file", backup_root, info.mbox_path, ec);
  int fd = file.get();
  off_t end = ::lseek(fd, 0, SEEK_END);
  if (end < 0) return io_failure("Failed to open MBOX file", backup_root, last_error());
  info.record_offset = static_cast<std::uint64_t>(end);

  QuotedBody quoted = quote_mbox_body(bytes);
  std::string separator = "From " + std::string(from_text) + "\n";
  // One blank line closes the record: a message that ends without a line feed gets its line end
  // first, so that every reader of the file finds the message's own bytes before the blank line.
  std::string_view end_piece = bytes.empty() || bytes.back() == '\n' ? "\n" : "\n\n";
  std::string record;
  record.reserve(separator.size() + quoted.body.size() + 2);
  record.append(separator).append(quoted.body).append(end_piece);

  ec = write_all(fd, record);
  if (!ec && ::fsync(fd) != 0) ec = last_error();
  if (ec) {
    Failure failure = io_failure("Failed to write message to MBOX", backup_root, ec);
    if (::ftruncate(fd, end) != 0)
      failure.text += " (and the part of the message already written could not be taken out again: " +
                      last_error().message() + ")";
    return failure;
  }
  info.record_sha256 = sha256_hex(record);
  info.message_sha256 = sha256_hex(bytes);
  info.quote_offsets = std::move(quoted.quote_offsets);
  info.record_len = record.size();
  info.from_line_len = separator.size();
  info.body_len = quoted.body.size();
  return info;
}

}  // namespace korvanta::backup
