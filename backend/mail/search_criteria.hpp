#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/expected.hpp"

namespace korvanta {

struct CalendarDate {
  int year;
  unsigned month;
  unsigned day;
};

// Fails as InvalidInput in kDateFilterInvalidText unless the date is absent, empty or valid.
Expected<void> validate_date_filter(const std::optional<std::string>& date);

// A filter date YYYY-MM-DD (exactly 10 bytes, years 1970 to 2100, a real calendar day).
std::optional<CalendarDate> parse_filter_date(std::string_view text);

// The date of an IMAP date or INTERNALDATE text, "5-Mar-2024" or " 5-Mar-2024 10:00:00 +0100"
// (the time and zone are not read).
std::optional<CalendarDate> parse_imap_date(std::string_view text);

// The IMAP SEARCH form of a filter date: "5-Mar-2024".
std::optional<std::string> imap_date_text(std::string_view text);

// A job's date and size filters as tested on fetched messages: the arrival date (INTERNALDATE)
// on or after `since` and before `before`, the size above `larger` and below `smaller` bytes.
struct ListFilter {
  std::optional<CalendarDate> since;
  std::optional<CalendarDate> before;
  std::optional<std::uint64_t> larger;
  std::optional<std::uint64_t> smaller;
  bool empty() const { return !since && !before && !larger && !smaller; }
};

ListFilter build_list_filter(const std::optional<std::string>& after, const std::optional<std::string>& before,
                             std::optional<std::uint32_t> min_size_kb, std::optional<std::uint32_t> max_size_kb);

// Whether the filter keeps a message of this INTERNALDATE and size; what was not fetched passes.
bool list_filter_keeps(const ListFilter& filter, const std::optional<std::string>& internal_date,
                       std::optional<std::uint64_t> size);

// The header test for attachments, and the prefilter of the exact test.
extern const std::string_view kHeaderAttachmentTest;

// Whose search terms a server takes: Gmail's has an attachment test of its own.
enum class SearchDialect { Standard, Gmail };
// The dialect of the server at `imap_host`.
SearchDialect search_dialect_of(std::string_view imap_host);

// The IMAP SEARCH criteria of a job's filters, with Gmail's attachment test for a Gmail source;
// the empty text means no filter.
std::string build_search_criteria(const std::optional<std::string>& after, const std::optional<std::string>& before,
                                  std::string_view attachment_filter, std::optional<std::uint32_t> min_size_kb,
                                  std::optional<std::uint32_t> max_size_kb, SearchDialect dialect);

// Joins two criteria texts with one blank; a blank text (only white space) is left out.
std::string join_criteria(std::string_view first, std::string_view second);

// True when nothing is left after stripping white space.
bool is_blank(std::string_view text);

}  // namespace korvanta
