#include "mail/mail_date.hpp"

#include <cctype>
#include <string>
#include <vector>

#include "common/ascii.hpp"

namespace korvanta {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The date's words: split at blanks and commas, comments (nested or not) left out.
std::vector<std::string_view> date_words(std::string_view text) {
  std::vector<std::string_view> words;
  int depth = 0;
  std::size_t start = std::string_view::npos;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    char c = i < text.size() ? text[i] : ' ';
    bool cut = is_blank(c) || c == ',' || c == '(' || c == ')' || depth > 0;
    if (cut && start != std::string_view::npos) words.push_back(text.substr(start, i - start)), start = std::string_view::npos;
    if (c == '(') ++depth;
    else if (c == ')' && depth > 0) --depth;
    else if (!cut && start == std::string_view::npos) start = i;
  }
  return words;
}

std::optional<int> digits(std::string_view text, std::size_t least, std::size_t most) {
  if (text.size() < least || text.size() > most) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// "HH:MM" or "HH:MM:SS" in seconds of the day.
std::optional<int> clock_seconds(std::string_view word) {
  std::size_t first = word.find(':');
  if (first == std::string_view::npos) return std::nullopt;
  std::size_t second = word.find(':', first + 1);
  auto h = digits(word.substr(0, first), 1, 2);
  auto m = digits(word.substr(first + 1, second - first - 1), 2, 2);
  auto s = second == std::string_view::npos ? std::optional<int>(0) : digits(word.substr(second + 1), 2, 2);
  if (!h || !m || !s || *h > 23 || *m > 59 || *s > 60) return std::nullopt;
  return *h * 3600 + *m * 60 + *s;
}

// The zone's offset east of UTC in seconds: "+hhmm", "-hhmm", or a name; unknown names (the
// military letters among them) and a missing zone are UTC.
int zone_seconds(std::string_view word) {
  if (word.size() == 5 && (word[0] == '+' || word[0] == '-')) {
    auto hh = digits(word.substr(1, 2), 2, 2), mm = digits(word.substr(3, 2), 2, 2);
    if (hh && mm && *mm < 60) return (word[0] == '-' ? -1 : 1) * (*hh * 3600 + *mm * 60);
  }
  static constexpr std::pair<std::string_view, int> kNames[] = {{"est", -5}, {"edt", -4}, {"cst", -6}, {"cdt", -5},
                                                                {"mst", -7}, {"mdt", -6}, {"pst", -8}, {"pdt", -7}};
  std::string name = ascii_lowercase(word);
  for (const auto& [zone, hours] : kNames)
    if (name == zone) return hours * 3600;
  return 0;
}

int full_year(int year, std::size_t digit_count) {
  if (digit_count == 4) return year;
  if (digit_count == 3) return 1900 + year;
  return year < 50 ? 2000 + year : 1900 + year;
}

}  // namespace

std::optional<unsigned> month_of_name(std::string_view word) {
  if (word.size() < 3) return std::nullopt;
  for (std::size_t m = 0; m < kMonthAbbreviations.size(); ++m)
    if (ascii_eq_ignore_case(word.substr(0, 3), kMonthAbbreviations[m])) return static_cast<unsigned>(m + 1);
  return std::nullopt;
}

std::optional<MailDate> read_mail_date(std::string_view text) {
  std::vector<std::string_view> w = date_words(text);
  if (!w.empty() && std::isalpha(static_cast<unsigned char>(w[0][0]))) w.erase(w.begin());  // the weekday
  if (w.size() < 4) return std::nullopt;
  auto day = digits(w[0], 1, 2);
  auto month = month_of_name(w[1]);
  auto year = digits(w[2], 2, 4);
  auto clock = clock_seconds(w[3]);
  if (!day || !month || !year || !clock) return std::nullopt;
  std::chrono::year_month_day ymd{std::chrono::year(full_year(*year, w[2].size())), std::chrono::month(*month),
                                  std::chrono::day(static_cast<unsigned>(*day))};
  if (!ymd.ok()) return std::nullopt;
  return MailDate{ymd, *clock, w.size() > 4 ? zone_seconds(w[4]) : 0};
}

std::int64_t utc_seconds(const MailDate& date) {
  std::int64_t days = std::chrono::sys_days(date.day).time_since_epoch().count();
  return days * 86400 + date.seconds_of_day - date.zone_seconds;
}

std::optional<std::int64_t> mail_date_seconds(std::string_view text) {
  auto date = read_mail_date(text);
  if (!date) return std::nullopt;
  return utc_seconds(*date);
}

}  // namespace korvanta
