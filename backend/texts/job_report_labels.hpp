#pragma once
// The fixed texts of the HTML job report in six languages.
#include <string_view>

namespace korvanta {

// How a language writes a date with its time: the date as a strftime pattern of day, month and
// year ("%d.%m.%Y"), then a blank and the time on a 12-hour clock ("1:10 PM") or a 24-hour one
// ("13:10").
struct DateTimeForm {
  const char* date_pattern;
  bool twelve_hour;
};

// How a language writes counts, as the window writes them: the mark between groups of three
// digits (only in whole parts of at least `grouped_from` digits).
struct NumberForm {
  const char* group;
  unsigned grouped_from;
};

// A duration's unit words, as the page writes them ("1 h 5 min", "6 sn", "7秒"): each number is
// joined to its word by `joiner`.
struct DurationForm {
  const char* hour;
  const char* minute;
  const char* second;
  const char* joiner;
};

struct JobReportLabels {
  std::string_view title;
  std::string_view status_ok;
  std::string_view status_warnings;
  std::string_view status_errors;
  std::string_view source;
  std::string_view server;
  std::string_view destination;  // a migration's destination
  std::string_view saved_to;     // a backup's or archive's folder
  std::string_view duration;
  std::string_view messages;
  std::string_view transferred;
  std::string_view folders;
  std::string_view start;
  std::string_view end;
  std::string_view warnings;
  std::string_view errors;
  std::string_view read_only;
  std::string_view generated_with;
  std::string_view credentials;
  std::string_view incremental;
  std::string_view site_path;  // the page of the maker's site in this language, after its address
  std::string_view this_computer;  // where a backup's or archive's copy lies: no server
  DateTimeForm time_form;
  NumberForm number_form;
  DurationForm duration_form;
};

// The labels of "de", "fr", "es", "tr" or "zh" (exact); English for every other code.
const JobReportLabels& job_report_labels(std::string_view language);

}  // namespace korvanta
