/*
 * Groups written records into contiguous stretches per file, and finds each file's list through a
 * map from a joined key to its index.
 */
#include "backup/mbox_appended.hpp"

#include <utility>

namespace korvanta::backup {
namespace {

// A path holds no NUL, so the first one ends it and different pairs never share a key.
std::string key_of(const std::string& folder, const std::filesystem::path& mbox_path) {
  return mbox_path.native() + '\0' + folder;
}

}  // namespace

void MboxAppended::add(std::uint64_t offset, std::uint64_t length, const Digest& written) {
  // `written_.size()` is read before the push, so it is this record's index: lengths 100 and 50 at
  // 0 and 100 share one stretch, then offset 200 opens another with `first` 2.
  if (stretches_.empty() || offset != stretches_.back().end) stretches_.push_back(Stretch{offset, offset, written_.size()});
  stretches_.back().end = offset + length;
  written_.push_back(written);
}

AppendedFiles::AppendedFiles(std::vector<MboxAppended> files) {
  for (MboxAppended& f : files) {
    places_.emplace(key_of(f.folder(), f.mbox_path()), files_.size());
    files_.push_back(std::move(f));
  }
}

MboxAppended& AppendedFiles::of(const std::string& folder, const std::filesystem::path& mbox_path) {
  auto [place, added] = places_.try_emplace(key_of(folder, mbox_path), files_.size());
  if (added) files_.emplace_back(folder, mbox_path);
  return files_[place->second];
}

}  // namespace korvanta::backup
