/*
 * Picks a job type's label from the set that job_type_labels gives for the language.
 */
#include "verification/job_type_name.hpp"

#include "texts/job_type_labels.hpp"

namespace korvanta {

std::string_view job_type_name(JobType type, std::string_view language) {
  const JobTypeLabels& names = job_type_labels(language);
  switch (type) {
    case JobType::Migration:
      return names.migration;
    case JobType::Archive:
      return names.archive;
    // Any value without a case also gets the backup label.
    case JobType::Backup:
      break;
  }
  return names.backup;
}

}  // namespace korvanta
