/*
 * Reads a local destination from JSON and combines it with the job's type and source account into
 * a BackupDirChoice.
 */
#include "model/local_destination.hpp"

#include <array>

#include "common/record_reader.hpp"

namespace korvanta {

LocalDestinationConfig read_local_destination_config(const Json& value) {
  // A new export format needs its word here before a page can choose it.
  static constexpr std::array<std::pair<const char*, ExportFormat>, 3> kFormats = {
      {{"eml", ExportFormat::Eml}, {"mbox", ExportFormat::Mbox}, {"pst", ExportFormat::Pst}}};
  LocalDestinationConfig d;
  read_record(value, "LocalDestinationConfig",
              {{"folderPath", [&](const Json& v) { d.folder_path = read_path(v); }},
               {"format", [&](const Json& v) { d.format = read_variant(v, kFormats); }},
               {"freshFolder", [&](const Json& v) { d.fresh_folder = read_optional_bool(v); }}},
              {"folderPath", "format"});
  return d;
}

BackupDirChoice backup_dir_choice(const LocalDestinationConfig& destination, JobType type, std::string source_email,
                                  std::string source_host) {
  // The values are positional, and source_email and source_host are both strings, so swapping them
  // would still compile. The job type is reduced to its kind first, so a migration and a backup
  // give the same choice.
  return BackupDirChoice{destination.folder_path,   job_kind(type),         destination.format,
                         std::move(source_email),   std::move(source_host), destination.wants_fresh_folder()};
}

}  // namespace korvanta
