/*
 * Decides whether a line opens an MBOX record by cutting off "From " and the sender word, then
 * testing the rest as a date. The asctime form is tried first, word by word with the small helpers
 * here; what fails it goes to the general mail date reader.
 */
#include "backup/tests/separator_line.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

#include "backup/mbox_separator.hpp"
#include "mail/mail_date.hpp"

namespace korvanta::backup {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The text split at blanks and tabs.
std::vector<std::string_view> words_of(std::string_view text) {
  // The words are views into the text, which must outlive them. Runs of blanks, as in "Dec  5",
  // give no empty words.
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

// The whole text must be a number of the allowed length. Callers keep min_digits at 1 or more,
// since text[0] is read; the digit test also bars "-5", which from_chars would accept.
std::optional<int> number(std::string_view text, std::size_t min_digits, std::size_t max_digits) {
  if (text.size() < min_digits || text.size() > max_digits || !std::isdigit(static_cast<unsigned char>(text[0])))
    return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool is_day_name(std::string_view word) {
  return std::find(kAsctimeDays.begin(), kAsctimeDays.end(), word) != kAsctimeDays.end();
}

// "HH:MM" or "HH:MM:SS".
bool is_clock(std::string_view word) {
  std::size_t colon = word.find(':');
  auto hh = number(word.substr(0, colon), 1, 2);
  // Without a colon this must return before colon + 1, which would wrap round to 0.
  if (!hh || colon == std::string_view::npos) return false;
  std::string_view rest = word.substr(colon + 1);
  std::size_t second = rest.find(':');
  auto mm = number(rest.substr(0, second), 2, 2);
  auto ss = second == std::string_view::npos ? std::optional<int>(0) : number(rest.substr(second + 1), 2, 2);
  // Second 60 is allowed for a leap second.
  return mm && ss && *hh <= 23 && *mm <= 59 && *ss <= 60;
}

// The date of the words in the asctime form: "Tue Dec 15 10:00:00 2026".
bool asctime_words(const std::vector<std::string_view>& w) {
  // The size test guards the fixed indexes. The year is taken from the last word, so a zone before
  // it passes, as in "10:00:00 CET 2026".
  return w.size() >= 5 && is_day_name(w[0]) && month_of_name(w[1]) && w[1].size() == 3 && number(w[2], 1, 2) &&
         is_clock(w[3]) && number(w[w.size() - 1], 4, 4);
}

}  // namespace

bool is_separator_line(std::string_view line) {
  if (!line.starts_with("From ")) return false;
  // The sender is one word of any characters (also a lone ","); the date follows it.
  std::string_view rest = line.substr(5);
  std::size_t sender = rest.find_first_not_of(" \t");
  // A missing sender carries npos on, so the next test refuses both that and a sender with nothing
  // after it.
  std::size_t after = sender == std::string_view::npos ? sender : rest.find_first_of(" \t", sender);
  if (after == std::string_view::npos) return false;
  std::string_view date = rest.substr(after);
  return asctime_words(words_of(date)) || read_mail_date(date).has_value();
}

}  // namespace korvanta::backup
