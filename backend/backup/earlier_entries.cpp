/*
 * Moves the entries of a manifest into separately mapped blocks and finds them there by two binary
 * searches, which rest on the UID order that take() watches. take() gathers folder by folder into
 * read_; settle() then moves each folder to taken_ or back into the manifest, where rest_ finds
 * its entries. After that find() and let_go() can be used, until give_back() returns what is left.
 */
#include "backup/earlier_entries.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace korvanta::backup {

EntryBlock::EntryBlock(std::span<ManifestEntry> entries) : count_(entries.size()) {
  // mmap refuses a length of zero, so an empty block maps no room at all.
  if (count_ == 0) return;
  void* room = ::mmap(nullptr, count_ * sizeof(ManifestEntry), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                      -1, 0);
  if (room == MAP_FAILED) throw std::bad_alloc();
  entries_ = static_cast<ManifestEntry*>(room);
  std::uninitialized_move(entries.begin(), entries.end(), entries_);
}

EntryBlock::~EntryBlock() { release(); }

EntryBlock::EntryBlock(EntryBlock&& other) noexcept
    : entries_(std::exchange(other.entries_, nullptr)), count_(std::exchange(other.count_, 0)) {}

EntryBlock& EntryBlock::operator=(EntryBlock&& other) noexcept {
  if (this != &other) {
    release();
    entries_ = std::exchange(other.entries_, nullptr);
    count_ = std::exchange(other.count_, 0);
  }
  return *this;
}

void EntryBlock::release() {
  if (!entries_) return;
  // munmap runs no destructors, so the entries are destroyed first.
  std::destroy_n(entries_, count_);
  ::munmap(entries_, count_ * sizeof(ManifestEntry));
  entries_ = nullptr;
  count_ = 0;
}

EarlierEntries::EarlierEntries(const ExportManifest& manifest) : rest_(manifest) {}

void EarlierEntries::add_block(Reading& r) {
  // Needs a filling that is not empty. The UID and the number are taken before the entries are
  // moved out.
  FileUid last = r.filling.back().uid;
  std::size_t n = r.filling.size();
  r.blocks.push_back(Block{EntryBlock(r.filling), std::vector<bool>(n), n, last});
  r.filling.clear();
}

void EarlierEntries::take(std::size_t folder, ManifestEntry entry) {
  if (folder >= read_.size()) {
    // The folder before is read whole: what follows its full blocks makes one more.
    if (!read_.empty() && !read_.back().blocks.empty() && !read_.back().filling.empty()) add_block(read_.back());
    if (!read_.empty()) read_.back().filling.shrink_to_fit();
    // Folders passed over without an entry get an empty Reading, so that read_[k] stays in step
    // with manifest.folders[k].
    read_.resize(folder + 1);
  }
  Reading& r = read_[folder];
  const ManifestEntry* before = !r.filling.empty() ? &r.filling.back() : nullptr;
  FileUid last = before ? before->uid : r.blocks.empty() ? 0 : r.blocks.back().last_uid;
  // Equal UIDs still count as in order; one step backwards marks the folder for good.
  r.in_order = r.in_order && entry.uid >= last;
  r.filling.push_back(std::move(entry));
  if (r.filling.size() == kBlockEntries) add_block(r);
}

std::vector<ManifestEntry> EarlierEntries::entries_of(Reading& r) {
  std::vector<ManifestEntry> entries;
  entries.reserve(r.blocks.size() * kBlockEntries + r.filling.size());
  for (Block& b : r.blocks) {
    std::span<ManifestEntry> held = b.held.entries();
    entries.insert(entries.end(), std::make_move_iterator(held.begin()), std::make_move_iterator(held.end()));
    b.held = EntryBlock({});
  }
  entries.insert(entries.end(), std::make_move_iterator(r.filling.begin()), std::make_move_iterator(r.filling.end()));
  return entries;
}

void EarlierEntries::settle(ExportManifest& manifest) {
  if (!read_.empty() && !read_.back().blocks.empty() && !read_.back().filling.empty()) add_block(read_.back());
  std::unordered_map<std::string_view, std::size_t> listed;
  for (const FolderManifest& f : manifest.folders) ++listed[f.name];
  for (std::size_t k = 0; k < read_.size() && k < manifest.folders.size(); ++k) {
    Reading& r = read_[k];
    const std::string& name = manifest.folders[k].name;
    // taken_ is keyed by name, so a folder listed twice cannot be kept there; its entries return
    // to the manifest, as do those out of order or without a full block.
    if (!r.blocks.empty() && r.in_order && listed[name] == 1)
      taken_[name] = Taken{k, std::move(r.blocks)};
    else
      manifest.folders[k].entries = entries_of(r);
    r = Reading{};
  }
  read_.clear();
  rest_ = ManifestIndex(manifest);
}

std::optional<EarlierEntries::Place> EarlierEntries::place_of(const Taken& taken, FileUid uid) {
  // The first block whose last UID reaches `uid` is the one to search. With UIDs 1 to 5000 the
  // blocks end at 4096 and 5000, so 4500 lies in the second, at entry 403.
  auto block = std::ranges::lower_bound(taken.blocks, uid, {}, &Block::last_uid);
  if (block == taken.blocks.end()) return std::nullopt;
  std::span<ManifestEntry> entries = block->held.entries();
  auto at = std::ranges::lower_bound(entries, uid, {}, &ManifestEntry::uid);
  // A block let go whole has no entries, so the search ends here before its emptied `gone` is
  // read.
  if (at == entries.end() || at->uid != uid) return std::nullopt;
  Place place{static_cast<std::size_t>(block - taken.blocks.begin()), static_cast<std::size_t>(at - entries.begin())};
  if (block->gone[place.entry]) return std::nullopt;
  return place;
}

const ManifestEntry* EarlierEntries::find(std::string_view folder, FileUid uid) const {
  auto taken = taken_.find(std::string(folder));
  if (taken == taken_.end()) return rest_.find(folder, uid);
  auto place = place_of(taken->second, uid);
  return place ? &taken->second.blocks[place->block].held.entries()[place->entry] : nullptr;
}

void EarlierEntries::let_go(std::string_view folder, FileUid uid) {
  auto taken = taken_.find(std::string(folder));
  if (taken == taken_.end()) return;
  auto place = place_of(taken->second, uid);
  if (!place) return;
  Block& block = taken->second.blocks[place->block];
  block.gone[place->entry] = true;
  if (--block.left > 0) return;
  // last_uid stays, since the search over the blocks still goes by it.
  block.held = EntryBlock({});
  block.gone = {};
}

void EarlierEntries::give_back(ExportManifest& manifest) {
  for (auto& [name, taken] : taken_) {
    // The place was noted by settle(), so the folders of `manifest` must still stand in the same
    // order.
    std::vector<ManifestEntry>& entries = manifest.folders[taken.folder].entries;
    std::size_t left = 0;
    for (const Block& b : taken.blocks) left += b.left;
    entries.reserve(left);
    for (Block& b : taken.blocks) {
      std::span<ManifestEntry> held = b.held.entries();
      for (std::size_t i = 0; i < held.size(); ++i)
        if (!b.gone[i]) entries.push_back(std::move(held[i]));
      b.held = EntryBlock({});
    }
  }
  taken_.clear();
  rest_ = ManifestIndex();
}

}  // namespace korvanta::backup
