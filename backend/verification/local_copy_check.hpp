#pragma once
// The check of a local backup copy at the end of its run, while the run's session is still open:
// per folder the server is asked again which UIDs it holds, the run's UIDs are sorted into
// present, missing and gone during the run, newcomers counted, up to 50 missing messages named
// with subject and date; then what was written is re-read against its checksums.
#include "backup/copy_check.hpp"
#include "verification/verification_result.hpp"

namespace korvanta {

// Never fails: problems lower counts or add issues. A broken connection is reconnected within the
// run's reconnect budget, otherwise the check goes on without the server. Ends by pushing the
// first 20 checksum problems as "CHECK: {}" debug lines.
VerificationResult check_local_copy(const backup::CopyCheckRequest& request);

}  // namespace korvanta
