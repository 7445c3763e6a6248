#pragma once
// The bounded lists of a job's log: a rolling log that makes room by dropping a block of its
// oldest lines, and a capped list that keeps its first entries and drops what comes later.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace korvanta {

// Holds at most `capacity` lines, oldest first. When it is full, its `drop` oldest lines go
// before the next line is added, so a full log of 500 lines with a drop of 100 holds 401 after one
// more push.
class RollingLog {
 public:
  RollingLog(std::size_t capacity, std::size_t drop) : capacity_(capacity), drop_(drop) {}

  void push(std::string line);

  const std::deque<std::string>& lines() const { return lines_; }
  std::size_t size() const { return lines_.size(); }
  std::vector<std::string> copy() const { return {lines_.begin(), lines_.end()}; }

 private:
  std::size_t capacity_;
  std::size_t drop_;
  std::deque<std::string> lines_;
};

// Appends the entry unless the list already holds `capacity` entries; then the entry is dropped.
// Answers whether it was kept.
bool push_capped(std::vector<std::string>& list, std::string entry, std::size_t capacity);

}  // namespace korvanta
