#include "migration/source_safe.hpp"

#include <fmt/format.h>

#include <array>
#include <string_view>

#include "common/unicode_text.hpp"

namespace korvanta {
namespace {

// Options that delete, move or re-flag messages on side 1, or copy back towards it.
constexpr std::array<std::string_view, 7> kForbiddenFlagPrefixes = {
    "--delete1", "--expunge1", "--move1", "--flagsdel1", "--flagsadd1", "--nostrict_strip_source", "--syncflagsback"};

constexpr std::string_view kReverseFlag = "--reverse";

bool has_control_character(std::string_view arg) {
  for (char32_t c : code_points(arg))
    if (is_control_character(c)) return true;
  return false;
}

Failure refusal(std::string text) { return Failure(FailureKind::InvalidInput, std::move(text)); }

Expected<void> check_one(const std::string& arg) {
  if (has_control_character(arg))
    return refusal("Source-safe violation: an imapsync argument contains a control character.");
  for (std::string_view prefix : kForbiddenFlagPrefixes)
    if (arg.starts_with(prefix))
      return refusal(fmt::format("Source-safe violation: forbidden flag '{}' detected (matches prefix '{}'). This flag "
                                 "would modify the source mailbox and is not allowed.",
                                 arg, prefix));
  if (arg == kReverseFlag)
    return refusal(fmt::format(
        "Source-safe violation: forbidden flag '{}' detected. This flag would modify the source mailbox and is not allowed.",
        arg));
  return {};
}

}  // namespace

Expected<void> check_source_safe_args(const std::vector<std::string>& args) {
  for (const auto& arg : args)
    if (auto checked = check_one(arg); !checked) return checked;
  return {};
}

}  // namespace korvanta
