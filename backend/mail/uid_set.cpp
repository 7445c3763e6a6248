/*
 * Keeps UIDs in two sorted vectors with no value in common, which add fills and holds searches.
 */
#include "mail/uid_set.hpp"

#include <algorithm>

namespace korvanta {

template <std::unsigned_integral Uid>
UidSet<Uid>::UidSet(std::vector<Uid> uids) : sorted_(std::move(uids)) {
  std::sort(sorted_.begin(), sorted_.end());
  sorted_.erase(std::unique(sorted_.begin(), sorted_.end()), sorted_.end());
}

template <std::unsigned_integral Uid>
void UidSet<Uid>::add(Uid uid) {
  // Each UID in late_ is below sorted_.back(), so a UID above that is new to both lists.
  if (sorted_.empty() || uid > sorted_.back()) {
    sorted_.push_back(uid);
    return;
  }
  // A UID held in both lists would be counted twice by size().
  if (std::binary_search(sorted_.begin(), sorted_.end(), uid)) return;
  auto at = std::lower_bound(late_.begin(), late_.end(), uid);
  if (at != late_.end() && *at == uid) return;
  late_.insert(at, uid);
  if (late_.size() < kMergeAt) return;
  // Marks where the second sorted run begins, as inplace_merge needs.
  std::size_t held = sorted_.size();
  sorted_.insert(sorted_.end(), late_.begin(), late_.end());
  std::inplace_merge(sorted_.begin(), sorted_.begin() + static_cast<std::ptrdiff_t>(held), sorted_.end());
  late_.clear();
}

template <std::unsigned_integral Uid>
bool UidSet<Uid>::holds(Uid uid) const {
  return std::binary_search(sorted_.begin(), sorted_.end(), uid) || std::binary_search(late_.begin(), late_.end(), uid);
}

// The member bodies are defined here, so another width needs its own line to link.
template class UidSet<WireUid>;
template class UidSet<FileUid>;

}  // namespace korvanta
