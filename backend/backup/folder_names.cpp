#include "backup/folder_names.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "backup/own_files.hpp"
#include "common/ascii.hpp"
#include "common/file_io.hpp"
#include "common/modified_utf7.hpp"
#include "common/sha256.hpp"
#include "common/unicode_text.hpp"
#include "common/utf8.hpp"

namespace korvanta::backup {
namespace {

constexpr std::size_t kMaxComponentBytes = 200;

bool replaced_in_component(char32_t cp) {
  switch (cp) {
    case U'"': case U'*': case U':': case U'<': case U'>': case U'?': case U'\\': case U'|':
      return true;
    default:
      return is_control_character(cp);
  }
}

bool is_reserved_device_name(std::string_view stem) {
  std::string upper = ascii_uppercase(stem);
  if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL") return true;
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '0' &&
         upper[3] <= '9';
}

bool only_white_space(std::string_view text) {
  std::u32string cps = code_points(text);
  for (char32_t cp : cps)
    if (!is_unicode_white_space(cp)) return false;
  return true;
}

std::string make_component(std::string_view piece) {
  std::string out;
  for (char32_t cp : code_points(piece)) append_utf8(out, replaced_in_component(cp) ? U'_' : cp);
  while (out.size() > kMaxComponentBytes) {
    std::size_t cut = out.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
  }
  while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
  if (!out.empty() && out.front() == '.') out.front() = '_';
  if (out.empty() || only_white_space(out)) return "_";
  // A reserved device name stays reserved with any extension, so the "_" goes before the first dot.
  std::size_t dot = out.find('.');
  if (is_reserved_device_name(std::string_view(out).substr(0, dot)))
    out.insert(dot == std::string::npos ? out.size() : dot, "_");
  return out;
}

std::string parent_key(std::string_view key) {
  std::size_t slash = key.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(key.substr(0, slash));
}

// A key whose last part is the name of a message file ("work/123.eml").
bool names_eml_file(std::string_view key) {
  return is_eml_file_name(key.substr(key.rfind('/') == std::string_view::npos ? 0 : key.rfind('/') + 1));
}

}  // namespace

std::string_view file_kept_aside_as(std::string_view key) {
  if (key.ends_with(".part")) return key.substr(0, key.size() - 5);
  std::size_t bad = key.rfind(".bad");
  if (bad == std::string_view::npos) return key;
  std::string_view rest = key.substr(bad + 4);
  bool numbered = rest.size() > 1 && rest[0] == '.' &&
                  std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; });
  return rest.empty() || numbered ? key.substr(0, bad) : key;
}

namespace {

// Calls `f` with each key that `key` lies below and then with the key itself: "a", "a/b", "a/b/c".
template <class F>
void for_each_prefix(std::string_view key, F&& f) {
  for (std::size_t slash = key.find('/'); slash != std::string_view::npos; slash = key.find('/', slash + 1))
    f(key.substr(0, slash));
  f(key);
}

// The keys of the directories given out so far. Besides equal keys, a directory clashes with the
// MBOX file beside another ("work.mbox" and "work") and with the message files inside another
// ("work/123.eml" and "work"), also with what such a file is set aside or written as before its
// rename ("work.mbox.bad", "work/123.eml.bad.1", "work/123.eml.part"); a directory below such a
// name ("work.mbox.bad/Sub") stands where that file lies too.
class UsedKeys {
 public:
  void add(const std::string& key) {
    keys_.insert(key);
    for_each_prefix(key, [&](std::string_view part) {
      std::string_view file = file_kept_aside_as(part);
      if (names_eml_file(file)) eml_parents_.insert(parent_key(file));
      if (file.ends_with(".mbox")) mbox_folders_.insert(std::string(file.substr(0, file.size() - 5)));
    });
  }
  bool clashes(const std::string& key) const {
    return keys_.contains(key) || mbox_folders_.contains(key) || eml_parents_.contains(key) || names_a_file(key);
  }
  // Whether a file of a directory given out lies at the key: its MBOX file or a message file, or
  // what either is set aside or written as.
  bool names_a_file(std::string_view key) const {
    std::string_view file = file_kept_aside_as(key);
    if (file.ends_with(".mbox") && keys_.contains(std::string(file.substr(0, file.size() - 5)))) return true;
    return names_eml_file(file) && keys_.contains(parent_key(file));
  }

