#pragma once
#include <string>

namespace korvanta::backup {

// The two kinds of job the backup engine runs.
enum class JobKind { Backup, Archive };

// The export format of a local destination. "pst" is read but behaves as EML, except that every
// run fetches and rewrites every message.
enum class ExportFormat { Eml, Mbox, Pst };

// "backup" or "archive".
inline std::string job_word(JobKind kind) { return kind == JobKind::Archive ? "archive" : "backup"; }

// "mbox" for MBOX, "eml" for every other format.
inline std::string format_word(ExportFormat format) { return format == ExportFormat::Mbox ? "mbox" : "eml"; }

// "EML", "MBOX" or "PST": the format as the progress lines name it.
inline std::string format_label(ExportFormat format) {
  return format == ExportFormat::Mbox ? "MBOX" : format == ExportFormat::Pst ? "PST" : "EML";
}

}  // namespace korvanta::backup
