#pragma once
// What the next run finds of an MBOX file that an earlier run wrote, held against that run's
// manifest entries before the folder's messages are taken as held: a file emptied, cut, deleted or
// changed is found, kept aside when it holds anything, and its messages are saved again.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "backup/folder_names.hpp"
#include "backup/manifest.hpp"

namespace korvanta::backup {

// What the look at a folder's MBOX file found and did: the warning for the run's report (none when
// the file is intact or nothing could be done), where each record kept from a damaged file lies in
// the repaired one, and the UIDs whose records were not kept, with the name of the file set aside
// that still holds whatever is left of them ("" when none does).
struct MboxRepair {
  std::optional<std::string> warning;
  std::unordered_map<std::uint64_t, PackedPlace> moved;
  std::unordered_set<std::uint64_t> damaged;
  std::string kept_as;
};

// Looks at the folder's MBOX file: present, a regular file of the user's own (not_users_reason), at
// least as long as the end of the last record `earlier` places in it and, when its size differs
// from that end or it was modified or changed after `manifest_written`, each placed record read
// back against its checksum. When it fails, a link in its place is removed (not followed), an
// empty file of the user's left, anything else kept aside as "{name}.bad" (or "{name}.bad.1", … —
// never replacing one). A regular file of the user's own is replaced by a repaired one that holds
// each of its records that still reads back as saved, in their order, and the folder's UID list by
// the UIDs of those: only the others are saved again. Otherwise the UID list is emptied, so that
// every message is saved again.
MboxRepair set_damaged_mbox_aside(const std::filesystem::path& backup_root, const FolderPlace& place,
                                  const FolderManifest& earlier, std::optional<std::chrono::nanoseconds> manifest_written);

// The folder's MBOX file when the last manifest could not be read: no record of it can be proved
// as saved, so the file is kept aside as a damaged one is (a link removed), its UID list emptied and
// every message saved again; the warning says where the old file is kept.
MboxRepair set_unproven_mbox_aside(const std::filesystem::path& backup_root, const FolderPlace& place,
                                   std::string_view folder);

}  // namespace korvanta::backup
