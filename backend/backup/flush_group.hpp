#pragma once
// When messages written by a store are made durable together: once this many bytes or messages
// wait, or the first of them has waited this long, as soon as the flush before has ended (and at
// four times as many at the latest); and always before the folder pass leaves the folder or the
// run writes a manifest. One flush for a group instead of one per message or bundle. Files wait
// for their flush closed, so a group's size is no matter of open files.
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace korvanta::backup {

inline constexpr std::uint64_t kFlushBytes = 8 * 1024 * 1024;
inline constexpr std::size_t kFlushMessages = 256;
inline constexpr std::chrono::milliseconds kFlushAge{250};
inline constexpr std::uint64_t kFullBytes = 4 * kFlushBytes;
inline constexpr std::size_t kFullMessages = 4 * kFlushMessages;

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
  // So many wait that the next message waits for the flush before.
  bool full() const { return bytes_ >= kFullBytes || messages_ >= kFullMessages; }
  void clear() { *this = FlushGroup(); }

 private:
  std::size_t messages_ = 0;
  std::uint64_t bytes_ = 0;
  std::chrono::steady_clock::time_point first_;
};

}  // namespace korvanta::backup
