#pragma once
// What a run that went to its end did not save, named folder by folder from its folder records.
#include <cstdint>
#include <string>
#include <vector>

#include "backup/folder_run_record.hpp"

namespace korvanta::backup {

struct UnsavedReport {
  std::vector<std::string> names;  // of the folders not saved in full, decoded, in the run's order
  std::vector<std::string> texts;  // one per folder: what of it was not saved
};

UnsavedReport unsaved_report(const std::vector<FolderRunRecord>& records);

// The run's end when the report names anything: "Folders not saved in full: \"{}\", \"{}\"".
std::string unsaved_summary(const UnsavedReport& report);

}  // namespace korvanta::backup
