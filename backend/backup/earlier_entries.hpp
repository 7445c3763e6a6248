#pragma once
// The entries of the last run's manifest while a run gathers its own, found by folder and UID. An
// entry the run gathers again (of the same folder and UID) is let go: it is found no more, and the
// room of a block of entries goes back to the system once each of its entries is let go, so that
// a folder's entries are not held twice, once in each manifest, while the run walks the folder.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backup/manifest.hpp"

namespace korvanta::backup {

// Entries in room mapped for them alone, given back to the system when the block goes (what the
// allocator keeps of freed room would otherwise stay with the process).
class EntryBlock {
 public:
  // Moves the entries into the block.
  explicit EntryBlock(std::span<ManifestEntry> entries);
  ~EntryBlock();
  EntryBlock(EntryBlock&& other) noexcept;
  EntryBlock& operator=(EntryBlock&& other) noexcept;
  EntryBlock(const EntryBlock&) = delete;
  EntryBlock& operator=(const EntryBlock&) = delete;

  std::span<ManifestEntry> entries() const { return {entries_, count_}; }

 private:
  void release();

  ManifestEntry* entries_ = nullptr;
  std::size_t count_ = 0;
};

class EarlierEntries {
 public:
  // The most entries of one block.
  static constexpr std::size_t kBlockEntries = 4096;

  EarlierEntries() = default;
  // Finds the entries where `manifest` holds them and lets none go (the manifest outlives this).
  explicit EarlierEntries(const ExportManifest& manifest);
  EarlierEntries(EarlierEntries&&) noexcept = default;
  EarlierEntries& operator=(EarlierEntries&&) noexcept = default;

  // Takes each entry as a manifest is read (a ManifestEntrySink: the folders one after another).
  void take(std::size_t folder, ManifestEntry entry);
  // Once `manifest` is read: a folder that it lists once, in UID order (as a run writes it), with at
  // least a block of entries keeps them here; the entries of every other folder go into it in
  // `manifest` and are found there (the manifest outlives this, or gets them back first).
  void settle(ExportManifest& manifest);

  // The folder's entry of `uid` (its first where the folder lists the UID twice), none once let go.
  const ManifestEntry* find(std::string_view folder, FileUid uid) const;
  // The run has gathered the folder's message of `uid`: its entry here is let go, when it has one
  // in blocks of its own.
  void let_go(std::string_view folder, FileUid uid);
  // Puts the entries taken and not let go back into the folders of `manifest` they were taken
  // from, in their order, and holds none any more.
  void give_back(ExportManifest& manifest);

 private:
  // A block's entries, in UID order, and which of them are let go.
  struct Block {
    EntryBlock held;
    std::vector<bool> gone;
    std::size_t left = 0;
    FileUid last_uid = 0;
  };
  // A folder's entries taken into blocks, in UID order, and its place among the manifest's folders.
  struct Taken {
    std::size_t folder = 0;
    std::vector<Block> blocks;
  };
  // A folder's entries as the manifest is read: its full blocks, and the entries after them.
  struct Reading {
    std::vector<Block> blocks;
    std::vector<ManifestEntry> filling;
    bool in_order = true;
  };

  struct Place {
    std::size_t block;
    std::size_t entry;
  };
  static void add_block(Reading& r);
  // The folder's entries back in one list, in their order.
  static std::vector<ManifestEntry> entries_of(Reading& r);

  // Where the folder's entry of `uid` lies, when it holds one not let go.
  static std::optional<Place> place_of(const Taken& taken, FileUid uid);

  std::vector<Reading> read_;  // per folder of the manifest, while it is read
  std::unordered_map<std::string, Taken> taken_;
  ManifestIndex rest_;  // the folders whose entries were left in the manifest
};

}  // namespace korvanta::backup
