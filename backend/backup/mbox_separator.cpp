#include "backup/mbox_separator.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <vector>

#include "common/unicode_text.hpp"
#include "common/utf8.hpp"
#include "mail/envelopes.hpp"

namespace korvanta::backup {
namespace {

constexpr std::array<std::string_view, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The text split at blanks and tabs, with a comma after a word dropped.
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_blank(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !is_blank(text[i])) ++i;
    std::string_view word = text.substr(start, i - start);
    if (word.ends_with(',')) word.remove_suffix(1);
    if (!word.empty()) words.push_back(word);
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

std::optional<int> month_index(std::string_view word) {
  for (std::size_t m = 0; m < kMonths.size(); ++m)
    if (word.size() >= 3 && (word.substr(0, 3) == kMonths[m])) return static_cast<int>(m);
  return std::nullopt;
}

bool is_day_name(std::string_view word) {
  for (std::string_view d : kDays)
    if (word == d) return true;
  return false;
}

struct WallTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// "HH:MM" or "HH:MM:SS".
bool read_clock(std::string_view word, WallTime& t) {
  auto hh = number(word.substr(0, word.find(':')), 1, 2);
  if (!hh || word.size() < 4) return false;
  std::string_view rest = word.substr(word.find(':') + 1);
  std::size_t colon = rest.find(':');
  auto mm = number(rest.substr(0, colon), 2, 2);
  auto ss = colon == std::string_view::npos ? std::optional<int>(0) : number(rest.substr(colon + 1), 2, 2);
  if (!mm || !ss || *hh > 23 || *mm > 59 || *ss > 60) return false;
  t.hour = *hh, t.minute = *mm, t.second = *ss;
  return true;
}

std::string asctime_text(const WallTime& t, unsigned weekday) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s %s %02d %02d:%02d:%02d %d", kDays[weekday].data(),
                kMonths[static_cast<std::size_t>(t.month)].data(), t.day, t.hour, t.minute, t.second, t.year);
  return buffer;
}

// The date of the words as "day month year clock", after an optional day name.
std::optional<WallTime> mail_date_words(std::vector<std::string_view> w) {
  if (!w.empty() && is_day_name(w[0])) w.erase(w.begin());
  if (w.size() < 4) return std::nullopt;
  WallTime t;
  auto day = number(w[0], 1, 2);
  auto month = month_index(w[1]);
  auto year = number(w[2], 2, 4);
  if (!day || !month || !year || !read_clock(w[3], t)) return std::nullopt;
  t.day = *day, t.month = *month;
  t.year = w[2].size() == 4 ? *year : *year < 50 ? 2000 + *year : 1900 + *year;
  return t;
}

// The date of the words in the asctime form: "Tue Dec 15 10:00:00 2026".
bool asctime_words(const std::vector<std::string_view>& w) {
  if (w.size() < 5 || !is_day_name(w[0]) || !month_index(w[1]) || !number(w[2], 1, 2)) return false;
  WallTime t;
  return read_clock(w[3], t) && number(w[w.size() - 1], 4, 4).has_value();
}

}  // namespace

std::optional<std::string> asctime_of_mail_date(std::string_view date) {
  auto t = mail_date_words(words_of(date));
  if (!t) return std::nullopt;
  std::chrono::year_month_day ymd{std::chrono::year(t->year), std::chrono::month(static_cast<unsigned>(t->month + 1)),
                                  std::chrono::day(static_cast<unsigned>(t->day))};
  if (!ymd.ok() || t->year < kFirstSeparatorYear || t->year > kLastSeparatorYear) return std::nullopt;
  return asctime_text(*t, std::chrono::weekday(std::chrono::sys_days(ymd)).c_encoding());
}

std::string asctime_utc(std::time_t moment) {
  std::tm tm{};
  gmtime_r(&moment, &tm);
  WallTime t{tm.tm_year + 1900, tm.tm_mon, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  return asctime_text(t, static_cast<unsigned>(tm.tm_wday));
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
  std::vector<std::string_view> words = words_of(rest.substr(after));
  return asctime_words(words) || mail_date_words(words).has_value();
}

}  // namespace korvanta::backup
