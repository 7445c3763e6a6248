/*
 * Counts the messages of a folder that met one kind of trouble and words the warnings: note() once
 * per message, then tell_all() at the folder's end, which clears the count for the next folder.
 */
#include "backup/counted_warning.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace korvanta::backup {
namespace {

constexpr std::size_t kNamed = 10;

}  // namespace

void CountedWarning::note(std::vector<std::string>& warnings, std::string_view folder, std::uint32_t uid) {
  count_ += 1;
  if (named_.size() < kNamed) named_.push_back(uid);
  if (count_ == 1)
    warnings.push_back(fmt::format("Folder \"{}\": a message {} and was skipped (UID {}).", folder, one_, uid));
}

void CountedWarning::tell_all(std::vector<std::string>& warnings, std::string_view folder) {
  if (count_ >= 2) {
    // With 13 messages, ten UIDs are named and " and 3 more" follows; with ten or fewer nothing
    // does.
    std::string more = count_ > named_.size() ? fmt::format(" and {} more", count_ - named_.size()) : "";
    warnings.push_back(fmt::format("Folder \"{}\": {} messages {} and were skipped (UIDs {}{}).", folder, count_, many_,
                                   fmt::join(named_, ", "), more));
  }
  count_ = 0;
  named_.clear();
}

}  // namespace korvanta::backup
