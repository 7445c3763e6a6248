#pragma once
// The guarded deletion of a plain export folder once its encrypted archive passed its check.
#include <filesystem>

#include "archives/archive_check_records.hpp"
#include "common/expected.hpp"
#include "common/shared_path_list.hpp"

namespace korvanta {

// The kinds of files a scan met below a folder.
struct ExportFolderKinds {
  bool eml = false;
  bool mbox = false;
  bool archives = false;
};

// Visits every entry below the folder (folder links are not followed) and sets the kinds their
// lower-cased names end in: ".eml", ".mbox", ".zip" or ".kovault". Reports no failure.
void scan_export_folder(const std::filesystem::path& folder, ExportFolderKinds& kinds);

// Fails with "MIXED_EXPORT_FOLDER:eml+mbox" or, else, "MIXED_EXPORT_FOLDER:archives".
Expected<void> check_export_folder_kind(const std::filesystem::path& folder);

// The guards, in order: the folder's name and kind, written in this run, a passed check of this
// folder with this archive that still holds (archive unchanged, same files in the folder), and
// the mixed-content guard. Each failure is its text; nothing is touched.
Expected<void> check_plain_export_deletion(SharedPathList& written_paths, ArchiveCheckRecords& records,
                                           const std::filesystem::path& source, const std::filesystem::path& archive);

// Removes the folder tree, each folder reached from the one above it (FolderHandle::remove_all):
// links inside are removed as links, never followed. Failure: "Delete folder: …".
Expected<void> delete_export_folder(const std::filesystem::path& folder);

}  // namespace korvanta
