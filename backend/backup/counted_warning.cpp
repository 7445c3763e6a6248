#include "backup/counted_warning.hpp"

#include <fmt/format.h>

namespace korvanta::backup {
namespace {

constexpr std::uint32_t kToldAgainAt = 10;

}  // namespace

void CountedWarning::note(std::vector<std::string>& warnings, std::string_view folder, std::uint32_t uid) {
  count_ += 1;
  if (count_ == 1)
    warnings.push_back(fmt::format("Folder \"{}\": a message {} and was skipped (UID {}).", folder, one_, uid));
  if (count_ == kToldAgainAt)
    warnings.push_back(fmt::format("Folder \"{}\" \u2014 {} messages {} (skipped).", folder, kToldAgainAt, many_));
}

}  // namespace korvanta::backup