 private:
  std::unordered_set<std::string> keys_;
  std::unordered_set<std::string> eml_parents_;
  std::unordered_set<std::string> mbox_folders_;  // "work" for a key "work.mbox" or "work.mbox.bad"
};

DirPath with_clash_suffix(DirPath path, std::string_view imap_name) {
  path.back() += " ~" + short_name_hash(imap_name);
  return path;
}

DirPath split_dir_text(std::string_view text) {
  DirPath out;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = text.find('/', start);
    out.emplace_back(text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) return out;
    start = slash + 1;
  }
}

UsedKeys used_keys_of(const std::map<std::string, DirPath>& dirs) {
  UsedKeys used;
  for (const auto& [name, path] : dirs) used.add(folder_name_key(path));
  return used;
}

DirPath distinct_dir(const UsedKeys& used, std::string_view imap_name) {
  DirPath path = folder_to_dir_path(imap_name);
  // A component where a file of another folder lies ("INBOX.mbox.bad" of "INBOX.mbox.bad/Sub")
  // can hold no directory: it gets the suffix.
  for (std::size_t i = 0; i + 1 < path.size(); ++i)
    if (used.names_a_file(folder_name_key(DirPath(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(i) + 1))))
      path[i] += " ~" + short_name_hash(imap_name);
  return used.clashes(folder_name_key(path)) ? with_clash_suffix(std::move(path), imap_name) : path;
}

// Whether the legacy name is one of the program's own files, or the MBOX file beside it is.
bool names_an_own_file(const std::string& legacy) {
  return is_own_file_name(legacy) || is_own_file_name(legacy + ".mbox");
}

// Whether another name than `name` is listed under the key.
bool other_name_at(const std::unordered_multimap<std::string, std::string>& names_by_key, const std::string& key,
                   const std::string& name) {
  auto [first, last] = names_by_key.equal_range(key);
  for (auto it = first; it != last; ++it)
    if (it->second != name) return true;
  return false;
}

// The names whose legacy directory is not theirs alone: another name has the same legacy name,
// another folder's directory is there or (when the folder's own directory is elsewhere) below it,
// or it is one of the program's own files.
std::set<std::string> names_without_legacy_fallback(const std::map<std::string, DirPath>& dirs) {
  std::unordered_map<std::string, int> legacy_keys;
  std::unordered_multimap<std::string, std::string> dir_keys, top_keys;  // key -> name
  for (const auto& [name, path] : dirs) {
    if (auto legacy = legacy_dir_name(name)) ++legacy_keys[folder_name_key(*legacy)];
    dir_keys.emplace(folder_name_key(path), name);
    if (path.size() > 1) top_keys.emplace(folder_name_key(path.front()), name);
  }
  std::set<std::string> out;
  for (const auto& [name, path] : dirs) {
    auto legacy = legacy_dir_name(name);
    if (!legacy) continue;
    std::string key = folder_name_key(*legacy);
    bool moved = path != DirPath{*legacy};
    if (legacy_keys[key] > 1 || names_an_own_file(*legacy) || other_name_at(dir_keys, key, name) ||
        (moved && other_name_at(top_keys, key, name)))
      out.insert(name);
  }
  return out;
}

bool is_real_directory(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::directory;
}

}  // namespace

bool is_eml_file_name(std::string_view name) {
  if (!name.ends_with(".eml") || name.size() == 4) return false;
  return std::all_of(name.begin(), name.end() - 4, [](char c) { return c >= '0' && c <= '9'; });
}

