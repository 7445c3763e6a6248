/*
 * Decides what a failed save costs from a streak the caller keeps and resets after a success, and
 * builds the failures for bad writes and full disks.
 */
#include "backup/save_failures.hpp"

#include "common/disk_space.hpp"
#include "common/unicode_text.hpp"
#include "common/utf8.hpp"

namespace korvanta::backup {

SaveFailureDecision note_failed_save(SaveFailureStreak& streak, std::string_view folder) {
  std::uint32_t before = streak.failures++;
  if (before == 0) {
    streak.first_folder = std::string(folder);
    return SaveFailureDecision::KeepGoing;
  }
  if (!streak.first_folder || *streak.first_folder != folder) streak.other_folder = true;
  if (streak.failures < kFailedSavesInARow) return SaveFailureDecision::KeepGoing;
  // Ten failures in A skip A and restart the count but keep folder_skipped, so ten more in B, with
  // no success between, stop the run.
  if (streak.other_folder || streak.folder_skipped) return SaveFailureDecision::StopRun;
  streak.first_folder.reset();
  streak.failures = 0;
  streak.other_folder = false;
  streak.folder_skipped = true;
  return SaveFailureDecision::SkipFolder;
}

Failure write_failed(const std::filesystem::path& backup_root, std::string_view detail) {
  std::string cleaned;
  // Cleaned before trimming, so a line break at the end goes too: "a|b\n" gives "a/b".
  for (char32_t cp : code_points(detail)) append_utf8(cleaned, cp == U'|' ? U'/' : is_control_character(cp) ? U' ' : cp);
  return write_failed_failure(backup_root, std::string(trim_unicode_white_space(cleaned)));
}

Expected<void> check_free_space(const std::filesystem::path& backup_root) {
  auto free = available_space(backup_root);
  // When available_space gives no value, the check passes.
  if (free && *free < kKeptFreeBytes) return disk_full_failure(backup_root);
  return {};
}

}  // namespace korvanta::backup
