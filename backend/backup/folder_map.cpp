/*
 * Reads, checks and writes the JSON map that keeps each mail folder in the same directory from run
 * to run. On reading, the text is parsed as a whole, then its entries are checked one by one;
 * whether that counted as found decides if the directories are recovered from the manifest
 * instead. Loading then gives directories to the names that still have none. Writing turns the
 * full assignment into text and puts it in place through a part file.
 */
#include "backup/folder_map.hpp"

#include <nlohmann/json.hpp>
#include <unordered_set>

#include "backup/folder_recovery.hpp"
#include "backup/message_files.hpp"
#include "common/disk_space.hpp"
#include "common/file_io.hpp"
#include "common/folder_handle.hpp"
#include "common/json_text.hpp"
#include "common/set_aside.hpp"
#include "common/utf8.hpp"

namespace korvanta::backup {
namespace {

// The naming rule cuts a component at 200 bytes and a clash suffix adds 10 (" ~" and 8 digits), so
// the directories it gives out stay below this limit.
constexpr std::size_t kMaxMapComponentBytes = 255;

// All or nothing: a byte order mark, a missing "folders" object or a single value that is not a
// string makes the whole map unreadable. "version" is not looked at.
std::optional<FolderMap> parse_map(const std::string& text) {
  if (text.starts_with("\xEF\xBB\xBF")) return std::nullopt;
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  auto folders = json.find("folders");
  if (folders == json.end() || !folders->is_object()) return std::nullopt;
  FolderMap map;
  for (auto it = folders->begin(); it != folders->end(); ++it) {
    if (!it.value().is_string()) return std::nullopt;
    map.emplace(it.key(), it.value().get<std::string>());
  }
  return map;
}

// Accepts only a relative path that cannot climb out of the backup folder by its text. Empty parts
// are refused, so "a//b" and "a/" fail as well as "".
bool valid_dir_text(const std::string& text) {
  if (text.empty() || text.front() == '/') return false;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = text.find('/', start);
    std::string_view part = std::string_view(text).substr(start, slash == std::string::npos ? std::string::npos
                                                                                             : slash - start);
    if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos ||
        part.find(':') != std::string_view::npos || part.size() > kMaxMapComponentBytes)
      return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// Entries come in byte order of their names, and the first to claim a directory key keeps it: with
// "A" at "Work" and "B" at "work", B is dropped. An invalid text claims no key, as the test before
// the insert fails first.
FolderMap checked_entries(const FolderMap& raw, std::vector<std::string>& warnings) {
  FolderMap kept;
  std::unordered_set<std::string> keys;
  for (const auto& [name, dir] : raw) {
    if (valid_dir_text(dir) && keys.insert(folder_name_key(dir)).second) {
      kept.emplace(name, dir);
      continue;
    }
    warnings.push_back("Ignored invalid folder map entry \"" + name + "\" \u2192 \"" + dir + "\"");
  }
  return kept;
}

std::string written_form(const std::map<std::string, DirPath>& dirs) {
  std::string out = "{\n";
  if (dirs.empty()) {
    out += "  \"folders\": {},\n";
  } else {
    out += "  \"folders\": {\n";
    std::size_t i = 0;
    for (const auto& [name, dir] : dirs) {
      out += "    " + json_quote(name) + ": " + json_quote(utf8_lossy(dir_text(dir)));
      // The comma depends on the count after this entry: with two entries, i becomes 1 and a comma
      // follows, then 2 and none does, as JSON allows no trailing comma.
      out += ++i < dirs.size() ? ",\n" : "\n";
    }
    out += "  },\n";
  }
  out += "  \"version\": 1\n}";
  return out;
}

// Sets the unreadable map aside under a name of its own, when asked, and tells what became of it.
std::string unreadable_map_warning(const std::filesystem::path& backup_root, UnreadableMap unreadable) {
  if (unreadable == UnreadableMap::MovedAside) {
    auto root = FolderHandle::open(backup_root);
    std::string kept;
    if (root && !set_aside_at(root->fd(), kFolderMapFile, kept))
      return "The folder map of this backup was unreadable and was moved to " + kept;
  }
  // Also reached when the move was asked for but failed, so the warning claims no move.
  return std::string("The folder map of this backup is unreadable (") + kFolderMapFile + ")";
}

}  // namespace

FolderMapReading read_folder_map(const std::filesystem::path& backup_root, UnreadableMap unreadable) {
  FolderMapReading reading;
  std::filesystem::path file = backup_root / kFolderMapFile;
  auto text = read_file(file);
  if (!text || !valid_utf8_text(*text)) return reading;
  auto raw = parse_map(*text);
  if (!raw) {
    reading.warnings.push_back(unreadable_map_warning(backup_root, unreadable));
    return reading;
  }
  reading.map = checked_entries(*raw, reading.warnings);
  // Set even when entries were dropped or the map is empty, so recovery does not replace a map
  // that parsed.
  reading.found = true;
  return reading;
}

FolderMapReading read_or_recover_folder_map(const std::filesystem::path& backup_root,
                                            const std::vector<std::string>& names, UnreadableMap unreadable) {
  FolderMapReading reading = read_folder_map(backup_root, unreadable);
  // Only the map is replaced; the warning about an unreadable file stays in the reading.
  if (!reading.found) reading.map = recover_folder_map(backup_root, names);
  return reading;
}

LoadedFolderMap load_folder_map(const std::filesystem::path& backup_root, const std::vector<std::string>& names,
                                UnreadableMap unreadable) {
  FolderMapReading reading = read_or_recover_folder_map(backup_root, names, unreadable);
  return {assign_folder_dirs(reading.map, names), std::move(reading.warnings)};
}

// The file is replaced as a whole, so a folder absent from `dirs` loses its recorded directory.
Expected<void> write_folder_map(const std::map<std::string, DirPath>& dirs, const std::filesystem::path& backup_root) {
  std::error_code ec;
  auto root = FolderHandle::open(backup_root, {}, IfMissing::Fail, &ec);
  if (!root) return io_failure("Failed to write folder map", backup_root, ec, root.failure());
  std::string part = std::string(kFolderMapFile) + ".part";
  std::filesystem::path failed;
  ec = root->replace_file(kFolderMapFile, part, written_form(dirs), Durability::Cached, &failed);
  if (!ec) return {};
  return io_failure("Failed to write folder map", backup_root, failed, ec);
}

}  // namespace korvanta::backup
