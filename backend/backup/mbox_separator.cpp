#include "backup/mbox_separator.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <vector>

#include "common/unicode_text.hpp"
#include "common/utf8.hpp"
#include "mail/envelopes.hpp"
#include "mail/mail_date.hpp"

namespace korvanta::backup {
namespace {

constexpr std::array<std::string_view, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The text split at blanks and tabs.
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_blank(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !is_blank(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

std::optional<int> number(std::string_view text, std::size_t min_digits, std::size_t max_digits) {
  if (text.size() < min_digits || text.size() > max_digits || !std::isdigit(static_cast<unsigned char>(text[0])))
    return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool is_day_name(std::string_view word) { return std::find(kDays.begin(), kDays.end(), word) != kDays.end(); }

// "HH:MM" or "HH:MM:SS".
bool is_clock(std::string_view word) {
  std::size_t colon = word.find(':');
  auto hh = number(word.substr(0, colon), 1, 2);
  if (!hh || colon == std::string_view::npos) return false;
  std::string_view rest = word.substr(colon + 1);
  std::size_t second = rest.find(':');
  auto mm = number(rest.substr(0, second), 2, 2);
  auto ss = second == std::string_view::npos ? std::optional<int>(0) : number(rest.substr(second + 1), 2, 2);
  return mm && ss && *hh <= 23 && *mm <= 59 && *ss <= 60;
}

// A leap second at the day's end stays "23:59:60".
std::string asctime_text(std::chrono::year_month_day day, int seconds_of_day) {
  unsigned weekday = std::chrono::weekday(std::chrono::sys_days(day)).c_encoding();
  int s = std::min(seconds_of_day, 86399), leap = seconds_of_day - s;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s %s %02u %02d:%02d:%02d %d", kDays[weekday].data(),
                kMonthAbbreviations[unsigned(day.month()) - 1].data(), unsigned(day.day()), s / 3600, s / 60 % 60,
                s % 60 + leap, int(day.year()));
  return buffer;
}

// The date of the words in the asctime form: "Tue Dec 15 10:00:00 2026".
bool asctime_words(const std::vector<std::string_view>& w) {
  return w.size() >= 5 && is_day_name(w[0]) && month_of_name(w[1]) && w[1].size() == 3 && number(w[2], 1, 2) &&
         is_clock(w[3]) && number(w[w.size() - 1], 4, 4);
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
  std::int64_t days = seconds / 86400 - (seconds % 86400 < 0 ? 1 : 0);
  std::chrono::sys_days day{std::chrono::days(days)};
  return asctime_text(std::chrono::year_month_day(day), static_cast<int>(seconds - days * 86400));
}

std::string separator_sender(std::string_view sender) {
  std::string out;
  for (char32_t cp : code_points(sender)) append_utf8(out, is_control_character(cp) || cp == U' ' ? U'_' : cp);
  return out;
}

std::string mbox_from_line(std::string_view sender, std::string_view date) {
  std::string s = separator_sender(sender.empty() ? kPlaceholderSender : sender);
  return s + " " + asctime_of_mail_date(date).value_or(asctime_utc(std::time(nullptr)));
}

bool is_separator_line(std::string_view line) {
  if (!line.starts_with("From ")) return false;
  // The sender is one word of any characters (also a lone ","); the date follows it.
  std::string_view rest = line.substr(5);
  std::size_t sender = rest.find_first_not_of(" \t");
  std::size_t after = sender == std::string_view::npos ? sender : rest.find_first_of(" \t", sender);
  if (after == std::string_view::npos) return false;
  std::string_view date = rest.substr(after);
  return asctime_words(words_of(date)) || read_mail_date(date).has_value();
}

}  // namespace korvanta::backup
