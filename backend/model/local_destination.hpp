#pragma once
// The local destination of a backup or archive job and what decides its backup folder.
#include <filesystem>
#include <optional>
#include <string>

#include "common/json.hpp"
#include "model/job_type.hpp"

namespace korvanta {

// The export format of a local destination. "pst" is read but behaves as EML, except that every
// run fetches and rewrites every message.
enum class ExportFormat { Eml, Mbox, Pst };

// "mbox" for MBOX, "eml" for every other format.
inline std::string format_word(ExportFormat format) { return format == ExportFormat::Mbox ? "mbox" : "eml"; }

// "EML", "MBOX" or "PST": the format as the progress lines name it.
inline std::string format_label(ExportFormat format) {
  return format == ExportFormat::Mbox ? "MBOX" : format == ExportFormat::Pst ? "PST" : "EML";
}

struct LocalDestinationConfig {
  std::string folder_path;
  ExportFormat format = ExportFormat::Eml;
  std::optional<bool> fresh_folder;  // only true asks for a new backup folder

  bool wants_fresh_folder() const { return fresh_folder.value_or(false); }
};

// Reads the record from its JSON object; throws std::invalid_argument with the reader's message.
LocalDestinationConfig read_local_destination_config(const Json& value);

// What decides the backup folder of a job.
struct BackupDirChoice {
  std::filesystem::path destination;  // the user's folderPath
  JobKind kind = JobKind::Backup;
  ExportFormat format = ExportFormat::Eml;
  std::string source_email;
  std::string source_host;
  bool fresh_folder = false;
};

// The choice of a job of this type with this destination and source account.
BackupDirChoice backup_dir_choice(const LocalDestinationConfig& destination, JobType type, std::string source_email,
                                  std::string source_host);

}  // namespace korvanta
