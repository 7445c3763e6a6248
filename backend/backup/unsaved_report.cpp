#include "backup/unsaved_report.hpp"

#include <fmt/format.h>

#include "common/modified_utf7.hpp"

namespace korvanta::backup {
namespace {

std::size_t unsaved_in(const FolderRunRecord& record) {
  std::size_t saved = 0;
  for (std::uint32_t uid : record.uids)
    if (record.saved_uids.contains(uid) || record.empty_uids.contains(uid)) ++saved;
  return record.uids.size() - saved;
}

}  // namespace

UnsavedReport unsaved_report(const std::vector<FolderRunRecord>& records) {
  UnsavedReport report;
  for (const FolderRunRecord& record : records) {
    std::string name = decode_modified_utf7(record.backup_name);
    std::size_t missing = unsaved_in(record);
    if (record.reason == "list_failed")
      report.texts.push_back(fmt::format("Folder \"{}\" was not saved: it could not be searched.", name));
    else if (missing != 0)
      report.texts.push_back(
          fmt::format("Folder \"{}\": {} of {} messages were not saved.", name, missing, record.uids.size()));
    else
      continue;
    report.names.push_back(std::move(name));
  }
  return report;
}

std::string unsaved_summary(const UnsavedReport& report) {
  std::string joined;
  for (const std::string& name : report.names) joined += (joined.empty() ? "\"" : ", \"") + name + "\"";
  return "Folders not saved in full: " + joined;
}

}  // namespace korvanta::backup
