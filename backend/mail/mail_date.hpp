#pragma once
// The one reader of a message's Date text (RFC 5322, with the obsolete forms real mail carries),
// for every place that needs the date a message names: the identity by which two copies of a
// folder are matched, and the separator line of an MBOX record.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace korvanta {

// English month abbreviations, January first: the form of IMAP dates and of the asctime form.
inline constexpr std::array<std::string_view, 12> kMonthAbbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The month (1 to 12) a word names by its first three letters in any case ("dec", "DEC",
// "December"); none for any other word.
std::optional<unsigned> month_of_name(std::string_view word);

// A date as the sender's clock showed it, with the clock's offset east of UTC.
struct MailDate {
  std::chrono::year_month_day day;
  int seconds_of_day = 0;  // up to 86,400 for a leap second
  int zone_seconds = 0;
};

// The date of a Date text: an optional weekday word (any word of letters: "Tue", "tue",
// "Tuesday"), day, month, year and clock ("HH:MM" or "HH:MM:SS") and an optional zone, its words
// split at blanks and commas ("Tue,15" is two words) and comments (nested or not) left out.
// Two-digit years are 1950 to 2049 and three-digit years count from 1900, as RFC 5322 reads them;
// a zone is "+hhmm", "-hhmm" or a North American name, any other (the military letters among
// them) and none are UTC. Nothing for a text that is not such a date or names a day the month
// does not have.
std::optional<MailDate> read_mail_date(std::string_view text);

// The instant of the date in seconds since 1970 UTC.
std::int64_t utc_seconds(const MailDate& date);

// The instant of a Date text, read as read_mail_date reads it.
std::optional<std::int64_t> mail_date_seconds(std::string_view text);

}  // namespace korvanta
