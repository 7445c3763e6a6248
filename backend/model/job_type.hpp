#pragma once
// The kinds of job the pages start, and the two kinds the backup engine runs.
#include <string>
#include <string_view>

#include "common/json.hpp"

namespace korvanta {

enum class JobType { Migration, Backup, Archive };

// "migration", "backup" or "archive".
std::string_view job_type_word(JobType type);

// Reads the page's word for a job type, "backup" or {"backup": null}; throws std::invalid_argument
// with the reader's message.
JobType read_job_type_word(const Json& value);

// The two kinds of job the backup engine runs.
enum class JobKind { Backup, Archive };

// An archive job is an archive run; every other type runs as a backup.
JobKind job_kind(JobType type);

// "backup" or "archive".
inline std::string job_word(JobKind kind) { return kind == JobKind::Archive ? "archive" : "backup"; }

}  // namespace korvanta
