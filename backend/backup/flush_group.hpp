#pragma once
// When messages written by a store are made durable together: once this many bytes or messages
// wait, or the first of them has waited this long; and always before the folder pass leaves the
// folder or the run writes a manifest. One flush for a group instead of one per message or bundle.
// A store keeps at most two groups' files open (one filling, one being flushed): the count stays
// well below the usual limit of 1024 open files.
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace korvanta::backup {

inline constexpr std::uint64_t kFlushBytes = 8 * 1024 * 1024;
inline constexpr std::size_t kFlushMessages = 256;
inline constexpr std::chrono::milliseconds kFlushAge{250};

// The messages written since the last flush, counted.
class FlushGroup {
 public:
  void add(std::uint64_t bytes) {
    if (messages_ == 0) first_ = std::chrono::steady_clock::now();
    messages_ += 1;
    bytes_ += bytes;
  }
  bool due() const {
    return bytes_ >= kFlushBytes || messages_ >= kFlushMessages ||
           (messages_ > 0 && std::chrono::steady_clock::now() - first_ >= kFlushAge);
  }
  void clear() { *this = FlushGroup(); }

 private:
  std::size_t messages_ = 0;
  std::uint64_t bytes_ = 0;
  std::chrono::steady_clock::time_point first_;
};

}  // namespace korvanta::backup
