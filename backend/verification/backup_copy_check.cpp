/*
 * Runs the check of a local copy, keeps its full record and later writes the report from it. The
 * check must come first, because the report is made from the kept record and not from the result
 * passed in.
 */
#include "verification/backup_copy_check.hpp"

#include "verification/local_copy_check.hpp"
#include "verification/report_file.hpp"

namespace korvanta {

std::optional<backup::CopyCheckResult> BackupCopyCheck::check_local_copy(const backup::CopyCheckRequest& request) {
  // The namespace is needed: without it the member function of the same name would be found.
  record_ = korvanta::check_local_copy(request);
  const VerificationResult& r = *record_;
  return backup::CopyCheckResult{r.present,      r.expected, r.missing, r.new_during_run, r.hash_verified,
                                 r.hash_checked, r.status,   to_json(r)};
}

Expected<std::filesystem::path> BackupCopyCheck::write_verification_report(backup::CopyCheckResult& result,
                                                                           const std::filesystem::path& folder,
                                                                           const ReportContext& context) {
  if (!record_) return Failure{FailureKind::Other, "Could not write verification report: the copy was not checked"};
  auto written = korvanta::write_verification_report(*record_, folder, context);
  // Serialized again after the write; if writing fails, result keeps its earlier JSON.
  if (written) result.verification = to_json(*record_);
  return written;
}

}  // namespace korvanta
