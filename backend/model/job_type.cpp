/*
 * Maps job types to and from their words, and reduces them to the two kinds the engine runs.
 */
#include "model/job_type.hpp"

#include <array>

#include "common/record_reader.hpp"

namespace korvanta {

std::string_view job_type_word(JobType type) {
  switch (type) {
    case JobType::Migration:
      return "migration";
    case JobType::Backup:
      return "backup";
    case JobType::Archive:
      return "archive";
  }
  // Reached only by a value outside the enumerators, since each of the three returns above.
  return "backup";
}

JobType read_job_type_word(const Json& value) {
  static constexpr std::array<std::pair<const char*, JobType>, 3> kJobTypes = {
      {{"migration", JobType::Migration}, {"backup", JobType::Backup}, {"archive", JobType::Archive}}};
  return read_enum_variant(value, kJobTypes);
}

// Migration therefore gives JobKind::Backup, just as Backup does.
JobKind job_kind(JobType type) { return type == JobType::Archive ? JobKind::Archive : JobKind::Backup; }

}  // namespace korvanta
