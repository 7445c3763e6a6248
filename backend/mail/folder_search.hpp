#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/expected.hpp"
#include "mail/imap_session.hpp"
#include "mail/mailbox_commands.hpp"
#include "mail/search_criteria.hpp"
#include "mail/uid_listing.hpp"

namespace korvanta {

enum class AttachmentMode { All, With, Without };

// What to select in a folder: the server's SEARCH criteria (blank: all messages) and whether
// the client then keeps only messages with, or only messages without, an attachment. `filter` is
// the criteria's dates and sizes as tested on fetched messages (`filter_is_criteria` when that is
// all the criteria ask), for a folder that is `listed`: one whose search failed is listed by UID
// FETCH from then on, where the plan can be listed.
struct SearchPlan {
  std::string criteria;
  AttachmentMode attachment_mode = AttachmentMode::All;
  ListFilter filter = {};
  bool filter_is_criteria = false;
  bool listed = false;
};

// Whether a folder can be listed in place of its search under the plan: its criteria are blank,
// or the filter tests all they ask.
bool can_be_listed(const SearchPlan& plan);

// UID to "keep", for the UIDs whose attachment question has been answered under one plan in one
// folder; callers hand them back on their next search of the same folder with the same plan.
using AttachmentDecisions = std::unordered_map<std::uint32_t, bool>;

struct FolderSearchResult {
  std::vector<std::uint32_t> uids;  // ascending, distinct
  std::optional<std::uint32_t> uid_validity;
  AttachmentDecisions decisions;  // empty for AttachmentMode::All
  bool listed = false;            // listed by UID FETCH, the folder's search having failed
};

struct ExamineSearchResult {
  std::vector<std::uint32_t> uids;  // ascending, distinct
  std::optional<std::uint32_t> uid_validity;
};

// The prefilter that leaves out plain single-part texts before the structure step.
extern const std::string_view kAttachmentPrefilter;
// The size of one BODYSTRUCTURE request.
inline constexpr std::size_t kStructureBatch = 500;

SearchPlan server_only_plan(std::string criteria);
SearchPlan build_count_plan(const std::optional<std::string>& after, const std::optional<std::string>& before,
                            std::string_view attachment_filter, std::optional<std::uint32_t> min_size_kb,
                            std::optional<std::uint32_t> max_size_kb, SearchDialect dialect);
// The plan with the attachment question asked of the headers instead of the structures.
SearchPlan header_fallback_plan(const SearchPlan& plan);

// EXAMINE the folder, then UID SEARCH with the criteria (ALL when blank); UIDs that the folder
// cannot hold (keep_folder_uids) are left out. Throws MailError:
// the control-character refusal, "Failed to examine folder '{}': ..." or "Failed to search folder '{}': ...".
ExamineSearchResult examine_and_search(ImapSession& session, std::string_view folder, std::string_view criteria);

// examine_and_search of several folders, their commands sent at once: per folder its result or
// the failure examine_and_search throws for it. Throws MailError when the exchange itself fails.
std::vector<Expected<ExamineSearchResult>> examine_and_search_folders_checked(ImapSession& session,
                                                                             const std::vector<FolderQuery>& queries);

// The UIDs of the folder that match the plan. With AttachmentMode::With/Without, the candidates'
// BODYSTRUCTUREs are fetched in batches and tested on the client; a NO or BAD answer on that way
// falls back to the header test. A folder whose search the server refuses, or one of a listed
// plan, is listed by UID FETCH (list_folder_uids); its attachment test is then the structures'
// alone, and a message whose structure is refused is kept. Throws MailError; a lost connection during the structure step
// fails with StructureLost, "BODYSTRUCTURE in folder '{}': ...".
FolderSearchResult search_folder_uids(ImapSession& session, std::string_view folder, const SearchPlan& plan,
                                      const AttachmentDecisions& known);

}  // namespace korvanta
