#pragma once
// The EML store: one "<uid>.eml" per message in its folder's directory (eml_files.hpp), each file
// kept read and hashed against the manifest's checksum every run (a copy that no longer matches
// is moved aside and its message fetched again), and the re-read of every file the manifest
// names.
#include <chrono>
#include <filesystem>
#include <optional>
#include <memory>

#include "backup/message_store.hpp"
#include "common/tasks.hpp"

namespace korvanta::backup {

class EarlyReadings;

class EmlStore : public MessageStore {
 public:
  // The files a check reads side by side before it counts what they show.
  static constexpr std::size_t kFilesCheckedAtOnce = 8192;

  // Whether a run keeps the files it finds, or fetches and writes every message again.
  enum class Held { Kept, Rewritten };

  // `manifest_written`: when the last manifest was written (files set aside since are named).
  EmlStore(std::filesystem::path backup_root, Held held,
           std::shared_ptr<const EarlyReadings> early = nullptr,
           std::optional<std::chrono::nanoseconds> manifest_written = std::nullopt)
      : root_(std::move(backup_root)),
        held_(held),
        early_(std::move(early)),
        manifest_written_(manifest_written),
        pool_(std::make_unique<TaskPool>(core_threads())),
        flusher_(std::make_unique<TaskPool>(1)) {}

  std::unique_ptr<StoreFolder> open_folder(std::string_view name, FolderPlace place) override;
  std::vector<std::unique_ptr<StoreFolder>> open_looked_at(const std::vector<NamedPlace>& folders) override;
  bool rewrites_held() const override { return held_ == Held::Rewritten; }
  std::string format_word() const override { return "eml"; }
  // Re-reads the file of each entry and compares its SHA-256: "Missing: …", "Read error: …",
  // "Hash mismatch: …".
  void check_saved(const FolderManifest& folder, const FolderPlace& place, CopiesTally& tally) const override;
  // check_saved over every folder of the manifest, the folder map read again from the disk.
  StoreRecheck recheck(const ExportManifest& manifest, const std::vector<FolderRunRecord>& records) const override;

 private:
  // `dirs`: the directory of each of `folders`.
  void check_folders(const std::vector<const FolderManifest*>& folders, const std::vector<std::filesystem::path>& dirs,
                     CopiesTally& tally) const;

  std::filesystem::path root_;
  Held held_;
  std::shared_ptr<const EarlyReadings> early_;  // files read ahead; may be none
  std::optional<std::chrono::nanoseconds> manifest_written_;
  std::unique_ptr<TaskPool> pool_;              // writes and reads files side by side
  std::unique_ptr<TaskPool> flusher_;           // makes written files durable while more are written
};

}  // namespace korvanta::backup
