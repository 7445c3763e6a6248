// The check that refuses imapsync arguments which would change the source mailbox.
#include <gtest/gtest.h>

#include "migration/source_safe.hpp"

namespace korvanta {
namespace {

// Feeds argument lists to check_source_safe_args and compares the whole refusal text, so rewording
// a message there breaks this test. The table fixes the rules: flags match by case and from the
// start of an argument, a control character is refused wherever it stands, and the first offending
// argument decides which text comes back.
const std::string kControl = "Source-safe violation: an imapsync argument contains a control character.";

// The message names both the argument as given and the prefix it matched, which differ for
// "--delete10" (prefix "--delete1").
std::string prefix_text(const std::string& arg, const std::string& prefix) {
  return "Source-safe violation: forbidden flag '" + arg + "' detected (matches prefix '" + prefix +
         "'). This flag would modify the source mailbox and is not allowed.";
}

TEST(SourceSafe, RefusesWithTheExactTextOrPasses) {
  // This flag has its own text without a prefix, because it is refused only as a whole argument:
  // "--reversed" and "--reverse=1" pass.
  const std::string reverse =
      "Source-safe violation: forbidden flag '--reverse' detected. This flag would modify the source mailbox and is not allowed.";
  struct Case {
    std::vector<std::string> args;
    std::string refusal;  // empty: the list passes
  } cases[] = {
      {{}, ""},
      {{"--delete2", "--expunge2", "--move2", "--DELETE1", "--reversed", "--reverse=1"}, ""},
      {{"--folder", "INBOX --delete1"}, ""},               // only the start of an argument counts
      {{"Caf\xc3\xa9\xc2\xa0" "Bar"}, ""},                 // U+00A0 is no control character
      {{"--host1", "h", "--delete1"}, prefix_text("--delete1", "--delete1")},
      {{"--delete10"}, prefix_text("--delete10", "--delete1")},
      {{"--move1x"}, prefix_text("--move1x", "--move1")},
      {{"--expunge1"}, prefix_text("--expunge1", "--expunge1")},
      {{"--flagsdel1"}, prefix_text("--flagsdel1", "--flagsdel1")},
      {{"--flagsadd1=\\Seen"}, prefix_text("--flagsadd1=\\Seen", "--flagsadd1")},
      {{"--nostrict_strip_source"}, prefix_text("--nostrict_strip_source", "--nostrict_strip_source")},
      {{"--syncflagsback"}, prefix_text("--syncflagsback", "--syncflagsback")},
      {{"--folder", "--delete1-folder"}, prefix_text("--delete1-folder", "--delete1")},  // values count too
      {{"--reverse"}, reverse},
      {{"a\tb"}, kControl},
      {{"line\n"}, kControl},
      {{"\x1b[0m"}, kControl},
      {{"del\x7f"}, kControl},
      {{"next\xc2\x85line"}, kControl},                   // U+0085
      {{"\x01", "--delete1"}, kControl},                  // the earlier argument decides
      {{"--delete1\t"}, kControl},                        // the control character is tested first
      {{"--reverse", "\x01"}, reverse},
  };
  for (const auto& c : cases) {
    auto checked = check_source_safe_args(c.args);
    // The last argument serves as the case's name in failure output. An empty list needs its own
    // label, since back() on an empty vector is undefined.
    std::string label = c.args.empty() ? "(empty)" : c.args.back();
    if (c.refusal.empty()) {
      EXPECT_TRUE(checked) << label << ": " << checked.error();
    } else {
      ASSERT_FALSE(checked) << label;
      EXPECT_EQ(checked.error(), c.refusal) << label;
      EXPECT_EQ(checked.failure().kind, FailureKind::InvalidInput);
    }
  }
}

}  // namespace
}  // namespace korvanta
