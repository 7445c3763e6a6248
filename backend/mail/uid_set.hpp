#pragma once
// A folder's UIDs as a set, at the width of where they come from: four bytes as IMAP carries them
// (1 to 2^32-1), eight as a backup's files keep them (a manifest's "uid" is any 64-bit number).
#include <concepts>
#include <cstdint>
#include <vector>

namespace korvanta {

using WireUid = std::uint32_t;
using FileUid = std::uint64_t;

// UIDs kept sorted, each once, and found by binary search. A UID above all held joins at the end, as
// a folder's messages come in ascending order; one out of that order waits in a short sorted list of
// its own, merged in once it holds kMergeAt UIDs: a UID out of order costs a step through that list
// and a share of one pass over the set (a folder saved wholly backwards, a pass every kMergeAt UIDs).
// A UID goes in and is asked for at the set's width or narrower: a wire UID widens into a file set,
// a file's UID, which a manifest may give above 2^32-1, never wraps into a wire set's.
template <std::unsigned_integral Uid>
class UidSet {
 public:
  static constexpr std::size_t kMergeAt = 1024;

  UidSet() = default;
  // The UIDs in any order, duplicates among them.
  explicit UidSet(std::vector<Uid> uids);

  template <std::unsigned_integral U>
    requires(sizeof(U) <= sizeof(Uid))
  void insert(U uid) {
    add(uid);
  }
  template <std::unsigned_integral U>
    requires(sizeof(U) <= sizeof(Uid))
  bool contains(U uid) const {
    return holds(uid);
  }
  bool empty() const { return sorted_.empty() && late_.empty(); }
  std::size_t size() const { return sorted_.size() + late_.size(); }

  // Calls `each` with every UID, ascending.
  template <class Each>
  void for_each(Each&& each) const {
    auto a = sorted_.begin(), b = late_.begin();
    while (a != sorted_.end() || b != late_.end())
      each(b == late_.end() || (a != sorted_.end() && *a < *b) ? *a++ : *b++);
  }

 private:
  void add(Uid uid);
  bool holds(Uid uid) const;

  std::vector<Uid> sorted_;
  std::vector<Uid> late_;  // each below sorted_.back() when it came, so none in sorted_
};

using WireUidSet = UidSet<WireUid>;
using FileUidSet = UidSet<FileUid>;

extern template class UidSet<WireUid>;
extern template class UidSet<FileUid>;

}  // namespace korvanta
