#pragma once
// The HTML job report: one self-contained page of 50 lines in the language of the locale.
#include <string>
#include <string_view>

#include "verification/job_report.hpp"

namespace korvanta {

// The page for the record; `locale` chooses the labels (texts/job_report_labels.hpp) and is the
// page's lang attribute as it is given. Start and end follow the computer's time zone.
std::string render_report_page(const JobReport& report, std::string_view locale);

}  // namespace korvanta
