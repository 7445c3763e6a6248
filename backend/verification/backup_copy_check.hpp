#pragma once
// The check of the copy and its report as the backup engine calls them at the end of a run. One
// object serves one run: it keeps the run's record between the check and the report.
#include <optional>

#include "backup/copy_check.hpp"
#include "verification/verification_result.hpp"

namespace korvanta {

class BackupCopyCheck : public backup::CopyCheck {
 public:
  std::optional<backup::CopyCheckResult> check_local_copy(const backup::CopyCheckRequest& request) override;
  // Writes the report of the record of the last check into the backup folder and puts the
  // record, with its reportPath and reportText, into `result`.
  Expected<std::filesystem::path> write_verification_report(backup::CopyCheckResult& result,
                                                            const std::filesystem::path& folder,
                                                            const ReportContext& context) override;

 private:
  std::optional<VerificationResult> record_;
};

}  // namespace korvanta
