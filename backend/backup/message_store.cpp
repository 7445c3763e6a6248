/*
 * Chooses the store for a run's format or a manifest's format word, and closes a check's list of
 * problems with the counts it left out.
 */
#include "backup/message_store.hpp"

#include "backup/eml_store.hpp"
#include "backup/mbox_store.hpp"
#include "common/modified_utf7.hpp"

namespace korvanta::backup {

std::vector<std::unique_ptr<StoreFolder>> MessageStore::open_looked_at(const std::vector<NamedPlace>&) { return {}; }

std::unique_ptr<MessageStore> open_message_store(ExportFormat format, const std::filesystem::path& backup_root,
                                                 std::optional<std::chrono::nanoseconds> manifest_written,
                                                 std::shared_ptr<const EarlyReadings> early,
                                                 const ExportManifest* previous, const bool* previous_unreadable) {
  switch (format) {
    case ExportFormat::Mbox:
      return std::make_unique<MboxStore>(backup_root, std::vector<MboxAppended>{},
                                         EarlierManifest{previous, manifest_written, previous_unreadable});
    // PST runs go through the EML store too, in its Rewritten mode and without the early readings.
    case ExportFormat::Pst:
      return std::make_unique<EmlStore>(backup_root, EmlStore::Held::Rewritten);
    case ExportFormat::Eml:
      break;
  }
  return std::make_unique<EmlStore>(backup_root, EmlStore::Held::Kept, std::move(early), manifest_written);
}

// No earlier manifest is passed on, so opening a folder of this MBOX store neither cuts its file
// nor sets it aside.
std::unique_ptr<MessageStore> store_named_by(std::string_view format_word, const std::filesystem::path& backup_root) {
  if (format_word == "mbox") return std::make_unique<MboxStore>(backup_root);
  if (format_word == "eml") return std::make_unique<EmlStore>(backup_root, EmlStore::Held::Kept);
  return nullptr;
}

// A folder with 53 problems gets "3 more problems not listed"; one with exactly 50 gets no line.
// Each call appends its lines anew, so it belongs once, after the counting.
void CopiesTally::tell_unlisted() {
  for (const auto& [folder, count] : problems_by_folder)
    if (count > kListedProblemsPerFolder)
      issues.push_back(decode_modified_utf7(folder) + ": " + std::to_string(count - kListedProblemsPerFolder) +
                       " more problems not listed");
}

}  // namespace korvanta::backup
