/*
 * Passes lines between threads through one deque under one mutex, with room_ waking senders and
 * lines_ready_ waking the receiver. Each sender must call sender_done once after its last send, or
 * receive never reports the end. A receiver that stops early must call receiver_gone, or senders
 * blocked on a full channel stay blocked.
 */
#include "migration/line_channel.hpp"

namespace korvanta {

void LineChannel::send(std::string line) {
  std::unique_lock lock(mutex_);
  room_.wait(lock, [&] { return receiver_gone_ || lines_.size() < capacity_; });
  if (receiver_gone_) return;
  lines_.push_back(std::move(line));
  lines_ready_.notify_one();
}

void LineChannel::sender_done() {
  std::lock_guard lock(mutex_);
  --senders_;
  lines_ready_.notify_all();
}

std::optional<std::string> LineChannel::receive() {
  std::unique_lock lock(mutex_);
  lines_ready_.wait(lock, [&] { return !lines_.empty() || senders_ <= 0; });
  if (lines_.empty()) return std::nullopt;
  std::string line = std::move(lines_.front());
  lines_.pop_front();
  room_.notify_one();
  return line;
}

void LineChannel::receiver_gone() {
  std::lock_guard lock(mutex_);
  receiver_gone_ = true;
  lines_.clear();
  // Wakes all senders, because no later receive will free room for them one by one.
  room_.notify_all();
}

std::size_t LineChannel::queued() const {
  std::lock_guard lock(mutex_);
  return lines_.size();
}

}  // namespace korvanta
