#include "preflight/preflight_manifest.hpp"

#include <fmt/format.h>

#include "backup/manifest.hpp"
#include "common/disk_space.hpp"
#include "common/folder_handle.hpp"
#include "common/json_reader.hpp"
#include "common/rfc3339.hpp"
#include "common/unicode_text.hpp"

namespace korvanta {
namespace {

// The fraction as the date-time printer writes it: none, or 3, 6 or 9 digits.
std::string fraction_text(std::string_view digits) {
  std::string nine(digits.substr(0, 9));
  nine.resize(9, '0');
  if (nine == "000000000") return "";
  if (nine.ends_with("000000")) return "." + nine.substr(0, 3);
  if (nine.ends_with("000")) return "." + nine.substr(0, 6);
  return "." + nine;
}

}  // namespace

Expected<std::optional<ManifestCounts>> read_manifest_counts(const std::filesystem::path& backup_dir) {
  std::error_code ec;
  auto dir = FolderHandle::open(backup_dir, {}, IfMissing::Fail, &ec);
  if (!dir && ec == std::errc::no_such_file_or_directory) return std::optional<ManifestCounts>();
  if (!dir) return Failure(FailureKind::ReadFailed, path_text(backup_dir) + "|" + ec.message());
  // The entries stream past: only the head and the folders' counts are kept.
  try {
    backup::ExportManifest m = backup::read_manifest(*dir, backup::kManifestFile, backup::ManifestPart::Counts);
    ManifestCounts counts{std::move(m.created), {}};
    for (backup::FolderManifest& f : m.folders) counts.folders.push_back({std::move(f.name), f.message_count});
    return std::optional(std::move(counts));
  } catch (const std::system_error& e) {
    if (e.code() == std::errc::no_such_file_or_directory) return std::optional<ManifestCounts>();
    return Failure(FailureKind::ReadFailed, path_text(dir->path_of(backup::kManifestFile)) + "|" + e.code().message());
  } catch (const JsonReadError& e) {
    if (e.kind() != JsonReadError::Kind::Unreadable) return std::optional<ManifestCounts>();  // counts as none
    return Failure(FailureKind::ReadFailed, path_text(dir->path_of(backup::kManifestFile)) + "|" + e.what());
  }
}

std::optional<std::string> normalized_created_time(std::string_view created) {
  std::string text(trim_unicode_white_space(created));
  if (text.size() > 10 && text[10] == ' ') text[10] = 'T';
  if (!parse_rfc3339(text)) return std::nullopt;
  std::size_t pos = 19;  // after the seconds
  std::string fraction;
  if (text[pos] == '.') {
    std::size_t start = ++pos;
    while (text[pos] >= '0' && text[pos] <= '9') ++pos;
    fraction = fraction_text(std::string_view(text).substr(start, pos - start));
  }
  std::string_view offset = std::string_view(text).substr(pos);
  if (offset == "Z" || offset == "z" || offset == "-00:00") offset = "+00:00";
  return fmt::format("{}T{}{}{}", text.substr(0, 10), text.substr(11, 8), fraction, offset);
}

}  // namespace korvanta
