#pragma once
// A thing that goes wrong with messages of one folder, told as a warning the first time and once
// more the tenth time, with how many it met then; the times between only count.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvanta::backup {

class CountedWarning {
 public:
  // `one`: what happened to a message ("could not be read"); `many`: to several ("could not be
  // fetched").
  CountedWarning(std::string_view one, std::string_view many) : one_(one), many_(many) {}

  // Counts the message `uid` of `folder` (as shown); adds the warning to `warnings` when it is told.
  void note(std::vector<std::string>& warnings, std::string_view folder, std::uint32_t uid);
  std::uint32_t count() const { return count_; }

 private:
  std::string_view one_;
  std::string_view many_;
  std::uint32_t count_ = 0;
};

}  // namespace korvanta::backup
