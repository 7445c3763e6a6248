/*
 * Rebuilds the folder map from the manifest and from what stands on disk. The manifest's folders
 * are placed first, those whose clash directory exists at once, the rest only when all of them are
 * grouped by the key of their rule directory, since a shared key shows only then. The other names
 * come last and leave the entries already made untouched.
 */
#include "backup/folder_recovery.hpp"

#include <map>
#include <set>

#include "backup/manifest.hpp"
#include "common/file_io.hpp"

namespace korvanta::backup {
namespace {

class Recovery {
 public:
  explicit Recovery(const std::filesystem::path& root) : root_(root) {}

  FolderMap run(const ExportManifest& manifest, const std::vector<std::string>& names) {
    std::map<std::string, std::vector<std::string>> unplaced;  // rule directory key -> owners
    for (const FolderManifest& f : manifest.folders) {
      if (f.entries.empty() || map_.contains(f.name)) continue;
      if (held(folder_to_clash_dir_path(f.name)))
        give(f.name, folder_to_clash_dir_path(f.name));
      else
        unplaced[folder_name_key(folder_to_dir_path(f.name))].push_back(f.name);
    }
    // Two owners under one key both get clash directories, as nothing shows whose the shared one
    // is.
    for (const auto& [key, owners] : unplaced)
      for (const std::string& owner : owners)
        give(owner, owners.size() == 1 ? folder_to_dir_path(owner) : folder_to_clash_dir_path(owner));
    for (const std::string& name : names)
      if (!map_.contains(name) && held(folder_to_dir_path(name))) give(name, folder_to_clash_dir_path(name));
    return std::move(map_);
  }

 private:
  bool held(const DirPath& dir) const {
    std::filesystem::path path = root_ / to_path(dir);
    // A folder counts as held by its MBOX file alone, which stands beside where its directory
    // would be.
    return entry_exists(path) || entry_exists(path.string() + ".mbox");
  }
  // emplace keeps an entry that is there, so the first directory given wins.
  void give(const std::string& name, const DirPath& dir) { map_.emplace(name, dir_text(dir)); }

  std::filesystem::path root_;
  FolderMap map_;
};

}  // namespace

FolderMap recover_folder_map(const std::filesystem::path& backup_root, const std::vector<std::string>& names) {
  ExportManifest manifest;
  try {
    manifest = read_export_manifest(backup_root);
  } catch (const std::exception&) {
    return {};
  }
  return Recovery(backup_root).run(manifest, names);
}

}  // namespace korvanta::backup
