#pragma once
// The names of the three job types that the verification report and the HTML job report write, in
// six languages: the window's own words from the page dictionary, and in English the reports' own.
#include <string_view>

namespace korvanta {

struct JobTypeLabels {
  std::string_view migration;
  std::string_view backup;
  std::string_view archive;
};

// The names of "de", "fr", "es", "tr" or "zh" (exact); English for every other code.
const JobTypeLabels& job_type_labels(std::string_view language);

}  // namespace korvanta
