#pragma once
// Failed saves in a row, the failure that stops the run after them and the free-space check of a run.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/expected.hpp"

namespace korvanta::backup {

inline constexpr std::uint32_t kFailedSavesInARow = 10;
inline constexpr std::uint32_t kSavesBetweenSpaceChecks = 100;

enum class SaveFailureDecision { KeepGoing, SkipFolder, StopRun };

struct SaveFailureStreak {
  std::optional<std::string> first_folder;
  std::uint32_t failures = 0;
  bool other_folder = false;
  bool folder_skipped = false;
  // After a successful save.
  void reset() { *this = SaveFailureStreak{}; }
};

// Ten failed saves in a row in one folder cost the rest of it once; ten more in a row, or ten
// that span two folders, stop the run.
SaveFailureDecision note_failed_save(SaveFailureStreak& streak, std::string_view folder);

// WriteFailed "{backup folder}|{detail}" with "|" made "/", control characters made spaces and
// the detail trimmed.
Failure write_failed(const std::filesystem::path& backup_root, std::string_view detail);

// DiskFull for the backup folder when less than 50 MiB are free on its volume.
Expected<void> check_free_space(const std::filesystem::path& backup_root);

}  // namespace korvanta::backup
