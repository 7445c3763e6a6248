#pragma once
// A bounded channel of text lines from a fixed number of senders to one receiver. A full channel
// makes a sender wait; once the receiver is gone, lines are dropped without waiting.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace korvanta {

class LineChannel {
 public:
  LineChannel(std::size_t capacity, int senders) : capacity_(capacity), senders_(senders) {}

  // Queues the line, waiting while the channel is full; drops it when the receiver is gone.
  void send(std::string line);
  // One sender has sent its last line.
  void sender_done();
  // The oldest line, waiting while none is queued and a sender is left; none once every sender
  // is done and every line taken.
  std::optional<std::string> receive();
  // The receiver will take no more lines: queued ones are dropped, waiting senders go on.
  void receiver_gone();
  // How many lines wait.
  std::size_t queued() const;

 private:
  const std::size_t capacity_;
  mutable std::mutex mutex_;
  std::condition_variable room_;
  std::condition_variable lines_ready_;
  std::deque<std::string> lines_;
  int senders_;
  bool receiver_gone_ = false;
};

}  // namespace korvanta
