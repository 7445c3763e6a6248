#pragma once
// A set of a folder's UIDs at four bytes each, for a run that holds one for every message it saves.
#include <cstdint>
#include <vector>

namespace korvanta::backup {

// UIDs kept sorted and found by binary search. A UID above all held joins at the end, as a folder's
// messages come in ascending order; one out of that order waits in a short sorted list of its own,
// merged in once it holds kMergeAt UIDs: a UID out of order costs a step through that list and a
// share of one pass over the set (a folder saved wholly backwards, a pass every kMergeAt UIDs).
class UidSet {
 public:
  static constexpr std::size_t kMergeAt = 1024;

  void insert(std::uint32_t uid);
  bool contains(std::uint32_t uid) const;
  bool empty() const { return sorted_.empty() && late_.empty(); }

 private:
  std::vector<std::uint32_t> sorted_;
  std::vector<std::uint32_t> late_;  // each below sorted_.back() when it came
};

}  // namespace korvanta::backup
