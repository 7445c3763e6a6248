#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "common/expected.hpp"

namespace korvanta {

// The space kept free on a volume that a backup or an extraction writes to: 50 MiB.
inline constexpr std::uint64_t kKeptFreeBytes = 52'428'800;

// Bytes free to the caller on the volume that holds `path` (its nearest existing ancestor when the
// path does not exist). None when nothing of the path exists, the volume cannot be asked, or it
// reports 0 bytes free.
std::optional<std::uint64_t> available_space(const std::filesystem::path& path);

// The full disk at the path, with the bytes free on its volume now; `detail` is the system's words,
// which the page does not show.
Failure disk_full_failure(const std::filesystem::path& path, std::string detail = "");

// Saves into the folder at `path` that kept failing, `detail` saying how.
Failure write_failed_failure(const std::filesystem::path& path, std::string detail);

// True for an error that means the disk or the user's quota is full.
bool is_disk_full(const std::error_code& error);

// The failure a failed write answers with: the full disk of `path` when the disk or quota is
// full, else "WRITE_FAILED".
Failure write_error_code(const std::filesystem::path& path, const std::error_code& error);

// Whether a bare file name is one of a backup's mail or bookkeeping files: EML, MBOX, JSON and
// text files, a folder's ".uidvalidity", and the backup folder's ".backup_info" marker.
bool is_mail_file_name(std::string_view file_name);

// The path as UTF-8 text; bytes that are not UTF-8 become U+FFFD.
std::string path_text(const std::filesystem::path& path);

}  // namespace korvanta
