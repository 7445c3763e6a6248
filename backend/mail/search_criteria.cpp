#include "mail/search_criteria.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "common/ascii.hpp"
#include "common/calendar.hpp"
#include "common/failure_codes.hpp"
#include "common/unicode_text.hpp"
#include "mail/mail_date.hpp"
#include "mail/provider_rules.hpp"

namespace korvanta {

const std::string_view kHeaderAttachmentTest =
    "OR HEADER Content-Disposition attachment HEADER Content-Type multipart/mixed";

std::optional<CalendarDate> parse_filter_date(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
  auto num = [&](std::size_t from, std::size_t len) {
    int v = 0;
    for (std::size_t i = from; i < from + len; ++i) v = v * 10 + (t[i] - '0');
    return v;
  };
  int year = num(0, 4);
  unsigned month = static_cast<unsigned>(num(5, 2));
  unsigned day = static_cast<unsigned>(num(8, 2));
  if (year < 1970 || year > 2100 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month))
    return std::nullopt;
  return CalendarDate{year, month, day};
}

Expected<void> validate_date_filter(const std::optional<std::string>& date) {
  if (!date || date->empty() || parse_filter_date(*date)) return {};
  return with_sentence(kDateFilterInvalidText, Failure(FailureKind::InvalidInput));
}

std::optional<CalendarDate> parse_imap_date(std::string_view t) {
  while (t.starts_with(' ')) t.remove_prefix(1);
  std::size_t dash = t.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash > 2 || t.size() < dash + 9 || t[dash + 4] != '-')
    return std::nullopt;
  auto day = parse_decimal_u64(t.substr(0, dash));
  auto year = parse_decimal_u64(t.substr(dash + 5, 4));
  auto month = month_of_name(t.substr(dash + 1, 3));
  if (!day || !year || !month || *year < 1 || *year > 9999) return std::nullopt;
  if (*day < 1 || *day > days_in_month(static_cast<int>(*year), *month)) return std::nullopt;
  return CalendarDate{static_cast<int>(*year), *month, static_cast<unsigned>(*day)};
}

namespace {

auto ordered(const CalendarDate& d) { return std::tie(d.year, d.month, d.day); }

}  // namespace

ListFilter build_list_filter(const std::optional<std::string>& after, const std::optional<std::string>& before,
                             std::optional<std::uint32_t> min_size_kb, std::optional<std::uint32_t> max_size_kb) {
  ListFilter filter;
  if (after) filter.since = parse_filter_date(*after);
  if (before) filter.before = parse_filter_date(*before);
  if (min_size_kb) filter.larger = std::uint64_t{*min_size_kb} * 1024;
  if (max_size_kb) filter.smaller = std::uint64_t{*max_size_kb} * 1024;
  return filter;
}

bool list_filter_keeps(const ListFilter& filter, const std::optional<std::string>& internal_date,
                       std::optional<std::uint64_t> size) {
  if (std::optional<CalendarDate> date = internal_date ? parse_imap_date(*internal_date) : std::nullopt) {
    if (filter.since && ordered(*date) < ordered(*filter.since)) return false;
    if (filter.before && !(ordered(*date) < ordered(*filter.before))) return false;
  }
  if (size && filter.larger && *size <= *filter.larger) return false;
  if (size && filter.smaller && *size >= *filter.smaller) return false;
  return true;
}

std::optional<std::string> imap_date_text(std::string_view text) {
  auto d = parse_filter_date(text);
  if (!d) return std::nullopt;
  return fmt::format("{}-{}-{}", d->day, kMonthAbbreviations[d->month - 1], d->year);
}

SearchDialect search_dialect_of(std::string_view imap_host) {
  return is_gmail_host(imap_host) ? SearchDialect::Gmail : SearchDialect::Standard;
}

std::string build_search_criteria(const std::optional<std::string>& after, const std::optional<std::string>& before,
                                  std::string_view attachment_filter, std::optional<std::uint32_t> min_size_kb,
                                  std::optional<std::uint32_t> max_size_kb, SearchDialect dialect) {
  const bool gmail = dialect == SearchDialect::Gmail;
  std::vector<std::string> terms;
  if (after)
    if (auto d = imap_date_text(*after)) terms.push_back("SENTSINCE " + *d);
  if (before)
    if (auto d = imap_date_text(*before)) terms.push_back("SENTBEFORE " + *d);
  if (attachment_filter == "with")
    terms.emplace_back(gmail ? std::string(kGmailAttachmentTest) : std::string(kHeaderAttachmentTest));
  else if (attachment_filter == "without")
    terms.push_back("NOT " + std::string(gmail ? kGmailAttachmentTest : kHeaderAttachmentTest));
  if (min_size_kb) terms.push_back(fmt::format("LARGER {}", std::uint64_t{*min_size_kb} * 1024));
  if (max_size_kb) terms.push_back(fmt::format("SMALLER {}", std::uint64_t{*max_size_kb} * 1024));
  return fmt::format("{}", fmt::join(terms, " "));
}

bool is_blank(std::string_view text) { return trim_unicode_white_space(text).empty(); }

std::string join_criteria(std::string_view first, std::string_view second) {
  bool first_blank = is_blank(first);
  if (!first_blank && !is_blank(second)) return fmt::format("{} {}", first, second);
  return std::string(first_blank ? second : first);
}

}  // namespace korvanta
