#pragma once
// The MBOX store: one MBOX file per folder beside the folder's directory (mbox_files.hpp) and the
// UIDs it holds in ".downloaded_uids" in the folder's directory, both written through
// mbox_writer.hpp. A message held from an earlier run keeps the entry of the last manifest; the
// check at the end of a run reads back what this run appended.
#include <cstdint>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <map>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "backup/mbox_appended.hpp"
#include "backup/mbox_damage.hpp"
#include "backup/mbox_files.hpp"
#include "backup/message_store.hpp"

namespace korvanta::backup {

// The manifest the last run left and when it was written: each folder's MBOX file is held against
// it once, when the folder is first opened (mbox_damage.hpp).
struct EarlierManifest {
  const ExportManifest* manifest = nullptr;
  std::optional<std::chrono::nanoseconds> written;
  // Set when that manifest was there but could not be read: no file can then be held against it.
  const bool* unreadable = nullptr;
};

class MboxStore : public MessageStore {
 public:
  // `appended`: records already written in this run; the store's own saves are added to them.
  explicit MboxStore(std::filesystem::path backup_root, std::vector<MboxAppended> appended = {},
                     EarlierManifest earlier = {})
      : root_(std::move(backup_root)), appended_(std::move(appended)), earlier_(earlier) {}

  std::unique_ptr<StoreFolder> open_folder(std::string_view name, FolderPlace place) override;
  bool needs_envelopes() const override { return true; }
  std::string format_word() const override { return "mbox"; }
  // The folder's MBOX file must exist and its UID list hold as many UIDs as the manifest records
  // (a missing or unreadable list is a warning); each entry that keeps its record's place is read
  // there: "{file}: UID {uid} at byte {offset} — {problem}" when it fails.
  void check_saved(const FolderManifest& folder, const FolderPlace& place, CopiesTally& tally) const override;
  // Reads back each record appended in this run, file by file, against its entry in `manifest`, the
  // run's: "{file}: message at byte {offset} — {problem}", the problem "no entry in the manifest"
  // for a record that has none.
  StoreRecheck recheck(const ExportManifest& manifest, const std::vector<FolderRunRecord>& records) const override;
  std::uint64_t kept_unread() const override { return kept_; }

 private:
  std::filesystem::path root_;
  // The warning of the folder's first opening, when its file was found damaged, and what the look
  // at it repaired.
  std::pair<std::optional<std::string>, const MboxRepair*> look_at_earlier_file(std::string_view name,
                                                                               const FolderPlace& place);

  AppendedFiles appended_;  // its folders append to their files' lists
  std::uint64_t kept_ = 0;
  EarlierManifest earlier_;
  std::mutex looked_mutex_;
  std::map<std::string, MboxRepair, std::less<>> looked_at_;  // folders whose file was held against the manifest
};

}  // namespace korvanta::backup
