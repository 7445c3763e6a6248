#pragma once
// The MBOX files of a backup folder: one per folder beside the folder's directory, a record per
// message (separator line, quoted body, end piece).
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "backup/folder_names.hpp"

namespace korvanta::backup {

// Where one appended MBOX record lies in its file and what it holds, so the copy can be checked
// later.
struct MboxAppendInfo {
  std::array<std::uint8_t, 32> record_sha256{};   // SHA-256 of the whole record as written
  std::vector<std::uint64_t> quote_offsets;  // each inserted ">", counted from the body's first byte
  std::array<std::uint8_t, 32> message_sha256{};  // and of the message as fetched
  std::uint64_t record_offset = 0;
  std::uint64_t record_len = 0;
};

// The folder's directory inside the backup folder with ".mbox" added to its last component.
std::filesystem::path mbox_path_for_folder(const FolderDirs& dirs, const std::filesystem::path& backup_root,
                                           std::string_view imap_name);
// The same for the folder's directory `dir`.
std::filesystem::path mbox_path_for_folder(const DirPath& dir, const std::filesystem::path& backup_root);

// The message with one more ">" before every line that is ">" any number of times, then "From ",
// header lines included, and where they went: no other reader then takes such a line for the
// start of the next message, and a reader that takes one ">" off each such line gets the message
// back exactly, also a line that already began ">From ".
struct QuotedBody {
  std::string body;
  std::vector<std::uint64_t> quote_offsets;
};
QuotedBody quote_mbox_body(std::string_view message);

// One message's record (separator line, quoted body, end piece) and what its info tells of it;
// where it lies is the writer's to fill in.
struct MboxRecord {
  std::string bytes;
  MboxAppendInfo info;
};
MboxRecord mbox_record(std::string_view from_text, std::string_view bytes);

}  // namespace korvanta::backup
