#pragma once
// A thing that goes wrong with messages of one folder, told as a warning the first time, and
// once more when the folder is done if it happened again: with how many it met and their UIDs
// (the first ten named).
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

  // Counts the message `uid` of `folder` (as shown); adds the warning to `warnings` when it is the first.
  void note(std::vector<std::string>& warnings, std::string_view folder, std::uint32_t uid);
  // At the folder's end: adds the warning naming them all when there were two or more, and starts over.
  void tell_all(std::vector<std::string>& warnings, std::string_view folder);
  std::uint32_t count() const { return count_; }

 private:
  std::string_view one_;
  std::string_view many_;
  std::uint32_t count_ = 0;
  std::vector<std::uint32_t> named_;  // the first ten UIDs
};

}  // namespace korvanta::backup
