#include "mail/message_identity.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <vector>

#include "common/ascii.hpp"
#include "common/sha256.hpp"
#include "common/utf8.hpp"
#include "mail/encoded_words.hpp"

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

std::optional<unsigned> month_of(std::string_view word) {
  static constexpr std::array<std::string_view, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                               "jul", "aug", "sep", "oct", "nov", "dec"};
  if (word.size() < 3) return std::nullopt;
  std::string head = ascii_lowercase(word.substr(0, 3));
  for (std::size_t m = 0; m < kMonths.size(); ++m)
    if (head == kMonths[m]) return static_cast<unsigned>(m + 1);
  return std::nullopt;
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

}  // namespace

std::optional<std::int64_t> mail_date_seconds(std::string_view date) {
  std::vector<std::string_view> w = date_words(date);
  if (!w.empty() && std::isalpha(static_cast<unsigned char>(w[0][0]))) w.erase(w.begin());  // the weekday
  if (w.size() < 4) return std::nullopt;
  auto day = digits(w[0], 1, 2);
  auto month = month_of(w[1]);
  auto year = digits(w[2], 2, 4);
  auto clock = clock_seconds(w[3]);
  if (!day || !month || !year || !clock) return std::nullopt;
  int full_year = w[2].size() == 4 ? *year : w[2].size() == 3 ? 1900 + *year : *year < 50 ? 2000 + *year : 1900 + *year;
  std::chrono::year_month_day ymd{std::chrono::year(full_year), std::chrono::month(*month),
                                  std::chrono::day(static_cast<unsigned>(*day))};
  if (!ymd.ok()) return std::nullopt;
  std::int64_t days = std::chrono::sys_days(ymd).time_since_epoch().count();
  return days * 86400 + *clock - (w.size() > 4 ? zone_seconds(w[4]) : 0);
}

std::string blanks_made_one(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (!is_blank(c)) out += c;
    else if (!out.empty() && out.back() != ' ') out += ' ';
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string identity_text(std::string_view date, std::string_view sender, std::string_view subject) {
  auto seconds = mail_date_seconds(date);
  std::string when = seconds ? std::to_string(*seconds) : "text " + blanks_made_one(utf8_lossy(date));
  return when + "\n" + ascii_lowercase(utf8_lossy(sender)) + "\n" +
         blanks_made_one(decode_encoded_words(utf8_lossy(subject)));
}

std::string digest_identity(std::string_view date, std::string_view sender, std::string_view subject) {
  return "digest " + sha256_hex(identity_text(date, sender, subject));
}

}  // namespace korvanta
