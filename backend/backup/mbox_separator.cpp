/*
 * Builds the text that follows "From " in a record's separator line from a one-word sender and a
 * date, passing both the message's own date and the fallback clock time through one formatter.
 */
#include "backup/mbox_separator.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "common/unicode_text.hpp"
#include "common/utf8.hpp"
#include "mail/envelopes.hpp"
#include "mail/mail_date.hpp"

namespace korvanta::backup {
namespace {

// A leap second at the day's end stays "23:59:60".
std::string asctime_text(std::chrono::year_month_day day, int seconds_of_day) {
  unsigned weekday = std::chrono::weekday(std::chrono::sys_days(day)).c_encoding();
  // Second 86400 gives s = 86399 and leap = 1, so the time prints as 23:59:60 and not as 24:00:00.
  int s = std::min(seconds_of_day, 86399), leap = seconds_of_day - s;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s %s %02u %02d:%02d:%02d %d", kAsctimeDays[weekday].data(),
                kMonthAbbreviations[unsigned(day.month()) - 1].data(), unsigned(day.day()), s / 3600, s / 60 % 60,
                s % 60 + leap, int(day.year()));
  return buffer;
}

}  // namespace

std::optional<std::string> asctime_of_mail_date(std::string_view date) {
  auto read = read_mail_date(date);
  if (!read) return std::nullopt;
  int year = int(read->day.year());
  if (year < kFirstSeparatorYear || year > kLastSeparatorYear) return std::nullopt;
  return asctime_text(read->day, read->seconds_of_day);
}

std::string asctime_utc(std::time_t moment) {
  auto seconds = static_cast<std::int64_t>(moment);
  // Division rounds toward zero, so a moment before 1970 that is not a whole day needs one day
  // less: -1 gives day -1 and second 86399.
  std::int64_t days = seconds / 86400 - (seconds % 86400 < 0 ? 1 : 0);
  std::chrono::sys_days day{std::chrono::days(days)};
  return asctime_text(std::chrono::year_month_day(day), static_cast<int>(seconds - days * 86400));
}

std::string separator_sender(std::string_view sender) {
  std::string out;
  // A line feed left in the sender would end the separator line early, and a space would blur
  // where the date begins.
  for (char32_t cp : code_points(sender)) append_utf8(out, is_control_character(cp) || cp == U' ' ? U'_' : cp);
  return out;
}

std::string mbox_from_line(std::string_view sender, std::string_view date) {
  std::string s = separator_sender(sender.empty() ? kPlaceholderSender : sender);
  return s + " " + asctime_of_mail_date(date).value_or(asctime_utc(std::time(nullptr)));
}

}  // namespace korvanta::backup
