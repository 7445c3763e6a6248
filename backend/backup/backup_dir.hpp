#pragma once
// The choice of the backup folder under the user's destination folder, and its markers
// ".backup_info" (written once) and ".last_run" (replaced on every later run).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "backup/backup_lock.hpp"
#include "common/expected.hpp"
#include "common/mount_modes.hpp"
#include "model/local_destination.hpp"

namespace korvanta::backup {

inline constexpr int kReusedCandidates = 99;

// The run's log line for a backup folder on a drive whose mount fixes the modes: its path and the
// file system ("exFAT").
inline constexpr const char* kNoPermissionsLine =
    "The drive holding \"{}\" keeps no permissions ({}): every file there is open to whoever its mount "
    "lets in, and what you own there is taken as yours.";

// The source e-mail (else host, else "unknown") with space " * / : < > ? \ | made "_".
std::string sanitize_account_name(std::string_view text);

// "<job>-<account>-<format>" for n = 1, then "… (n)", under the destination folder.
std::filesystem::path backup_dir_candidate(const std::string& job, const std::string& account,
                                           const std::string& format, const std::filesystem::path& destination,
                                           std::uint32_t n);

// Whether a stored backup belongs to the job's source: by e-mail when the job has one, else by
// host; trimmed, ASCII letters compared without case.
bool same_backup_source(std::string_view stored_email, std::string_view stored_host, std::string_view job_email,
                        std::string_view job_host);

// Whether a file with that extension (ASCII case ignored) lies in the folder or up to two folder
// levels below it (started at level 1); links are not followed.
bool dir_has_files_with_extension(const std::filesystem::path& folder, std::string_view extension, int level);

// The backup folder a job writes into: with a fresh folder the first free candidate; otherwise
// the newest earlier backup of the same source among the 99 candidates, else the legacy folder of
// the same source and format, else the first free candidate. None when all 99 candidates are
// backups of other accounts. Reads the disk, creates nothing.
std::optional<std::filesystem::path> resolve_backup_dir(const BackupDirChoice& choice);

// A backup folder that exists, is marked and is held by this run.
struct PreparedBackupDir {
  std::filesystem::path path;
  FileLock lock;
  ModeKeeping modes;  // of the drive holding it
};

// Chooses, creates, locks and marks the backup folder. Fails with a text for the user. `chosen`
// is what resolve_backup_dir answered for the same choice just before, when the caller has it.
Expected<PreparedBackupDir> prepare_output_dir(const BackupDirChoice& choice,
                                               std::optional<std::filesystem::path> chosen = std::nullopt);

}  // namespace korvanta::backup
