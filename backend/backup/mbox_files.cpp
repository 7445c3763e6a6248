#include "backup/mbox_files.hpp"

#include <utility>

#include "common/sha256.hpp"
#include "common/utf8.hpp"

namespace korvanta::backup {
namespace {

// ">" any number of times, then "From ": the lines a reader takes one ">" off again.
bool needs_quote(std::string_view line) {
  std::size_t from = line.find_first_not_of('>');
  return from != std::string_view::npos && line.substr(from).starts_with("From ");
}

}  // namespace

std::filesystem::path mbox_path_for_folder(const FolderDirs& dirs, const std::filesystem::path& backup_root,
                                           std::string_view imap_name) {
  return mbox_path_for_folder(folder_dir_for(dirs, imap_name), backup_root);
}

std::filesystem::path mbox_path_for_folder(const DirPath& folder_dir, const std::filesystem::path& backup_root) {
  std::filesystem::path dir = backup_root / to_path(folder_dir);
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

MboxRecord mbox_record(std::string_view from_text, std::string_view bytes) {
  QuotedBody quoted = quote_mbox_body(bytes);
  std::string separator = "From " + std::string(from_text) + "\n";
  // One blank line closes the record: a message that ends without a line feed gets its line end
  // first, so that every reader of the file finds the message's own bytes before the blank line.
  std::string_view end_piece = bytes.empty() || bytes.back() == '\n' ? "\n" : "\n\n";
  MboxRecord r;
  r.bytes.reserve(separator.size() + quoted.body.size() + 2);
  r.bytes.append(separator).append(quoted.body).append(end_piece);
  r.info.record_sha256 = sha256_digest(r.bytes);
  r.info.message_sha256 = sha256_digest(bytes);
  r.info.quote_offsets = std::move(quoted.quote_offsets);
  r.info.record_len = r.bytes.size();
  return r;
}

}  // namespace korvanta::backup
