// Filter dates and the SEARCH criteria of a job's filters.
#include <gtest/gtest.h>

#include "mail/provider_rules.hpp"
#include "mail/search_criteria.hpp"

namespace korvanta {
namespace {

TEST(FilterDates, AcceptsRealDaysFrom1970To2100) {
  for (const char* good : {"2024-02-29", "1970-01-01", "2100-12-31", "2000-02-29"})
    EXPECT_TRUE(parse_filter_date(good)) << good;
  for (const char* bad : {"2023-02-29", "2024-04-31", "2024-00-10", "2024-13-01", "1969-12-31", "2101-01-01",
                          "2024-1-5", "2024/01/05", "20240105", " 2024-01-05", "2024-01-05 ", "+024-01-05",
                          "2100-02-29", "2024-01-0x"})
    EXPECT_FALSE(parse_filter_date(bad)) << bad;
  EXPECT_TRUE(validate_date_filter(std::nullopt));
  EXPECT_TRUE(validate_date_filter(std::string()));
  auto refused = validate_date_filter(std::string("2024-02-30"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.failure().kind, FailureKind::InvalidInput);
  EXPECT_EQ(refused.error(), "Invalid date filter: expected a date as YYYY-MM-DD between 1970 and 2100.");
  EXPECT_EQ(imap_date_text("2024-03-05"), "5-Mar-2024");
  EXPECT_EQ(imap_date_text("2024-12-25"), "25-Dec-2024");
  EXPECT_EQ(imap_date_text("2024-12-32"), std::nullopt);
}

TEST(SearchCriteria, TermsInTheirOrder) {
  const std::string header = "OR HEADER Content-Disposition attachment HEADER Content-Type multipart/mixed";
  std::optional<std::string> after = "2024-01-05", before = "2024-03-01", none;
  EXPECT_EQ(build_search_criteria(after, before, "with", 10, 5000, SearchDialect::Gmail),
            "SENTSINCE 5-Jan-2024 SENTBEFORE 1-Mar-2024 X-GM-RAW \"has:attachment\" LARGER 10240 SMALLER 5120000");
  EXPECT_EQ(build_search_criteria(after, before, "with", 10, 5000, SearchDialect::Standard),
            "SENTSINCE 5-Jan-2024 SENTBEFORE 1-Mar-2024 " + header + " LARGER 10240 SMALLER 5120000");
  EXPECT_EQ(build_search_criteria(none, none, "without", {}, {}, SearchDialect::Gmail),
            "NOT X-GM-RAW \"has:attachment\"");
  EXPECT_EQ(build_search_criteria(none, none, "without", {}, {}, SearchDialect::Standard), "NOT " + header);
  EXPECT_EQ(build_search_criteria(none, before, "WITH", {}, {}, SearchDialect::Standard), "SENTBEFORE 1-Mar-2024");
  EXPECT_EQ(build_search_criteria(std::string(""), std::string("bad"), "all", 0, 4194304, SearchDialect::Standard),
            "LARGER 0 SMALLER 4294967296");
  EXPECT_EQ(build_search_criteria(none, none, "all", {}, {}, SearchDialect::Standard), "");
}

TEST(SearchCriteria, GmailHostsAndJoining) {
  EXPECT_TRUE(is_gmail_host("imap.gmail.com"));
  EXPECT_TRUE(is_gmail_host("  IMAP.GoogleMail.com\t"));
  EXPECT_TRUE(is_gmail_host("\xe2\x80\x83imap.gmail.com"));  // an em space counts as white space
  EXPECT_FALSE(is_gmail_host("x.imap.gmail.com"));
  EXPECT_FALSE(is_gmail_host("imap.gmail.com.evil"));
  EXPECT_EQ(join_criteria("", "ALL"), "ALL");
  EXPECT_EQ(join_criteria("A ", " B"), "A   B");
  EXPECT_EQ(join_criteria("A", "   "), "A");
  EXPECT_EQ(join_criteria(" ", " "), " ");
}

}  // namespace
}  // namespace korvanta
