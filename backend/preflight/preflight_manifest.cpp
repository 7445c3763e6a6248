#include "preflight/preflight_manifest.hpp"

#include <fcntl.h>
#include <fmt/format.h>

#include "backup/manifest.hpp"
#include "common/disk_space.hpp"
#include "common/json_reader.hpp"
#include "common/owned_fd.hpp"
#include "common/regular_file.hpp"
#include "common/rfc3339.hpp"
#include "common/unicode_text.hpp"

namespace korvanta {
namespace {

FolderCount read_folder_count(JsonReader& reader) {
  FolderCount folder;
  MemberSet seen;
  std::string key;
  reader.begin_object();
  while (reader.next_key(key)) {
    if (key == "name") {
      seen.seen(reader, key);
      folder.name = read_json_string(reader);
    } else if (key == "message_count") {
      seen.seen(reader, key);
      folder.message_count = reader.read_u64();
    } else {
      reader.skip_value();
    }
  }
  seen.require(reader, "name");
  return folder;
}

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

namespace {

// The counts read from `reader`, its entries passed over; none when the text does not parse.
std::optional<ManifestCounts> read_counts(JsonReader& reader) {
  try {
    ManifestCounts counts;
    MemberSet seen;
    std::string key;
    reader.begin_object();
    while (reader.next_key(key)) {
      if (key == "created") {
        seen.seen(reader, key);
        counts.created = read_json_string(reader);
      } else if (key == "folders") {
        seen.seen(reader, key);
        reader.begin_array();
        while (reader.next_element()) counts.folders.push_back(read_folder_count(reader));
      } else {
        reader.skip_value();
      }
    }
    reader.finish();
    return counts;
  } catch (const JsonReadError& e) {
    if (e.kind() == JsonReadError::Kind::Unreadable) throw;
    return std::nullopt;  // a manifest that does not parse counts as none
  }
}

}  // namespace

Expected<std::optional<ManifestCounts>> read_manifest_counts(const std::filesystem::path& backup_dir) {
  std::filesystem::path path = backup_dir / backup::kManifestFile;
  OwnedFd fd;
  std::error_code ec = open_regular_at(AT_FDCWD, path.c_str(), O_RDONLY, Links::NotFollowed, fd);
  if (ec == std::errc::no_such_file_or_directory) return std::optional<ManifestCounts>();
  if (ec) return Failure(FailureKind::ReadFailed, path_text(path) + "|" + ec.message());
  // The entries stream past: only the head and the folders' counts are kept.
  try {
    JsonReader reader(json_file_source(fd.get()));
    return read_counts(reader);
  } catch (const JsonReadError& e) {
    return Failure(FailureKind::ReadFailed, path_text(path) + "|" + e.what());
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
