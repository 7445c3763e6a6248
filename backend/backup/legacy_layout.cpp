#include "backup/legacy_layout.hpp"

#include <fmt/format.h>

#include <vector>

#include "backup/mbox_files.hpp"
#include "common/disk_space.hpp"
#include "common/file_io.hpp"
#include "common/folder_handle.hpp"
#include "common/modified_utf7.hpp"

namespace korvanta::backup {
namespace {

std::filesystem::file_type type_at(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::symlink_status(p, ec).type();
}

std::string relative_text(const std::filesystem::path& p, const std::filesystem::path& root) {
  auto rel = p.lexically_relative(root);
  return path_text(rel.empty() || rel.native().starts_with("..") ? p : rel);
}

// A path of the older flat layout and where it goes.
struct LegacyMove {
  std::filesystem::path old_path, new_path;
};

// What of the folder's older flat layout is there to be moved: a directory where its directory
// was, a plain file where its MBOX file was (another folder's file or directory of that name is
// not its own).
std::vector<LegacyMove> legacy_moves(const std::filesystem::path& root, const FolderDirs& dirs,
                                     const std::string& backup_name, const std::string& legacy, const DirPath& dir) {
  using Type = std::filesystem::file_type;
  std::vector<LegacyMove> out;
  if (type_at(root / legacy) == Type::directory) out.push_back({root / legacy, root / to_path(dir)});
  if (type_at(root / (legacy + ".mbox")) == Type::regular)
    out.push_back({root / (legacy + ".mbox"), mbox_path_for_folder(dirs, root, backup_name)});
  return out;
}

// Why the move cannot be made: a link in the new place (refused, naming it) or anything else there.
std::optional<Failure> taken_place(const LegacyMove& m) {
  if (type_at(m.new_path) == std::filesystem::file_type::symlink)
    return Failure{FailureKind::UnexpectedEntry, path_text(m.new_path) + ": not a folder (a link)"};
  if (!entry_exists(m.new_path)) return std::nullopt;
  return Failure{FailureKind::Other, fmt::format("Both \"{}\" and \"{}\" exist; old backup left unchanged",
                                                 path_text(m.old_path), path_text(m.new_path))};
}

// Moves the entry inside the backup folder `root`, the folders of its new place made as needed;
// no link on the way is followed (one there stops the folder, naming it).
Expected<void> carry_out(const std::filesystem::path& root_path, const FolderHandle& root, const LegacyMove& m) {
  std::filesystem::path place = m.new_path.lexically_relative(root_path);
  auto into = FolderHandle::open(root_path, place.parent_path(), IfMissing::Create);
  if (!into) return into.failure();
  if (std::error_code ec = root.move(m.old_path.filename(), *into, place.filename()))
    return Failure{FailureKind::Other, fmt::format("Failed to rename {} to {}: {}", path_text(m.old_path),
                                                   path_text(m.new_path), ec.message())};
  return {};
}

}  // namespace

Expected<LegacyLayoutMove> bring_old_layout_in_line(const std::filesystem::path& root, const FolderDirs& dirs,
                                                    const std::string& backup_name) {
  auto legacy = legacy_dir_name(backup_name);
  DirPath dir = folder_dir_for(dirs, backup_name);
  if (!legacy || dir == DirPath{*legacy}) return LegacyLayoutMove{};
  std::vector<LegacyMove> moves = legacy_moves(root, dirs, backup_name, *legacy, dir);
  if (moves.empty()) return LegacyLayoutMove{};
  if (dirs.no_legacy_fallback.contains(backup_name))
    return LegacyLayoutMove{false, fmt::format("Old backup folder \"{}\" is shared with another mail folder and was "
                                               "left unchanged; \"{}\" is saved to \"{}\".",
                                               *legacy, decode_modified_utf7(backup_name), path_text(to_path(dir)))};
  for (const LegacyMove& m : moves)
    if (auto taken = taken_place(m)) return *taken;
  auto opened = FolderHandle::open(root);
  if (!opened) return opened.failure();
  std::string joined;
  for (const LegacyMove& m : moves) {
    if (auto moved = carry_out(root, *opened, m); !moved) return moved.failure();
    joined += (joined.empty() ? "" : "\", \"") + relative_text(m.new_path, root);
  }
  return LegacyLayoutMove{true, fmt::format("Renamed backup folder \"{}\" to \"{}\"", *legacy, joined)};
}

}  // namespace korvanta::backup
