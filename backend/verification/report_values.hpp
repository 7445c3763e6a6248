#pragma once
// The values of the HTML job report that are computed from the record's texts and numbers.
#include <cstdint>
#include <string>
#include <string_view>

#include "texts/job_report_labels.hpp"

namespace korvanta {

// "&" as "&amp;" (first), then "<", ">" and the quotation mark as entities; the apostrophe stays.
std::string html_escape(std::string_view text);

// An RFC 3339 time in the computer's time zone in the language's form ("05.03.2025 14:07",
// "03/05/2025 2:07 PM"); a text that does not parse is given back unchanged.
std::string format_report_time(std::string_view text, const DateTimeForm& form);

// A whole number in the language's form ("2.000" in German, "2,000" in English).
std::string number_text(std::uint64_t n, const NumberForm& form);

// Bytes in binary units, the same in every language: mebibytes with one decimal ("0.0 MB",
// "1024.0 MB"), from 1024.0 of them on gibibytes with two ("1.00 GB"); a point, no grouping.
std::string size_text(std::uint64_t bytes);

// The time from start to end in whole seconds in the language's units: "25 h 1 min" above 3599,
// "1 min 0 s" from 60, else "-5 s" (English); "—" when either time does not parse.
std::string duration_text(std::string_view start, std::string_view end, const DurationForm& form);

// The server part of an address: after its first "@" up to the next "@"; the whole text without
// one.
std::string address_server(std::string_view email);

}  // namespace korvanta
