#pragma once
// Reads back one message that a backup run appended to an MBOX file and compares it with what was
// written and with what the server sent.
#include <filesystem>

#include "backup/manifest.hpp"
#include "common/expected.hpp"
#include "common/folder_handle.hpp"

namespace korvanta::backup {

// Passes when the record that the entry places in the MBOX file opens with a line beginning
// "From " and holds, with its quoting removed, the message of the entry's size and checksum,
// followed by the end piece. Otherwise fails with the problem: "{path}: {system's text}" when the
// file cannot be opened or positioned, else "content differs". The file is the one named `name` in
// `dir`, the folder that holds it. An entry without a place passes.
Expected<void> recheck_mbox_entry(const FolderHandle& dir, const std::string& name, const ManifestEntry& entry);

// Passes when the record that the entry places passes as recheck_mbox_entry passes it and its
// bytes, separator line included, still have `written`, the SHA-256 of the record as it was
// written; fails as above, and an entry without a place fails ("content differs").
Expected<void> recheck_written_mbox_record(const FolderHandle& dir, const std::string& name, const ManifestEntry& entry,
                                           const Digest& written);

// The record that the entry places in the MBOX file, when it passes as recheck_mbox_entry passes
// it; an entry without a place fails ("content differs"), as its record cannot be found.
Expected<std::string> intact_mbox_record(const FolderHandle& dir, const std::string& name, const ManifestEntry& entry);

}  // namespace korvanta::backup
