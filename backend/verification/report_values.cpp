/*
 * Turns the raw texts and numbers of a check into the strings its report shows. The functions keep
 * no state between calls, and where the output depends on the language the caller passes the form
 * in. The two that take times share parse_rfc3339 and must cope with a text it rejects: one hands
 * the text back, the other gives a dash.
 */
#include "verification/report_values.hpp"

#include <fmt/format.h>

#include <chrono>
#include <string>

#include "common/rfc3339.hpp"
#include "verification/report_document.hpp"

namespace korvanta {

std::string html_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string format_report_time(std::string_view text, const DateTimeForm& form) {
  auto time = parse_rfc3339(text);
  if (!time) return std::string(text);
  std::string date = local_time_text(*time, form.date_pattern);
  if (!form.twelve_hour) return date + local_time_text(*time, " %H:%M");
  int hour = std::stoi(local_time_text(*time, "%H"));
  // Hours 0 and 12 both leave remainder 0 and are written as 12: 00:05 gives "12:05 AM", 12:05
  // gives "12:05 PM".
  return fmt::format("{} {}:{} {}", date, hour % 12 == 0 ? 12 : hour % 12, local_time_text(*time, "%M"),
                     hour < 12 ? "AM" : "PM");
}

std::string number_text(std::uint64_t n, const NumberForm& form) {
  std::string digits = std::to_string(n);
  // grouped_from counts digits: with 5, "2000" stays as it is and "10000" is grouped.
  if (digits.size() < form.grouped_from) return digits;
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where a multiple of three digits is left: in 1234567 before i = 1 and i
    // = 4.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += form.group;
    out += digits[i];
  }
  return out;
}

std::string size_text(std::uint64_t bytes) {
  double megabytes = static_cast<double>(bytes) / 1048576.0;
  // The unit is chosen before rounding, so 1023.96 still prints as "1024.0 MB".
  if (megabytes >= 1024.0) return fmt::format("{:.2f} GB", megabytes / 1024.0);
  return fmt::format("{:.1f} MB", megabytes);
}

std::string duration_text(std::string_view start, std::string_view end, const DurationForm& form) {
  auto from = parse_rfc3339(start);
  auto to = parse_rfc3339(end);
  if (!from || !to) return "\u2014";
  long long seconds = std::chrono::duration_cast<std::chrono::seconds>(*to - *from).count();
  auto part = [&](long long n, const char* word) { return fmt::format("{}{}{}", n, form.joiner, word); };
  if (seconds > 3599) return part(seconds / 3600, form.hour) + " " + part(seconds % 3600 / 60, form.minute);
  if (seconds >= 60) return part(seconds / 60, form.minute) + " " + part(seconds % 60, form.second);
  return part(seconds, form.second);
}

std::string address_server(std::string_view email) {
  std::size_t at = email.find('@');
  if (at == std::string_view::npos) return std::string(email);
  std::string_view rest = email.substr(at + 1);
  // Without a second "@", find gives npos and substr runs to the end.
  return std::string(rest.substr(0, rest.find('@')));
}

}  // namespace korvanta
