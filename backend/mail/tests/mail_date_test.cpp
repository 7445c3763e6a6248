#include "mail/mail_date.hpp"

#include <gtest/gtest.h>

namespace korvanta {
namespace {

// The Date texts real mail carries, each read once for every use of a message's date: the
// identity's instant and the separator line's clock come from the same reading.
TEST(MailDate, OneReadingOfEveryForm) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> instant;
    int zone_seconds;
  } cases[] = {
      {"Tue, 15 Dec 2026 10:00:00 +0100", 1797325200, 3600},
      {"tue, 15 Dec 2026 10:00:00 +0100", 1797325200, 3600},
      {"Tuesday, 15 Dec 2026 10:00:00 +0100", 1797325200, 3600},
      {"Tue,15 Dec 2026 10:00:00 +0100", 1797325200, 3600},
      {"15 DEC 2026 10:00:00 +0100", 1797325200, 3600},
      {"15 December 2026 09:00 +0000 (UTC)", 1797325200, 0},
      {"15 Dec 2026 (a (b) c) 04:00:00 EST", 1797325200, -5 * 3600},
      {"15 Dec 26 09:00:00 GMT", 1797325200, 0},
      {"15 Dec 126 09:00:00 +0000", 1797325200, 0},
      {"30 Feb 2026 10:00:00 +0000", std::nullopt, 0},
      {"15 Dec 2026 24:00:00 +0000", std::nullopt, 0},
      {"15 Dez 2026 10:00:00 +0000", std::nullopt, 0},
      {"", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto read = read_mail_date(c.text);
    ASSERT_EQ(read.has_value(), c.instant.has_value());
    EXPECT_EQ(mail_date_seconds(c.text), c.instant);
    if (read) {
      EXPECT_EQ(read->zone_seconds, c.zone_seconds);
    }
  }
}

TEST(MailDate, MonthsAreNamedByTheirFirstThreeLettersInAnyCase) {
  EXPECT_EQ(month_of_name("Jan"), 1u);
  EXPECT_EQ(month_of_name("dEcember"), 12u);
  EXPECT_EQ(month_of_name("De"), std::nullopt);
  EXPECT_EQ(month_of_name("Dez"), std::nullopt);
  for (unsigned m = 1; m <= 12; ++m) EXPECT_EQ(month_of_name(kMonthAbbreviations[m - 1]), m);
}

}  // namespace
}  // namespace korvanta
