#pragma once
// One MBOX message saved and made durable by itself, as a group of one: what a backup made of a
// few known messages holds.
#include <optional>

#include "backup/folder_names.hpp"
#include "backup/mbox_files.hpp"
#include "backup/mbox_writer.hpp"

namespace korvanta::backup {

inline Expected<MboxAppendInfo> save_alone(const std::filesystem::path& root, const FolderDirs& dirs,
                                           std::string_view name, std::string_view from, std::string_view bytes,
                                           std::uint64_t uid) {
  std::filesystem::path mbox = mbox_path_for_folder(dirs, root, name);
  DirPath dir = folder_dir_for(dirs, name);
  std::optional<MboxWriter> writer;
  auto saved = save_message_and_record_uid(writer, MboxFolderFiles{root, mbox, dir}, from, bytes, uid);
  if (!saved) return saved;
  if (auto committed = writer->commit(); !committed) return committed.failure();
  return saved;
}

}  // namespace korvanta::backup
