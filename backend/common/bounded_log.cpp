#include "common/bounded_log.hpp"

#include <algorithm>

namespace korvanta {

void RollingLog::push(std::string line) {
  if (lines_.size() >= capacity_) {
    auto dropped = std::min(drop_, lines_.size());
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(dropped));
  }
  lines_.push_back(std::move(line));
}

bool push_capped(std::vector<std::string>& list, std::string entry, std::size_t capacity) {
  if (list.size() >= capacity) return false;
  list.push_back(std::move(entry));
  return true;
}

}  // namespace korvanta
