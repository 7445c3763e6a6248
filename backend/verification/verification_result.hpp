#pragma once
// The outcome of the check of a copy: one record per check, one FolderCheck per folder, with the
// messages that could be named as missing. The pages read it under the progress key
// "verification"; the verification report is written from it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/json.hpp"

namespace korvanta {

struct MissingItem {
  std::uint32_t uid = 0;
  std::string subject;
  std::string date;
};

// The message counts of a folder, and their sums over a whole check.
struct CopyCounts {
  std::uint64_t expected = 0;        // belong in the copy
  std::uint64_t present = 0;         // of those, found in the copy
  std::uint64_t missing = 0;         // of those, not found
  std::uint64_t new_during_run = 0;  // arrived at the source during the run
  std::uint64_t gone_during_run = 0;
  std::uint64_t elsewhere = 0;  // already held in another destination folder
  std::uint64_t surplus = 0;    // held beyond those expected
};

struct FolderCheck : CopyCounts {
  std::string name;         // display form of the (source) folder
  std::string destination;  // display form of the destination folder; empty for a local backup
  std::uint64_t hash_failed = 0;
  std::vector<MissingItem> missing_items;
  // Why the folder could not be checked (fully): "count_failed", "list_failed",
  // "uidvalidity_changed" or "uidvalidity_changed_earlier".
  std::optional<std::string> unchecked;
};

struct RenumberedFolder {
  std::string folder;    // display name of the renumbered folder
  std::string saved_to;  // the folder of the backup into which it is saved again
};

struct VerificationResult : CopyCounts {
  std::string kind;    // "migration" or "local"
  std::string format;  // empty for a migration; "eml" or "mbox"
  std::string status;  // "complete", "incomplete" or "unchecked" once summarized
  // Files read back and hashed in this check.
  std::uint64_t hash_checked = 0;
  std::uint64_t hash_verified = 0;
  std::uint64_t hash_failed = 0;
  std::vector<std::string> hash_issues;
  std::uint64_t mbox_counted = 0;
  std::optional<std::uint64_t> tool_missing;
  std::optional<std::uint64_t> tool_errors;
  std::optional<std::string> note;  // "not_verified" when the check could not be carried out
  std::string note_detail;
  std::vector<FolderCheck> folders;
  std::vector<RenumberedFolder> renumbered;
  std::string report_path;
  std::string report_text;
};

// Sets the seven sums from the folders and decides the status: "incomplete" when anything is
// missing or failed its checksum (or imapsync counted missing messages), else "unchecked" when
// the record has a note or an unchecked folder, else "complete". The hash counts are the
// check's own and are left alone.
void summarize_verification(VerificationResult& result);

// The record as the progress answer carries it: every key always present, in field order.
Json to_json(const VerificationResult& result);

}  // namespace korvanta
