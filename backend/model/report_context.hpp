#pragma once
// What the runner of a job tells its verification report besides the record.
#include <chrono>
#include <string>

#include "model/job_type.hpp"

namespace korvanta {

struct ReportContext {
  std::string language;  // the job's language code
  JobType job_type = JobType::Backup;
  std::string source;       // the source account's address; shown masked
  std::string destination;  // shown as given (a backup passes its folder's path)
  std::chrono::system_clock::time_point time;  // shown in local time
};

}  // namespace korvanta
