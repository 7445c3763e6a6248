#include "explorer/file_save.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "common/owned_fd.hpp"
#include "common/path_parts.hpp"
#include "common/percent_escapes.hpp"
#include "common/unicode_text.hpp"
#include "common/utf8.hpp"

namespace korvanta {
namespace {

constexpr std::size_t kMaxNameBytes = 200;
constexpr std::size_t kMaxExtensionBytes = 16;

std::atomic<std::uint64_t> save_counter = 0;

bool is_separator_or_control(char32_t c) { return c == U'/' || c == U':' || c == U'\\' || is_control_character(c); }

// Step 1 and 2: blanks for separators and control characters, then the white-space pieces that
// are not only full stops, joined by one blank.
std::string joined_pieces(std::string_view name) {
  std::string out;
  std::string piece;
  auto flush = [&] {
    if (!piece.empty() && piece.find_first_not_of('.') != std::string::npos) out += (out.empty() ? "" : " ") + piece;
    piece.clear();
  };
  for (char32_t c : code_points(name)) {
    if (is_separator_or_control(c) || is_unicode_white_space(c)) {
      flush();
    } else {
      append_utf8(piece, c);
    }
  }
  flush();
  return out;
}

// Whole characters from the start of the text, at most `bytes` bytes of them.
std::string_view utf8_prefix(std::string_view text, std::size_t bytes) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t next = pos;
    next_code_point(text, next);
    if (next > bytes) break;
    pos = next;
  }
  return text.substr(0, pos);
}

bool write_all(int fd, std::string_view content) {
  while (!content.empty()) {
    ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool write_flushed(const std::filesystem::path& temporary, std::string_view content) {
  OwnedFd file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
  if (file.get() < 0) return false;
  bool ok = write_all(file.get(), content) && ::fsync(file.get()) == 0;
  return !file.close() && ok;
}

}  // namespace

std::optional<std::string> decode_name_header(std::string_view text) { return percent_decoded(text); }

std::string clean_save_name(std::string_view name) {
  std::string text = joined_pieces(name);
  auto first = text.find_first_not_of('.');
  if (first == std::string::npos) return "Korvanta";
  text = text.substr(first, text.find_last_not_of('.') - first + 1);
  std::string_view extension;
  auto dot = text.rfind('.');
  if (dot != std::string::npos && dot != 0 && text.size() - dot <= kMaxExtensionBytes)
    extension = std::string_view(text).substr(dot);
  std::string_view stem = std::string_view(text).substr(0, text.size() - extension.size());
  return std::string(utf8_prefix(stem, kMaxNameBytes - extension.size())) + std::string(extension);
}

std::string proposed_save_name(const std::optional<std::string>& header) {
  bool visible = header && std::all_of(header->begin(), header->end(),
                                       [](char c) { return c == '\t' || (c >= 0x20 && c <= 0x7E); });
  auto decoded = visible ? decode_name_header(*header) : std::nullopt;
  return clean_save_name(decoded.value_or(""));
}

Expected<std::string> content_of_json_body(const Json& body) {
  if (body.is_string()) return body.get<std::string>();
  if (!body.is_array()) return Failure(FailureKind::WriteFailed);
  std::string content;
  content.reserve(body.size());
  for (const auto& value : body) {
    if (!value.is_number_unsigned() || value.get<std::uint64_t>() > 255) return Failure(FailureKind::WriteFailed);
    content += static_cast<char>(value.get<std::uint64_t>());
  }
  return content;
}

Expected<void> save_explorer_file(const std::filesystem::path& path, const PathList& written_folders,
                                  std::string_view content) {
  std::string name = last_path_name(path);
  if (!path.native().starts_with('/') || name.empty() || path.native().ends_with('/'))
    return Failure(FailureKind::NotAllowed);
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode)))
    return Failure(FailureKind::NotAllowed);
  std::error_code error;
  auto parent = resolve_path(path.parent_path(), error);
  if (!parent) return Failure(FailureKind::WriteFailed);
  for (const auto& folder : canonical_roots(written_folders))
    if (is_within(*parent, folder)) return Failure(FailureKind::NotAllowed);
  std::uint64_t n = save_counter.fetch_add(1);
  std::filesystem::path temporary =
      path.parent_path() / ("." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(n) + ".part");
  if (!write_flushed(temporary, content) || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return Failure(FailureKind::WriteFailed);
  }
  return {};
}

}  // namespace korvanta
