#pragma once
// The little the pre-flight check reads of an earlier backup's ".manifest.json": when it was
// made and how many messages it holds per folder. Every other member is skipped.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/expected.hpp"

namespace korvanta {

struct FolderCount {
  std::string name;  // the folder's IMAP name; required
  std::uint64_t message_count = 0;
};

struct ManifestCounts {
  std::string created;  // empty when missing
  std::vector<FolderCount> folders;
};

// The backup folder's manifest, read as a stream (its entries are passed over, not kept); none when
// there is none or its text is not UTF-8 JSON of this shape: a value of the wrong type (null
// included), a folder without "name", a member named twice, or anything but white space after the
// object. Something in its place that cannot be read (a named pipe, a link), or a backup folder
// that cannot be opened as the user's own, is the failure ReadFailed, its text the path and,
// after "|", the system's words.
Expected<std::optional<ManifestCounts>> read_manifest_counts(const std::filesystem::path& backup_dir);

// A manifest's creation time, trimmed, read as an RFC 3339 date-time (a blank may stand for the
// "T") and written out again with its own offset ("Z" as "+00:00"); none when it does not parse.
std::optional<std::string> normalized_created_time(std::string_view created);

}  // namespace korvanta
