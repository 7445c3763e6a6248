#pragma once
#include <string_view>

#include "model/job_type.hpp"

namespace korvanta {

// The name of a job type in the reports' language (texts/job_type_labels.hpp).
std::string_view job_type_name(JobType type, std::string_view language);

}  // namespace korvanta
