#include <gtest/gtest.h>

#include "common/modified_utf7.hpp"
#include "common/mount_modes.hpp"
#include "common/rfc3339.hpp"
#include "common/unicode_text.hpp"
#include "common/utf8.hpp"

namespace korvanta {
namespace {

// ASCII is passed over eight bytes at a time: a sequence is judged wherever it falls in or
// across those steps.
TEST(Utf8, ASequenceIsJudgedWhereverItFallsAmongAsciiBytes) {
  struct Case {
    std::string sequence;
    bool valid;
  };
  const Case cases[] = {{"\xC3\xA9", true},        {"\xF0\x9F\x93\xA7", true}, {"\xFF", false},
                        {"\xC3", false},            {"\xE2\x82", false},        {"\xED\xA0\x80", false},
                        {"\xC0\xAF", false},       {"\x80", false}};
  for (const Case& c : cases)
    for (std::size_t at = 0; at <= 17; ++at)
      for (std::size_t after : {std::size_t{0}, std::size_t{1}, std::size_t{9}}) {
        std::string text = std::string(at, 'a') + c.sequence + std::string(after, 'b');
        EXPECT_EQ(is_valid_utf8(text), c.valid) << testing::PrintToString(c.sequence) << " at " << at << " + " << after;
      }
  EXPECT_TRUE(is_valid_utf8(""));
  EXPECT_TRUE(is_valid_utf8(std::string(40, 'x')));
}

TEST(DecodeModifiedUtf7, DecodesAndKeepsWhatDoesNotDecode) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"INBOX", "INBOX"},
      {"&-", "&"},
      {"R&-D", "R&D"},
      {"Sent&", "Sent&"},
      {"Entw&APw-rfe", "Entw\u00fcrfe"},
      {"&AOQ-&APY-", "\u00e4\u00f6"},
      {"~peter/mail/&U,BTFw-/&ZeVnLIqe-", "~peter/mail/\u53f0\u5317/\u65e5\u672c\u8a9e"},
      {"R&D", "R&D-"},
      {"&A-", "&A-"},
      {"&AGF-", "&AGF-"},
      {"&2AA-", "&2AA-"},
      {"&AGEA-", "a"},
      {"&AGE=-", "a"},
      {"x&AA-y", "xy"},
      {"&2D3eAA-", "\U0001F600"},
  };
  for (const Case& c : cases) EXPECT_EQ(decode_modified_utf7(c.in), c.out) << c.in;
}

TEST(EncodeModifiedUtf7, EncodesWhatDecodesBack) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"INBOX", "INBOX"},
      {"R&D", "R&-D"},
      {"Entw\u00fcrfe", "Entw&APw-rfe"},
      {"\u00e4\u00f6", "&AOQA9g-"},
      {"~peter/mail/\u53f0\u5317/\u65e5\u672c\u8a9e", "~peter/mail/&U,BTFw-/&ZeVnLIqe-"},
      {"\U0001F600", "&2D3eAA-"},
      {"a\tb", "a&AAk-b"},
      {"\xff", "&,,0-"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encode_modified_utf7(c.in), c.out) << c.in;
    if (std::string_view(c.in) != "\xff") {
      EXPECT_EQ(decode_modified_utf7(encode_modified_utf7(c.in)), c.in) << c.in;
    }
  }
}

TEST(UnicodeText, NormalisesComposesAndLowersFully) {
  EXPECT_EQ(nfc("e\u0301"), "\u00e9");
  EXPECT_EQ(nfc("\ufb01"), "\ufb01");  // compatibility forms stay
  EXPECT_EQ(full_lowercase("\u0130"), "i\u0307");
  EXPECT_EQ(full_lowercase("\u039f\u0394\u039f\u03a3"), "\u03bf\u03b4\u03bf\u03c2");  // final sigma
  EXPECT_EQ(full_lowercase("\u03a3A"), "\u03c3a");
  EXPECT_EQ(full_lowercase("STRASSE \u00c4"), "strasse \u00e4");
  EXPECT_EQ(trim_unicode_white_space("\u3000 ab \u00a0"), "ab");
  EXPECT_EQ(trim_unicode_white_space("\u2000"), "");
}

TEST(UnicodeText, DisplayWidthCountsWideCharactersTwice) {
  const std::pair<const char*, std::size_t> cases[] = {
      {"INBOX", 5},
      {"\u65e5\u672c\u8a9e\u306e\u30e1\u30fc\u30eb", 14},  // 日本語のメール
      {"\u00dcberweisungen", 13},
      {"U\u0308berweisungen", 13},  // a combining mark takes no column
      {"\uff21\uff22", 4},          // full-width letters
      {"\ud55c\uae00", 4},          // Hangul
      {"", 0},
  };
  for (const auto& [text, width] : cases) EXPECT_EQ(display_width(text), width) << text;
}

TEST(Rfc3339, ParsesOffsetsAndFractions) {
  auto a = parse_rfc3339("2026-03-01T13:05:09.5+01:00");
  auto b = parse_rfc3339("2026-03-01T12:05:09.500Z");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*a, *b);
  EXPECT_EQ(rfc3339_utc(*a), "2026-03-01T12:05:09.500+00:00");
  EXPECT_EQ(parse_rfc3339("2026-03-01 12:05:09.5z"), b);
  for (const char* bad : {"", "2026-03-01", "2026-13-01T00:00:00Z", "2026-03-01T00:00:00", "2026-03-01T00:00:00+0100",
                          "2023-02-29T00:00:00Z", "2100-02-29T00:00:00Z", "2024-04-31T00:00:00Z"})
    EXPECT_FALSE(parse_rfc3339(bad)) << bad;
  for (const char* leap : {"2024-02-29T00:00:00Z", "2000-02-29T00:00:00Z"})
    EXPECT_EQ(rfc3339_utc(parse_rfc3339(leap).value()).substr(0, 10), std::string(leap).substr(0, 10)) << leap;
}

TEST(Mountinfo, TheTypeComesAfterTheOptionalFieldsOfTheDevicesLine) {
  const std::string text =
      "25 1 0:30 / /mnt rw - ext4 /dev/vda rw\n"
      "26 25 0:3 / /media/a\\040-\\040b rw,nosuid shared:7 master:2 - fuse.fusefat /dev/loop3 rw,user_id=1000\n"
      "27 25 0:4 / /broken rw ext4 /dev/vdb rw\n"
      "28 25 0:4 / /later rw - fuseblk /dev/loop4 rw\n"
      "29 25 0:5 / /short rw x -";
  const struct {
    unsigned minor;
    std::optional<std::string> type;
  } cases[] = {{30, "ext4"}, {3, "fuse.fusefat"}, {4, "fuseblk"}, {5, std::nullopt}, {9, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(mount_type_of_device(text, 0, c.minor), c.type) << c.minor;
}

}  // namespace
}  // namespace korvanta
