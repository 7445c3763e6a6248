#pragma once
// What the next run finds of an MBOX file that an earlier run wrote, held against that run's
// manifest entries before the folder's messages are taken as held: a file emptied, cut, deleted or
// changed is found, kept aside when it holds anything, and its messages are saved again.
#include <chrono>
#include <optional>
#include <string>

#include "backup/folder_names.hpp"
#include "backup/manifest.hpp"

namespace korvanta::backup {

// Looks at the folder's MBOX file: present, a regular file of the user's own (not_own_error), at
// least as long as the end of the last record `earlier` places in it and, when its size differs
// from that end or it was modified or changed after `manifest_written`, each placed record read
// back against its checksum. When it fails, a link in its place is removed (not followed), an
// empty file of the user's left, anything else renamed to "{name}.bad" (or "{name}.bad.1", … —
// never replacing one), and the folder's UID list is emptied, so that every message is saved
// again. Answers the warning for the run's report, none when the file is intact or nothing could
// be done.
std::optional<std::string> set_damaged_mbox_aside(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                                                  const FolderManifest& earlier,
                                                  std::optional<std::chrono::nanoseconds> manifest_written);

}  // namespace korvanta::backup