DirPath folder_to_dir_path(std::string_view imap_name) {
  std::string text = nfc(decode_modified_utf7(imap_name));
  DirPath out;
  for (const std::string& piece : split_dir_text(text)) out.push_back(make_component(piece));
  return out;
}

DirPath folder_to_clash_dir_path(std::string_view imap_name) {
  return with_clash_suffix(folder_to_dir_path(imap_name), imap_name);
}

std::string folder_name_key(std::string_view text) { return full_lowercase(nfc(text)); }

std::string folder_name_key(const DirPath& path) { return folder_name_key(dir_text(path)); }

std::string short_name_hash(std::string_view imap_name) { return sha256_hex(imap_name).substr(0, 8); }

std::string sanitize_file_name(std::string_view imap_name) {
  std::string out(imap_name);
  for (char& c : out)
    if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
      c = '_';
  return out;
}

std::optional<std::string> legacy_dir_name(std::string_view imap_name) {
  if (imap_name.empty() || imap_name == "." || imap_name == "..") return std::nullopt;
  return sanitize_file_name(imap_name);
}

FolderDirs assign_folder_dirs(const std::map<std::string, std::string>& folder_map,
                              const std::vector<std::string>& names) {
  FolderDirs result;
  UsedKeys used;
  for (const auto& [name, text] : folder_map) {
    DirPath path = split_dir_text(text);
    used.add(folder_name_key(path));
    result.dirs.emplace(name, std::move(path));
  }
  std::set<std::string> sorted(names.begin(), names.end());  // byte order, repeats dropped
  for (const std::string& name : sorted) {
    if (result.dirs.contains(name)) continue;
    DirPath path = distinct_dir(used, name);
    used.add(folder_name_key(path));
    result.dirs.emplace(name, std::move(path));
  }
  result.no_legacy_fallback = names_without_legacy_fallback(result.dirs);
  return result;
}

DirPath folder_dir_for(const FolderDirs& dirs, std::string_view imap_name) {
  auto it = dirs.dirs.find(std::string(imap_name));
  return it != dirs.dirs.end() ? it->second : folder_to_dir_path(imap_name);
}

FolderPlace folder_place(const FolderDirs& dirs, std::string_view imap_name) {
  return FolderPlace{folder_dir_for(dirs, imap_name), !dirs.no_legacy_fallback.contains(std::string(imap_name))};
}

std::filesystem::path folder_dir_with_legacy_fallback(const FolderDirs& dirs, const std::filesystem::path& backup_root,
                                                      std::string_view imap_name) {
  return folder_dir_with_legacy_fallback(folder_place(dirs, imap_name), backup_root, imap_name);
}

std::filesystem::path folder_dir_with_legacy_fallback(const FolderPlace& place,
                                                      const std::filesystem::path& backup_root,
                                                      std::string_view imap_name) {
  std::filesystem::path dir = backup_root / to_path(place.dir);
  if (entry_exists(dir) || !place.legacy_fallback) return dir;
  auto legacy = legacy_dir_name(imap_name);
  if (!legacy) return dir;
  std::filesystem::path old = backup_root / *legacy;
  return is_real_directory(old) ? old : dir;
}

DirPath assign_renumbered_dir(std::map<std::string, DirPath>& dirs, std::string_view imap_name) {
  auto it = dirs.find(std::string(imap_name));
  if (it != dirs.end()) return it->second;
  DirPath path = distinct_dir(used_keys_of(dirs), imap_name);
  dirs.emplace(std::string(imap_name), path);
  return path;
}

std::filesystem::path to_path(const DirPath& dir) {
  std::filesystem::path out;
  for (const std::string& c : dir) out /= c;
  return out;
}

std::string dir_text(const DirPath& dir) {
  std::string out;
  for (const std::string& c : dir) {
    if (&c != &dir.front()) out += '/';
    out += c;
  }
  return out;
}

}  // namespace korvanta::backup
