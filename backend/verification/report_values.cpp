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
  return fmt::format("{} {}:{} {}", date, hour % 12 == 0 ? 12 : hour % 12, local_time_text(*time, "%M"),
                     hour < 12 ? "AM" : "PM");
}

std::string number_text(std::uint64_t n, const NumberForm& form) {
  std::string digits = std::to_string(n);
  if (digits.size() < form.grouped_from) return digits;
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += form.group;
    out += digits[i];
  }
  return out;
}

namespace {

// `units` of 1/10^decimals of `unit` bytes each, rounded half up, with `decimals` decimals.
std::string scaled(std::uint64_t bytes, std::uint64_t unit, unsigned decimals, const char* name, const NumberForm& form) {
  std::uint64_t step = unit;
  for (unsigned i = 0; i < decimals; ++i) step /= 10;
  std::uint64_t units = bytes / step + (bytes % step >= step / 2 ? 1 : 0);
  std::uint64_t divisor = unit / step;
  std::string text = number_text(units / divisor, form);
  if (decimals > 0) text += form.decimal + fmt::format("{:0{}}", units % divisor, decimals);
  return text + " " + name;
}

}  // namespace

std::string size_text(std::uint64_t bytes, const NumberForm& form) {
  if (bytes >= 1'000'000'000) return scaled(bytes, 1'000'000'000, 2, form.gigabytes, form);
  if (bytes >= 1'000'000) return scaled(bytes, 1'000'000, 1, form.megabytes, form);
  return scaled(bytes, 1'000, 0, form.kilobytes, form);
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
  return std::string(rest.substr(0, rest.find('@')));
}

}  // namespace korvanta
