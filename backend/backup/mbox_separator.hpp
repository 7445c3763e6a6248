#pragma once
// The separator line that opens each MBOX record: "From <sender> <asctime>", the form every MBOX
// reader recognises.
#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace korvanta::backup {

// The years a separator line's date may name: the form every MBOX reader expects has four digits,
// and no mail was sent before 1970.
inline constexpr int kFirstSeparatorYear = 1970, kLastSeparatorYear = 9999;

// English day abbreviations, Sunday first: the form of the asctime form.
inline constexpr std::array<std::string_view, 7> kAsctimeDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// "Tue Dec 15 10:00:00 2026" for the moment as the clock of its own zone showed it, when the
// text is a mail date ("Tue, 15 Dec 2026 10:00:00 +0100", day name, seconds and zone optional,
// two- and three-digit years as mail readers take them) of a year from 1970 to 9999; none when it
// is not.
std::optional<std::string> asctime_of_mail_date(std::string_view date);

// The asctime form of the moment in UTC.
std::string asctime_utc(std::time_t moment);

// The sender made one word: control characters and blanks become "_".
std::string separator_sender(std::string_view sender);

// "<sender> <date>" for the separator line: the sender as one word (the placeholder when empty),
// the message's date in the asctime form, or the current time in UTC when it cannot be read or
// lies outside the years above.
std::string mbox_from_line(std::string_view sender, std::string_view date);

}  // namespace korvanta::backup
